/*
 * Hands the list of excluded properties to the set that the action owns, both after loading and
 * when the action runs.
 */
#include "Core/Actions/PropertySets/PropertySetDefineAction.h"

namespace Quillax {

void TJQPropertySetDefineAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.define").ActionName("PropertySet define").Help(4690, "PropertySets.html");
    type.Property("PropertySetName", &Self::GetObjectName, &Self::SetObjectName);
    type.Property("ExcludedProperties", &Self::ExcludedProperties);
}

bool TJQPropertySetDefineAction::Execute()
{
    CheckDefinition("Property set", "PropertySet");
    // Not read again, but it keeps the set acquired while its list is replaced.
    const TAcquiredObject<IPropertySet> held(GetProjectObjectService(), GetObjectName(), PropertySetCategory);
    GetPropertySet()->GetExcludedProperties() = ExcludedProperties;
    return true;
}

void TJQPropertySetDefineAction::Loaded()
{
    Inherited::Loaded();
    // There may be no set yet at this point, hence the test.
    if (const auto propertySet = GetPropertySet())
        propertySet->GetExcludedProperties() = ExcludedProperties;
}

} // namespace Quillax
