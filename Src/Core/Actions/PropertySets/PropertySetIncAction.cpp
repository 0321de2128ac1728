/*
 * Reads a property as text, adds IncrementBy to its number and stores the sum as text again. A
 * property that the set lacks is passed over with success, while a text that is not an integer
 * fails the action.
 */
#include "Core/Actions/PropertySets/PropertySetIncAction.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TJQPropertySetIncAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.incvalue").ActionName("PropertySet increment value");
    type.Help(4760, "PropertySets.html");
    type.Property("TheProperty", &Self::TheProperty);
    type.Property("IncrementBy", &Self::IncrementBy);
}

bool TJQPropertySetIncAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const QString name = ExpandRequired("The Property", TheProperty).Value;
    if (!propertySet.HasProperty(name))
        return true;

    const QString text = propertySet.GetPropertyAsString(name, false);
    std::int64_t number = 0;
    try {
        number = StrToInt(text);
    } catch (const EConvertError& error) {
        return Fail(Format("Error converting property value \"%s\" to integer: %s", text, error.Message()));
    }
    // "41" with a step of 1 becomes "42". The sum is formed in 64 bits, so it does not wrap at the
    // limit of int.
    const QString result = IntToStr(number + IncrementBy);
    StoreValue(propertySet, name, result);
    LogInfo(Format("Property %s is now %s", name, result));
    return true;
}

} // namespace Quillax
