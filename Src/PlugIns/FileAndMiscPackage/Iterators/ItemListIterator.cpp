#include "PlugIns/FileAndMiscPackage/Iterators/ItemListIterator.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"

namespace Quillax {

void TItemListIterator::SetItems(QStringList items)
{
    FItems = std::move(items);
    SetIterationCount(int(FItems.size()));
}

void TItemListIterator::FindItems(const std::function<std::optional<QStringList>()>& search, const QString& failure)
{
    try {
        auto items = search();
        if (!items)
            throw Exception(failure);
        SetItems(std::move(*items));
    } catch (const std::exception& error) {
        throw EIteratorException("Error while searching for items : " + MessageOf(error));
    }
    LogInfo(Format("Found %d Items", FItems.size()));
}

const QString& TItemListIterator::CurrentItem() const
{
    CheckListIndex(GetCurrentIteration() - 1, int(FItems.size()));
    return FItems[GetCurrentIteration() - 1];
}

} // namespace Quillax
