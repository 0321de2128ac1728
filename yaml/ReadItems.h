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
/// with the others of its collection when the first of them is asked for. The texts and kinds lie in one block with
/// the items, which makes a scalar cost 32 bytes and its characters until then.
class TYAMLReadItems {
public:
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

private:
    TYAMLReadItems(std::uint32_t count, std::uint32_t textLength) : FCount(count), FTextLength(textLength) {}
    ~TYAMLReadItems();

    TItem* Items() { return reinterpret_cast<TItem*>(this + 1); }
    const TItem* Items() const { return reinterpret_cast<const TItem*>(this + 1); }
    const char16_t* Texts() const { return reinterpret_cast<const char16_t*>(Items() + FCount); }

    mutable std::atomic<std::vector<TRef<TYAMLValue>>*> FMade{nullptr};
    std::uint32_t FCount;
    std::uint32_t FTextLength;
};

static_assert(sizeof(TYAMLReadItems) % alignof(TYAMLReadItems::TItem) == 0);

} // namespace Quillax
