#include "PlugIns/FileAndMiscPackage/Iterators/ListIterator.h"

#include "Core/Interfaces/Scripting.h"

namespace Quillax {

using enum TJQListSeparator;

void TJQListIterator::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.iterator.list").ActionName("List Iterator").Help(3140, "Plugins/ListIterator.html");
    type.Property("ListOfItems", &Self::ListOfItems).Caption("Item List").Help("The list of items to iterate over");
    type.Property("ItemCount", &Self::GetIterationCount).Hidden();
    type.Property("ItemIndex", &Self::GetCurrentIteration).Hidden();
    type.Property("SkipBlankLines", &Self::SkipBlankLines)
        .Caption("Skip blank lines")
        .Help("Blank items will be skipped if this option is checked");
    type.Property("ListSeparator", &Self::ListSeparator)
        .Caption("Separator")
        .Help("The character that separates each item in the list");
    type.Property("SeparatorChar", &Self::SeparatorChar)
        .Caption("Custom separator")
        .Help("The character that separates each item in the list if Separator property is set to IsCharacter");
    type.Method("Reset", [](Self& action) { action.Reset(); });
}

QString TJQListIterator::GetFormattedDescription() const
{
    return GetActionName() + " [Iterator variable: " + GetJQVariable() + "]";
}

bool TJQListIterator::BeforeFirstIteration()
{
    LogInfo("Setting items...");
    FindItems([&] { return ExpandItemList(); }, "Failed to expand list of items.");
    return true;
}

std::optional<QStringList> TJQListIterator::ExpandItemList()
{
    QString text;
    if (!TryExpandExpression("Item List", ListOfItems.Join(CRLF), text, false))
        return {};
    auto items = Split(text);
    if (items && SkipBlankLines)
        items->removeAll(QString());
    return items;
}

/// With any other separator, line breaks stay inside the items. A final separator starts no further item.
std::optional<QStringList> TJQListIterator::Split(const QString& text)
{
    if (ListSeparator == lsCRLF)
        return SplitLines(text);
    QString separator = u"\t"_s;
    if (ListSeparator == lsCharacter && !TryExpandExpression("Custom Separator", SeparatorChar, separator, true))
        return {};
    QStringList items = text.split(separator);
    if (items.last().isEmpty())
        items.removeLast();
    return items;
}

void RegisterListSeparatorConstants()
{
    const auto scripting = CoreScriptingService();
    scripting->RegisterConstant("lsCRLF", std::uint8_t(lsCRLF));
    scripting->RegisterConstant("lsTab", std::uint8_t(lsTab));
    scripting->RegisterConstant("lsCharacter", std::uint8_t(lsCharacter));
}

} // namespace Quillax
