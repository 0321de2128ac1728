/*
 * Sets the chosen properties of a set to the values held by the action. ChosenLines gives the
 * indexes of the lines marked true, and AssignValues uses each index in both lists, so the two
 * must stay in step. The load actions use the same route for their defaults.
 */
#include "Core/Actions/PropertySets/PropertySetAssignAction.h"

#include "Core/ActionBase/Failure.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TPropertySetAssignAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("ValuesToSet", &Self::ValuesToSet);
    type.Property("SetValuesTo", &Self::SetValuesTo);
}

std::vector<int> TPropertySetAssignAction::ChosenLines() const
{
    std::vector<int> lines;
    // A mark that is not a boolean counts as false. For A=True, B=False, C=True the result is 0
    // and 2.
    for (int line = 0; line < ValuesToSet.Count(); ++line)
        if (StrToBoolDef(ValuesToSet.ValueFromIndex(line), false))
            lines.push_back(line);
    return lines;
}

bool TPropertySetAssignAction::AssignValues(IPropertySet& propertySet)
{
    for (const int line : ChosenLines()) {
        const QString name = ValuesToSet.Name(line);
        QString value;
        // The value is expanded before the name is looked up, so a bad expression fails the action
        // even for a name that the set lacks.
        if (!TryExpandExpression(name, SetValuesTo.Lines().value(line), value, false))
            return false;
        if (!HasValue(propertySet, name))
            continue;
        try {
            StoreValue(propertySet, name, value);
        } catch (const std::exception& error) {
            // Properties set by earlier lines keep their new values.
            return FailWith(*this, Format("Error setting %s to %s", name, value), error);
        }
        LogInfo(Format("Property %s set to %s", name, value));
    }
    return true;
}

void TJQPropertySetSetValuesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.setvalues").ActionName("PropertySet assign properties");
    type.Help(4780, "PropertySets.html");
}

bool TJQPropertySetSetValuesAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    LogInfo(Format("Setting %d property values on PropertySet %s", ChosenLines().size(), propertySet.GetName()));
    return AssignValues(propertySet);
}

} // namespace Quillax
