/*
 * Keeps the items of a read collection in a single allocation: the object first, then the items,
 * then their characters. `Make` fills the block, `Values` turns it into value objects when first
 * asked and publishes them through an atomic pointer, and `TFree` takes it all down.
 */
#include "yaml/ReadItems.h"

#include "yaml/Value.h"

#include <cstring>
#include <new>

namespace Quillax {

TYAMLReadItems::TPointer TYAMLReadItems::Make(std::span<TItem> items, std::u16string_view texts)
{
    const std::size_t size = sizeof(TYAMLReadItems) + items.size() * sizeof(TItem) + texts.size() * sizeof(char16_t);
    void* block = ::operator new(size);
    TPointer made(new (block) TYAMLReadItems(std::uint32_t(items.size()), std::uint32_t(texts.size())));
    TItem* placed = made->Items();
    for (std::size_t index = 0; index < items.size(); ++index)
        new (placed + index) TItem(std::move(items[index]));
    std::memcpy(const_cast<char16_t*>(made->Texts()), texts.data(), texts.size() * sizeof(char16_t));
    return made;
}

TYAMLReadItems::~TYAMLReadItems()
{
    delete FMade.load(std::memory_order_acquire);
    for (std::uint32_t index = 0; index < FCount; ++index)
        Items()[index].~TItem();
}

void TYAMLReadItems::TFree::operator()(TYAMLReadItems* items) const
{
    // The block came from `::operator new` and can be larger than the class, so a plain `delete`
    // would not match it.
    items->~TYAMLReadItems();
    ::operator delete(items);
}

const std::vector<TRef<TYAMLValue>>& TYAMLReadItems::Values(const TYAMLValue& parent) const
{
    if (const auto* made = FMade.load(std::memory_order_acquire))
        return *made;
    auto values = std::make_unique<std::vector<TRef<TYAMLValue>>>();
    values->reserve(FCount);
    auto* owner = const_cast<TYAMLValue*>(&parent);
    for (const TItem& item : std::span(Items(), FCount)) {
        if (item.Collection) {
            values->push_back(item.Collection);
            continue;
        }
        const QString text = QStringView(Texts() + item.TextStart, qsizetype(item.TextLength)).toString();
        values->push_back(Create<TYAMLValue>(owner, TYAMLScalar(item.Type, text)));
    }
    std::vector<TRef<TYAMLValue>>* published = nullptr;
    // On failure the exchange puts the winner's pointer into `published`, and this thread's set is
    // freed with `values`. On success `release` hands the set to the object, whose destructor
    // deletes it.
    if (FMade.compare_exchange_strong(published, values.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *values.release();
    return *published;
}

} // namespace Quillax
