#pragma once

#include "Core/Object/Serializable.h"

#include <algorithm>

namespace Quillax {

/// What the pattern lists and the filter list of a file set have in common.
template <class T>
class TFileSetItemList : public TSerializableObject {
public:
    int GetCount() const { return int(FItems.size()); }
    const std::vector<TRef<T>>& Items() const { return FItems; }
    /// -1 when it is not in the list.
    int IndexOf(const TRef<IInterface>& item) const
    {
        const auto found = std::ranges::find(FItems, Supports<T>(item));
        return found == FItems.end() ? -1 : int(found - FItems.begin());
    }
    /// Does nothing for an index that is out of range.
    void Delete(int index)
    {
        if (Find(index))
            FItems.erase(FItems.begin() + index);
    }
    void Clear() { FItems.clear(); }

protected:
    /// `getter` is the name under which scripts ask for an item.
    template <class TList>
    static void DescribeItems(TClassBuilder<TList>& type, const QString& getter)
    {
        type.Children(&TFileSetItemList::FItems);
        type.Property("Count", &TList::GetCount);
        type.Method("Clear", &TList::Clear);
        type.Method("Delete", &TList::Delete, {"Index"});
        type.Method("IndexOf", &TList::IndexOf, {"Item"});
        type.Method(getter, [](TList& list, int index) { return OrMissing(list.Find(index)); }, {"Index"});
    }

    static TVariant OrMissing(const TRef<T>& item) { return item ? TVariant::FromObject(item) : TVariant::Missing(); }
    TRef<T> Find(int index) const { return index >= 0 && index < GetCount() ? FItems[index] : nullptr; }
    TRef<T> Append(TRef<T> item) { return FItems.emplace_back(std::move(item)); }

private:
    std::vector<TRef<T>> FItems;
};

} // namespace Quillax
