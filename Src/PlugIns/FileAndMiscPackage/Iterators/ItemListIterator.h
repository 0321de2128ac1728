#pragma once

#include "Core/ActionBase/BaseIterator.h"

namespace Quillax {

/// A loop over texts that are all known before the first pass.
class TItemListIterator : public TJQBaseIterator {
protected:
    void SetItems(QStringList items);
    /// Sets the items that `search` gives, and logs their number. It gives nothing after logging why; the loop then
    /// ends with `failure`.
    void FindItems(const std::function<std::optional<QStringList>()>& search, const QString& failure);
    const QString& CurrentItem() const;

    TVariant GetCurrentValue() override { return CurrentItem(); }
    void AfterLastIteration() override { FItems.clear(); }

private:
    QStringList FItems;
};

} // namespace Quillax
