/*
 * Hands the next item of a list to the log and the answer, leaving it there for a peek and
 * removing it for a pop. Pop can also wait for another branch to push: it alternates between
 * checking the list while holding it and waiting while not holding it.
 */
#include "Core/Actions/Lists/ListTakeActions.h"

#include "Core/Interfaces/ActionContext.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TListTakeAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("ExpandVars", &Self::ExpandVars);
}

bool TListTakeAction::HandOut(TListItem item, const QString& verb)
{
    const QString caption = verb + " value";
    // Equal forms mean that the item hides nothing, so both are replaced by the expansion.
    // Otherwise only the value is expanded and the masked form stays, which keeps the secret out
    // of the log.
    if (ExpandVars && item.Masked == item.Value)
        item = Expand(caption, item.Value);
    else if (ExpandVars)
        item.Value = ExpandSecret(caption, item.Value);
    LogInfo(Format("Item %s: %s", LowerCase(verb), item.Masked));
    SaveAnswer(item.Value);
    return true;
}

void TJQListPeekAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.peek").ActionName("Stack/Queue Peek");
    type.Help(7030, "Plugins\\StackAndQueues.html");
}

void TJQListPopAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.pop").ActionName("Stack/Queue Pop");
    type.Help(7020, "Plugins\\StackAndQueues.html");
    type.Property("WaitTime", &Self::WaitTime);
}

bool TJQListPopAction::Execute()
{
    if (WaitTime == 0 || !GetActionContext()->GetIsAsync())
        return Inherited::Execute();

    // Made once before the loop, so that repeated waits share one time limit.
    const TDeadline deadline = std::chrono::seconds(WaitTime);
    while (!IsInterrupted()) {
        auto held = AquireList();
        if (!held)
            return false;
        const TRef<IJQList> list = held->Get();
        // Acquires nest, so the item is still there when the plain Pop looks.
        if (!list->IsEmpty())
            return Inherited::Execute();
        // Given up before the wait, so that another branch can acquire the list and push. After
        // the wait the loop checks again, because a third branch may have taken the item first.
        held.reset();
        if (!list->WaitForItem(deadline, InterruptEvent()))
            break;
    }
    LogError(GetFailureHeading());
    // An interrupted wait ends here too, but it didn't time out.
    if (!IsInterrupted())
        LogError("Timeout occured while waiting on the list");
    return false;
}

} // namespace Quillax
