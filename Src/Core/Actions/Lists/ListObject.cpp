/*
 * Keeps the items in a deque guarded by FMutex, with the front as the next one out for both kinds
 * of list. The list type matters only in Add, which puts items at the back for a queue and at the
 * front for a stack; Pop, Peek and Insert treat both alike. Add and Insert notify FAdded, on which
 * Pop and WaitForItem wait.
 */
#include "Core/Actions/Lists/ListObject.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TJQListObject::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("list");
    type.Property("Name", &Self::GetName, &Self::SetName);
    type.Property("ListType", &Self::GetListType, &Self::SetListType);
}

int TJQListObject::GetCount() const
{
    const std::lock_guard lock(FMutex);
    return int(FItems.size());
}

std::vector<TListItem> TJQListObject::GetListItems() const
{
    const std::lock_guard lock(FMutex);
    // A copy, so that the caller can walk through it without the lock while other threads change
    // the list.
    return {FItems.begin(), FItems.end()};
}

void TJQListObject::ClearList()
{
    const std::lock_guard lock(FMutex);
    FItems.clear();
}

void TJQListObject::Push(const TListItem& item)
{
    if (!item.Value.isEmpty())
        Add({item});
}

void TJQListObject::Push(const std::vector<TListItem>& items)
{
    auto kept = items;
    // An item that is nothing but a line break is dropped here as well, while the single Push
    // keeps it.
    std::erase_if(kept, [](const TListItem& item) { return item.Value.isEmpty() || item.Value == CRLF; });
    Add(kept);
}

void TJQListObject::AddListItems(const QString& text)
{
    std::vector<TListItem> items;
    for (const QString& line : SplitLines(text))
        items.push_back({line, line});
    Add(items);
}

void TJQListObject::Add(const std::vector<TListItem>& items)
{
    const std::lock_guard lock(FMutex);
    // Items go in one at a time, so adding a, b, c to an empty list leaves a as item 0 of a queue
    // but c as item 0 of a stack.
    for (const TListItem& item : items)
        FItems.insert(FListType == TJQListType::ltStack ? FItems.begin() : FItems.end(), item);
    FAdded.NotifyAll();
}

void TJQListObject::Insert(const TListItem& item, int index)
{
    if (item.Value.isEmpty())
        return;
    const std::lock_guard lock(FMutex);
    // One more than the size, so that an index equal to the size appends: with 3 items, 0 to 3 are
    // accepted.
    CheckListIndex(index, int(FItems.size()) + 1);
    FItems.insert(FItems.begin() + index, item);
    FAdded.NotifyAll();
}

TListItem TJQListObject::Pop(int timeoutSeconds)
{
    std::unique_lock lock(FMutex);
    // Without a timeout an empty list raises at once, with a message that mentions no waiting.
    if (FItems.empty() && timeoutSeconds <= 0)
        throw Exception("No items in the list.");
    if (!FAdded.Wait(
            lock, [this] { return !FItems.empty(); }, std::chrono::seconds(timeoutSeconds)))
        throw Exception(Format("No items in the list. Timed out after %d seconds.", timeoutSeconds));
    TListItem item = std::move(FItems.front());
    FItems.pop_front();
    return item;
}

TListItem TJQListObject::Peek() const
{
    const std::lock_guard lock(FMutex);
    if (FItems.empty())
        throw Exception("No items in the list");
    return FItems.front();
}

bool TJQListObject::WaitForItem(TDeadline deadline, const TEvent& cancel)
{
    std::unique_lock lock(FMutex);
    return FAdded.Wait(
        lock, [this] { return !FItems.empty(); }, deadline, &cancel);
}

TRef<IJQList> FindList(const TJQAction& action, const QString& name)
{
    const auto service = name.isEmpty() ? nullptr : action.GetProjectObjectService();
    return service ? Supports<IJQList>(service->GetRegisteredObject(name, ListCategory)) : nullptr;
}

} // namespace Quillax
