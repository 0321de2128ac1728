/*
 * Loops over a named list by consuming it. Execute takes one item and puts it in the variable;
 * once the children have run, GetNextActionSource sends control back to this action, so that
 * Execute takes the next one. FIsFinished, set by an empty list or by ExitLoop, ends the loop at
 * the next GetNextActionSource, which also resets the state for another run.
 */
#include "Core/Actions/Lists/ListIteratorAction.h"

#include "Core/Actions/Lists/ListObject.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TStackQueueIteratorAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.iterator").SerializeClassAlias("TListIteratorAction");
    type.ActionName("Stack/Queue Iterator").Help(7080, "Plugins\\StackAndQueues.html");
    type.Property("ListName", &Self::ListName);
    type.Property("ExpandVariables", &Self::ExpandVariables);
    type.Property("JQVariable", &Self::JQVariable);
    type.Property("VariableNotCompulsory", &Self::VariableNotCompulsory).NotStored();
    type.Property("FailIfNoIterations", &Self::FailIfNoIterations);
}

bool TStackQueueIteratorAction::Execute()
{
    if (ListName.isEmpty())
        return Fail("The Stack/Queue name hasn't been set.");
    if (JQVariable.isEmpty() && !VariableNotCompulsory)
        return Fail("The Variable name hasn't been set.");

    const auto item = TakeItem();
    FIsFinished = !item;
    if (!item) {
        LogInfo("Stack/Queue is empty.");
        // An empty list is a failure only when this run has taken no item and FailIfNoIterations
        // is set. After two items, for example, the third call succeeds and merely ends the loop.
        return FHasTakenItem || !FailIfNoIterations || Fail("No iterations done and Fail if no Iterations is set.");
    }

    FHasTakenItem = true;
    if (!JQVariable.isEmpty())
        SetVariable(JQVariable, ExpandVariables ? ExpandExpression(*item, false) : *item);
    return true;
}

std::optional<QString> TStackQueueIteratorAction::TakeItem() const
{
    // The list stays acquired across IsEmpty and Pop, because each of them locks the mutex only
    // for itself.
    const TAcquiredObject<IJQList> list(GetProjectObjectService(), ListName, ListCategory);
    if (!list)
        throw EFailAction("List object not found: " + ListName);
    return list->IsEmpty() ? std::nullopt : std::optional(list->Pop().Value);
}

void TStackQueueIteratorAction::GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next)
{
    if (FIsFinished) {
        next = TJQNextAction::naDelegateToParent;
        Reset();
    } else if (state == TJQNextActionSourceState::nsAfterChildren) {
        next = TJQNextAction::naSelf;
    }
}

QString TStackQueueIteratorAction::GetFormattedDescription() const
{
    const auto list = FindList(*this, ListName);
    return list ? Format("Iterate %s [%s]", list->GetTypeText(), list->GetName()) : GetActionName();
}

} // namespace Quillax
