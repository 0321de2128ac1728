#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"

#include <algorithm>
#include <vector>

namespace Quillax {

/// The definitions of one kind that another owns, in order. `NameOf` is the member that holds an item's name; look-ups
/// ignore its case. A file may bring two items of one name, which validation then reports.
template <class T, auto NameOf = &T::Name>
class TNamedList {
public:
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    /// Raises for an index that is out of range.
    const TRef<T>& At(int index) const
    {
        CheckListIndex(index, Count());
        return FItems[index];
    }
    /// These give null, or -1, when there is none.
    TRef<T> Get(int index) const { return index >= 0 && index < Count() ? FItems[index] : nullptr; }
    TRef<T> Find(const QString& name) const
    {
        return FindIf([&](const T& item) { return SameText(item.*NameOf, name); });
    }
    template <class TPredicate>
    TRef<T> FindIf(TPredicate matches) const
    {
        const auto found = std::ranges::find_if(FItems, [&](const TRef<T>& item) { return matches(*item); });
        return found == end() ? nullptr : *found;
    }
    int IndexOf(const TRef<T>& item) const
    {
        const auto found = std::ranges::find(FItems, item);
        return found == end() ? -1 : int(found - begin());
    }

    /// Appends the item as it is.
    template <class TItem>
    TRef<TItem> Append(TRef<TItem> item)
    {
        FItems.push_back(item);
        return item;
    }
    /// Appends it under `name` or, when that is taken, under the first free one of name1, name2, …
    template <class TItem>
    TRef<TItem> Add(TRef<TItem> item, const QString& name)
    {
        QString unique = name;
        for (int number = 1; Find(unique); ++number)
            unique = name + QString::number(number);
        (*item).*NameOf = unique;
        return Append(std::move(item));
    }
    /// Puts it in front of `before`, or last when that is not in the list. Raises, calling the item a `kind`, when the
    /// name is taken.
    TRef<T> Insert(const TRef<T>& before, TRef<T> item, const QString& name, const QString& kind)
    {
        if (Find(name))
            throw Exception(kind + " : " + name + " - already exists!");
        (*item).*NameOf = name;
        return *FItems.insert(std::ranges::find(FItems, before), std::move(item));
    }

    /// These two answer whether there was such an item.
    bool Delete(int index)
    {
        const bool exists = Get(index) != nullptr;
        if (exists)
            FItems.erase(begin() + index);
        return exists;
    }
    bool Remove(const TRef<T>& item) { return Delete(IndexOf(item)); }
    void Clear() { FItems.clear(); }

    /// These raise for an item that is not in the list, and for an index that is out of range.
    void Replace(int index, TRef<T> item) { Slot(index) = std::move(item); }
    void Exchange(const TRef<T>& first, const TRef<T>& second) { Slot(IndexOf(first)).swap(Slot(IndexOf(second))); }
    void Move(TRef<T> item, int index)
    {
        CheckListIndex(index, Count());
        CheckListIndex(IndexOf(item), Count());
        Remove(item);
        FItems.insert(begin() + index, std::move(item));
    }

    /// For each item: "Duplicate <kind> name: …" once for every later one of exactly its name, then `validate`.
    template <class TValidate>
    void ValidateEach(QStringList& messages, const QString& kind, TValidate validate) const
    {
        for (auto item = begin(); item != end(); ++item) {
            const QString& name = (**item).*NameOf;
            for (auto later = item + 1; later != end(); ++later)
                if ((**later).*NameOf == name)
                    messages.append("Duplicate " + kind + " name: " + name);
            validate(**item);
        }
    }

private:
    TRef<T>& Slot(int index)
    {
        CheckListIndex(index, Count());
        return FItems[index];
    }

    std::vector<TRef<T>> FItems;
};

} // namespace Quillax
