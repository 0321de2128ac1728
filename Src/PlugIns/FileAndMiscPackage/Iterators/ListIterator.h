#pragma once

#include "PlugIns/FileAndMiscPackage/Iterators/ItemListIterator.h"

namespace Quillax {

QUILLAX_ENUM(TJQListSeparator, lsCRLF, lsTab, lsCharacter);

/// Loops over the items of a list that is typed into the action.
class TJQListIterator : public TItemListIterator {
    QUILLAX_CLASS(TJQListIterator, TJQBaseIterator);

public:
    TStrings ListOfItems;
    bool SkipBlankLines = true;
    TJQListSeparator ListSeparator = TJQListSeparator::lsCRLF;
    QString SeparatorChar = u","_s;

    QString GetFormattedDescription() const override;

protected:
    bool BeforeFirstIteration() override;

private:
    std::optional<QStringList> ExpandItemList();
    std::optional<QStringList> Split(const QString& text);
};

/// The values of `TJQListSeparator`, for scripts.
void RegisterListSeparatorConstants();

} // namespace Quillax
