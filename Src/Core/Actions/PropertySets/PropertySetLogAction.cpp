/*
 * Writes one log line for each property that ValuesOf returns, so ObjectID and Name do not appear,
 * and leaves the set unchanged.
 */
#include "Core/Actions/PropertySets/PropertySetLogAction.h"

namespace Quillax {

void TJQPropertySetLogAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.logvalues").ActionName("PropertySet log current values");
    type.Help(4770, "PropertySets.html");
}

bool TJQPropertySetLogAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    for (const auto& [name, value] : ValuesOf(propertySet))
        LogInfo("Property " + name + " is set to " + value);
    return true;
}

} // namespace Quillax
