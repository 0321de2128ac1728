/*
 * Answers questions about a list without changing it. Each DoListOperation receives the list,
 * reads it through its locking methods, logs what it found and returns whether the action
 * succeeds. All but the logging action also save their result as the answer. They save it before
 * the fail condition decides, so the answer is there even when the action fails.
 */
#include "Core/Actions/Lists/ListQueryActions.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

// ----- Log Items

void TJQListLogItemsAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.logitems").ActionName("Stack/Queue Log Items");
    type.Help(7090, "Plugins\\StackAndQueues.html");
}

bool TJQListLogItemsAction::DoListOperation(IJQList& list)
{
    QString text;
    // Only the masked form goes to the log, so a password that was pushed stays hidden.
    for (const TListItem& item : list.GetListItems())
        text += item.Masked + CRLF;
    LogInfo(text);
    return true;
}

// ----- Count

void TJQListGetCountAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.count").ActionName("Stack/Queue get Count");
    type.Help(7050, "Plugins\\StackAndQueues.html");
}

bool TJQListGetCountAction::DoListOperation(IJQList& list)
{
    const QString count = IntToStr(list.GetCount());
    LogInfo(Format("Items in %s: %s", list.GetTypeText(), count));
    SaveAnswer(count);
    return true;
}

// ----- Is Empty

void TJQListIsEmptyAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.isempty").ActionName("Stack/Queue is Empty");
    type.Help(7060, "Plugins\\StackAndQueues.html");
    type.Property("FailIfCondition", &Self::FailIfCondition);
}

bool TJQListIsEmptyAction::DoListOperation(IJQList& list)
{
    using enum TListEmptyFailCondition;
    const bool isEmpty = list.IsEmpty();
    LogInfo(list.GetTypeText() + (isEmpty ? " is empty" : " is not empty"));
    SaveAnswer(isEmpty);
    // Fails when the condition names the state that was found: an empty list with lfFailIfEmpty
    // returns false, with lfFailIfNotEmpty true. lfDontFail equals neither, so it always succeeds.
    return FailIfCondition != (isEmpty ? lfFailIfEmpty : lfFailIfNotEmpty);
}

// ----- Contains

void TJQListContainsAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.contains").ActionName("Stack/Queue Contains");
    type.Property("ContainsValue", &Self::ContainsValue);
    type.Property("FailIfCondition", &Self::FailIfCondition);
}

bool TJQListContainsAction::DoListOperation(IJQList& list)
{
    using enum TListContainsFailCondition;
    const auto wanted = ExpandBothForms(ContainsValue, true);
    // An item has to equal the wanted text as a whole; "ab" is not found in a list that holds only
    // "abc". The search runs on a copy of the items, so the list isn't locked meanwhile.
    const bool isFound = std::ranges::any_of(list.GetListItems(),
                                             [&](const TListItem& item) { return SameText(item.Value, wanted.Value); });
    SaveAnswer(isFound);

    const bool fails = FailIfCondition == (isFound ? lcFailIfContains : lcFailIfNotContains);
    // The value is compared in its plain form but shown in its masked one.
    SendMessage(Format("%s %s : %s", list.GetTypeText(), isFound ? "contains" : "does not contain", wanted.Masked),
                fails ? TStatusTag::Error : TStatusTag::Information);
    return !fails;
}

QString TJQListContainsAction::GetFailureHeading() const
{
    return Format("%s contains : %s failed", GetListTypeText(), SafeExpandExpression(ContainsValue, false));
}

QString TJQListContainsAction::GetFormattedDescription() const
{
    // The list is looked up by name each time and may not exist, in which case the plain action
    // name has to do.
    const auto list = GetList();
    return list ? Format("%s %s [%s]", list->GetTypeText(), GetActionVerb(), list->GetName()) : GetActionName();
}

} // namespace Quillax
