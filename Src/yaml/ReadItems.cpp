/*
 * Packs the items of a collection into one allocated block and makes value objects from them on
 * demand. Make sizes the block with LayoutOf and fills it; the accessors later find the parts
 * again from the two stored counts. Values builds a vector once and publishes it through the
 * atomic FMade, and TakeValues moves that vector out.
 */
#include "yaml/ReadItems.h"

#include "yaml/Value.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace Quillax {
namespace {

bool IsCollection(TYAMLValueType type)
{
    return type == TYAMLValueType::vtSequence || type == TYAMLValueType::vtMapping || type == TYAMLValueType::vtSet;
}

} // namespace

TYAMLReadItems::TLayout TYAMLReadItems::LayoutOf(std::size_t count, std::size_t collections, std::size_t textLength)
{
    constexpr std::size_t align = alignof(TRef<TYAMLValue>);
    // Rounds up to the alignment of the references: with an alignment of 8, 100 bytes become 104.
    // The texts follow without padding, as char16_t needs no stricter alignment.
    const std::size_t collectionsAt = (sizeof(TYAMLReadItems) + count * sizeof(TStored) + align - 1) / align * align;
    const std::size_t textsAt = collectionsAt + collections * sizeof(TRef<TYAMLValue>);
    return {collectionsAt, textsAt, textsAt + textLength * sizeof(char16_t)};
}

TYAMLReadItems::TLayout TYAMLReadItems::Layout() const
{
    // The text length is not stored, and neither offset depends on it. The Size of this result
    // leaves the texts out and must not be used to allocate.
    return LayoutOf(FCount, FCollections, 0);
}

TYAMLReadItems::TPointer TYAMLReadItems::Make(std::span<TItem> items, std::u16string_view texts)
{
    const auto collections =
        std::size_t(std::ranges::count_if(items, [](const TItem& item) { return item.Collection != nullptr; }));
    const TLayout layout = LayoutOf(items.size(), collections, texts.size());
    static_assert(alignof(TYAMLReadItems) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    TPointer made(new (::operator new(layout.Size))
                      TYAMLReadItems(std::uint32_t(items.size()), std::uint32_t(collections)));
    std::uint32_t collection = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        TItem& item = items[index];
        if (item.Collection) {
            // Start is an index among the collections here, but a text position for a scalar.
            // Values tells them apart by the type alone, so an item without a Collection must not
            // carry a collection type.
            made->Stored()[index] = {collection, 0, item.Collection->GetValueType()};
            // The memory is still raw, so the reference is constructed in place; the destructor
            // ends its life by hand.
            new (made->Collections() + collection++) TRef<TYAMLValue>(std::move(item.Collection));
        } else {
            made->Stored()[index] = {item.TextStart, item.TextLength, item.Type};
        }
    }
    std::memcpy(made->At(layout.Texts), texts.data(), texts.size() * sizeof(char16_t));
    return made;
}

TYAMLReadItems::~TYAMLReadItems()
{
    delete FMade.load(std::memory_order_acquire);
    std::destroy_n(Collections(), FCollections);
}

void TYAMLReadItems::TFree::operator()(TYAMLReadItems* items) const
{
    // The block is larger than the class and came from ::operator new, so it is destroyed and
    // released in two steps.
    items->~TYAMLReadItems();
    ::operator delete(items);
}

const std::vector<TRef<TYAMLValue>>& TYAMLReadItems::Values(const TYAMLValue& parent) const
{
    // Once a set is published, its scalars keep the parent of the call that made them, whatever
    // parent is passed later.
    if (const auto* made = FMade.load(std::memory_order_acquire))
        return *made;
    auto values = std::make_unique<std::vector<TRef<TYAMLValue>>>();
    values->reserve(FCount);
    auto* owner = const_cast<TYAMLValue*>(&parent);
    const TRef<TYAMLValue>* collections = Collections();
    const char16_t* texts = Texts();
    for (const TStored& item : std::span(Stored(), FCount)) {
        if (IsCollection(item.Type)) {
            values->push_back(collections[item.Start]);
            continue;
        }
        const QString text = QStringView(texts + item.Start, qsizetype(item.Length)).toString();
        values->push_back(Create<TYAMLValue>(owner, TYAMLScalar(item.Type, text)));
    }
    std::vector<TRef<TYAMLValue>>* published = nullptr;
    // If another thread was first, the exchange fails and puts its vector into `published`; the
    // one made here is freed on return.
    if (FMade.compare_exchange_strong(published, values.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *values.release();
    return *published;
}

std::vector<TRef<TYAMLValue>> TYAMLReadItems::TakeValues(const TYAMLValue& parent)
{
    // Called for its effect: afterwards FMade is not null. The move leaves the published vector
    // empty while Count() stays the same, so no other thread may be reading the values.
    Values(parent);
    return std::move(*FMade.load(std::memory_order_acquire));
}

} // namespace Quillax
