/*
 * Takes its decision from the status of the nearest enabled sibling before it that is not a
 * comment, and fails when there is none.
 */
#include "Core/Actions/FlowControl/IfPrevFailedAction.h"

namespace Quillax {

void TJQIfPrevFailedAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.if.prevfailed").ActionName("If Prev Action Failed").Help(3050, "PrevActionFailed.html");
}

bool TJQIfPrevFailedAction::Execute()
{
    auto previous = GetPrevSibling();
    while (previous && (previous->IsComment() || !previous->Enabled))
        previous = previous->GetPrevSibling();
    if (!previous)
        return Fail("Error : Action has no Previous Sibling!");

    const TJQActionStatus status = previous->GetActionStatus();
    // An ignored error counts as a failure too, so the children can react to an error that did not
    // stop the list.
    const bool hasFailed = status == TJQActionStatus::bsError || status == TJQActionStatus::bsErrorIgnored;
    LogSuccess(hasFailed ? "Previous action failed, child actions will be run"
                         : "Previous action succeeded, child actions will not be run");
    return Decide(hasFailed);
}

} // namespace Quillax
