#include "Core/Actions/FlowControl/CaseAction.h"

namespace Quillax {

void TJQCaseAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.case").ActionName("Case").Help(3030, "SwitchCase.html");
    type.Property("ExpandActionLogTitle").Default(false);
    type.Property("CaseValue", &Self::CaseValue)
        .Caption("Case Value")
        .Help("The value that will be compared with the switch value");
    type.Property("UseRegex", &Self::UseRegex);
}

bool TJQCaseAction::Execute()
try {
    FMatched = false;
    const auto value = ExpandBothForms(CaseValue, true);
    const auto owner = Supports<IJQSwitchAction>(GetParent());
    if (!owner)
        throw Exception("Parent Action not Switch Action!");

    FMatched = !owner->CaseFound() && owner->TestValue(value.Value, UseRegex);
    if (FMatched)
        return Succeed("Case [" + value.Masked + "] matches");
    LogInfo("Case [" + value.Masked + "] doesn't match");
    SetActionStatus(TJQActionStatus::bsCompletedSkipped);
    return true;
} catch (const std::exception& error) {
    return Fail("Error : " + MessageOf(error));
}

void TJQCaseAction::GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next)
{
    if (state == TJQNextActionSourceState::nsAfterChildren && FMatched)
        next = TJQNextAction::naParentNextSibling;
}

} // namespace Quillax
