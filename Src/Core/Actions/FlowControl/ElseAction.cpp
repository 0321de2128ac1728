/*
 * Decides whether an Else branch runs: under a Switch it asks the parent, otherwise the nearest
 * enabled If Then before it, and it completes as skipped when that one has taken its branch.
 */
#include "Core/Actions/FlowControl/ElseAction.h"

namespace Quillax {

void TJQElseAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.else").ActionName("Else").Help(3010, "ElseAction.html");
}

bool TJQElseAction::Execute()
{
    if (OtherBranchWasTaken())
        SetActionStatus(TJQActionStatus::bsCompletedSkipped);
    return true;
}

bool TJQElseAction::OtherBranchWasTaken() const
{
    if (const auto owner = Supports<IJQSwitchAction>(GetParent())) {
        if (GetNextSibling())
            throw EFailAction("Error : Else must be the last child of Switch!");
        return owner->CaseFound();
    }

    // Disabled siblings and those of other types are stepped over, so a log action between If Then
    // and Else does not part the two.
    auto sibling = GetPrevSibling();
    while (sibling && !(sibling->Enabled && sibling->GetActionType() == TJQActionType::atIfThenAction))
        sibling = sibling->GetPrevSibling();
    const auto decision = Supports<IDecisionAction>(sibling);
    if (!decision)
        throw EFailAction("Error : Previous Sibling Action must be an \"If Then\" Action, or the Parent Action must "
                          "be a Switch Action!");
    return decision->TestResult();
}

} // namespace Quillax
