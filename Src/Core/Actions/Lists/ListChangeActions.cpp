#include "Core/Actions/Lists/ListChangeActions.h"

#include "Core/ActionBase/Failure.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

std::vector<TListItem> LinesOf(const TListItem& text)
{
    const QStringList values = SplitLines(text.Value);
    const QStringList masked = SplitLines(text.Masked);
    std::vector<TListItem> lines;
    // A password of several lines leaves no way to tell which lines are its own.
    for (int line = 0; line < values.size(); ++line)
        lines.push_back({values[line], masked.size() == values.size() ? masked[line] : u"****"_s});
    return lines;
}

QString OnOneShortLine(const QString& text)
{
    QString line = text.size() > 20 ? text.left(20) + "..." : text;
    return line.replace(u'\r', u' ').remove(u'\n');
}

} // namespace

// ----- Push

void TJQListPushAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.push").ActionName("Stack/Queue Push Item");
    type.Help(7010, "Plugins\\StackAndQueues.html");
    type.Property("Item", &Self::Item);
    type.Property("ExpandVars", &Self::ExpandVars);
    type.Property("AddMultipleItems", &Self::AddMultipleItems);
}

bool TJQListPushAction::DoListOperation(IJQList& list)
{
    const TListItem item = ExpandVars ? Expand("Item to push", Item) : TListItem{Item, Item};
    if (item.Value.isEmpty())
        return true;
    if (AddMultipleItems) {
        const auto items = LinesOf(item);
        list.Push(items);
        LogInfo(Format("Pushed: %d items", items.size()));
    } else {
        list.Push(item);
        LogInfo("Pushed: " + OnOneShortLine(item.Masked));
    }
    return true;
}

// ----- Insert

void TJQListInsertAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.insert").ActionName("Stack/Queue Insert item");
    type.Help(7040, "Plugins\\StackAndQueues.html");
    type.Property("Item", &Self::Item);
    type.Property("Index", &Self::Index);
    type.Property("ExpandVars", &Self::ExpandVars);
}

bool TJQListInsertAction::DoListOperation(IJQList& list)
{
    const TListItem item = ExpandVars ? Expand("Item to insert", Item) : TListItem{Item, Item};
    const auto indexText = ExpandRequired("Index to insert", Index);
    int index = 0;
    try {
        index = StrToInt(indexText.Value);
    } catch (const EConvertError& error) {
        return FailWith(*this, "Invalid index: " + Index, error);
    }

    if (!item.Value.isEmpty()) {
        list.Insert(item, index);
        LogInfo(Format("Added (at index %s): %s", indexText.Masked, item.Masked));
    }
    return true;
}

// ----- Clear

void TJQListClearAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.stack-queue.clear").ActionName("Stack/Queue Clear");
    type.Help(7070, "Plugins\\StackAndQueues.html");
}

bool TJQListClearAction::DoListOperation(IJQList& list)
{
    list.ClearList();
    LogInfo(list.GetTypeText() + " cleared");
    return true;
}

} // namespace Quillax
