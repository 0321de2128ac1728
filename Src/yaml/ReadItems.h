#pragma once

#include "Platform/Base/Object.h"
#include "yaml/Scalar.h"

#include <atomic>
#include <span>
#include <vector>

namespace Quillax {

class TYAMLValue;

/// The items of a collection as the JSON reader found them: each nested collection made, each scalar as its kind and
/// text. A large file holds millions of scalars and most are never asked for one by one, so a scalar's value is made
/// with the others of its collection when the first of them is asked for. The kinds, the texts and the collections lie
/// in one block, which makes a scalar cost 12 bytes and its characters until then.
class TYAMLReadItems {
public:
    /// An item as the reader hands it over.
    struct TItem {
        TRef<TYAMLValue> Collection; ///< None for a scalar.
        std::uint32_t TextStart = 0;
        std::uint32_t TextLength = 0;
        TYAMLValueType Type = TYAMLValueType::vtNull;
    };

    struct TFree {
        void operator()(TYAMLReadItems* items) const;
    };
    using TPointer = std::unique_ptr<TYAMLReadItems, TFree>;

    /// Takes the collections of the items. The items' text places count from the start of `texts`.
    static TPointer Make(std::span<TItem> items, std::u16string_view texts);

    int Count() const { return int(FCount); }
    /// The values of the items, made on the first call for the given parent. Readers on several threads may call it
    /// at once: each may make them, and the set that is published first is the one that all of them get.
    const std::vector<TRef<TYAMLValue>>& Values(const TYAMLValue& parent) const;
    /// The values, made if they were not, for a collection that is about to change: it takes them over, so that what
    /// refers to one of them still does while the collection changes.
    std::vector<TRef<TYAMLValue>> TakeValues(const TYAMLValue& parent);

private:
    /// A scalar's text, or for a collection its place among the collections.
    struct TStored {
        std::uint32_t Start;
        std::uint32_t Length;
        TYAMLValueType Type;
    };

    /// The block holds the stored items, the collections and then the texts.
    struct TLayout {
        std::size_t Collections;
        std::size_t Texts;
        std::size_t Size;
    };
    static TLayout LayoutOf(std::size_t count, std::size_t collections, std::size_t textLength);

    TYAMLReadItems(std::uint32_t count, std::uint32_t collections) : FCount(count), FCollections(collections) {}
    ~TYAMLReadItems();

    TLayout Layout() const;
    std::byte* At(std::size_t offset) const
    {
        return reinterpret_cast<std::byte*>(const_cast<TYAMLReadItems*>(this)) + offset;
    }
    TStored* Stored() const { return reinterpret_cast<TStored*>(At(sizeof(TYAMLReadItems))); }
    TRef<TYAMLValue>* Collections() const { return reinterpret_cast<TRef<TYAMLValue>*>(At(Layout().Collections)); }
    const char16_t* Texts() const { return reinterpret_cast<const char16_t*>(At(Layout().Texts)); }

    mutable std::atomic<std::vector<TRef<TYAMLValue>>*> FMade{nullptr};
    std::uint32_t FCount;
    std::uint32_t FCollections;
};

} // namespace Quillax
