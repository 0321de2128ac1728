/*
 * Finds the named property set, holds it while the derived action works on it, and turns
 * exceptions into a failed action. HasValue and ValuesOf give derived actions a view of the set
 * without ObjectID and Name.
 */
#include "Core/Actions/PropertySets/PropertySetBaseAction.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

// The names tested here come from the set's own list, so the case is not relaxed as it is in
// HasValue.
bool IsIdentity(const QString& name)
{
    return name == u"ObjectID" || name == u"Name";
}

} // namespace

void TPropertySetBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Help(-1, "PropertySets.html");
    type.Property("PropertySetName", &Self::PropertySetName);
}

bool TPropertySetBaseAction::Execute()
{
    if (PropertySetName.isEmpty())
        return Fail("Property set name is not set");
    // Holds the set until the method returns, which covers the whole operation below.
    const TAcquiredObject<IPropertySet> propertySet(GetProjectObjectService(), PropertySetName, PropertySetCategory);
    if (!propertySet)
        return Fail("Property set object not found: " + PropertySetName);

    try {
        // Must be filled before the operation, because the project information actions use it as
        // their section name.
        ExpandedPropertySetName = ExpandExpression(PropertySetName);
        return DoPropertySetOperation(*propertySet);
    } catch (const EFailAction&) {
        // Stands before the general handler so that this exception travels on as it is, without a
        // second message around it.
        throw;
    } catch (const std::exception& error) {
        return Fail("An error occured : " + MessageOf(error));
    }
}

QString TPropertySetBaseAction::DescribeOperation(const QString& operation) const
{
    return "PropertySet  [ " + PropertySetName + " ] " + operation;
}

bool TPropertySetBaseAction::HasValue(const IPropertySet& propertySet, const QString& name)
{
    // A set finds its properties whatever their case, so a key "name" in a file would rename it.
    return !MatchText(name, {u"ObjectID", u"Name"}) && propertySet.HasProperty(name);
}

void TPropertySetBaseAction::StoreValue(IPropertySet& propertySet, const QString& name, const QString& value)
{
    // The number itself is not needed: the call is made for the exception it raises on a text such
    // as "abc". Empty text skips the check.
    if (!value.isEmpty() && propertySet.CanAcceptValue(name, value).TypeName == u"Integer")
        StrToInt(value);
    propertySet.SetPropertyAsString(name, value, true);
}

// Returns copies, so a caller may change the set while it goes through the result.
std::vector<std::pair<QString, QString>> TPropertySetBaseAction::ValuesOf(const IPropertySet& propertySet)
{
    std::vector<std::pair<QString, QString>> values;
    for (const QString& name : TStrings::FromCommaText(propertySet.GetPropertyList()))
        if (!IsIdentity(name))
            values.emplace_back(name, propertySet.GetPropertyAsString(name, false));
    return values;
}

} // namespace Quillax
