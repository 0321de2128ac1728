#include "Core/Actions/FlowControl/SwitchAction.h"

#include "Core/Utils/RegEx/RegEx.h"

namespace Quillax {

void TJQSwitchAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.switch").ActionName("Switch").Help(3020, "SwitchCase.html");
    type.Property("SwitchValue", &Self::SwitchValue)
        .Caption("Switch Value")
        .Help("The value that will be tested against each case");
    type.Property("AllowBlankValue", &Self::AllowBlankValue);
}

bool TJQSwitchAction::Execute()
{
    FCaseFound = false;
    const auto value =
        AllowBlankValue ? Expand("SwitchValue", SwitchValue) : ExpandRequired("SwitchValue", SwitchValue);
    FValue = value.Value;
    LogInfo("Switch value: " + value.Masked);

    using enum TJQActionType;
    for (const auto& child : ChildActions()) {
        const TJQActionType type = child->GetActionType();
        if (type != atCommentAction && type != atCaseAction && type != atElseAction)
            return Fail("Only Case or Else Actions may be child actions of the Switch Action");
    }
    return true;
}

bool TJQSwitchAction::TestValue(const QString& value, bool useRegex)
{
    const bool matches = useRegex ? RegEx::IsMatch(FValue, value, {RegExOption::IgnoreCase, RegExOption::MultiLine})
                                  : SameText(FValue, value);
    FCaseFound |= matches;
    return matches;
}

} // namespace Quillax
