/*
 * Creates arrays, resizes them and finds their elements. The elements lie in one flat list whose
 * length is the product of the dimensions' counts; Offset maps indices to it, and Allocate keeps
 * list and bounds in step. The first index varies fastest, so changing the last dimension only
 * adds or cuts elements at the end of the list.
 */
#include "Platform/Values/Variant.h"

namespace Quillax {
namespace {

/// 4 GiB of variants. A script that asks for more gets an error, not the machine's last memory.
constexpr std::int64_t MaxElements = std::int64_t{1} << 27;

[[noreturn]] void RaiseBadIndex()
{
    throw EVariantBadIndexError(LibraryErrors::VariantIndex);
}

} // namespace

TVariantArray TVariantArray::Of(std::vector<TVariant> elements, TVarType elementType)
{
    TVariantArray array;
    array.FElementType = elementType;
    array.FBounds = {{0, int(elements.size()) - 1}};
    array.FElements = std::move(elements);
    for (TVariant& element : array.FElements)
        element = element.ConvertTo(elementType);
    return array;
}

TVariantArray TVariantArray::WithBounds(std::vector<TArrayBounds> bounds, TVarType elementType)
{
    TVariantArray array;
    array.FElementType = elementType;
    array.Allocate(std::move(bounds));
    return array;
}

const TArrayBounds& TVariantArray::Bounds(int dimension) const
{
    if (dimension < 0 || dimension >= Dimensions())
        RaiseBadIndex();
    return FBounds[dimension];
}

void TVariantArray::Resize(int high)
{
    std::vector<TArrayBounds> bounds = FBounds.empty() ? std::vector<TArrayBounds>(1) : FBounds;
    bounds.back().High = high;
    Allocate(std::move(bounds));
}

std::size_t TVariantArray::Offset(std::span<const int> indices) const
{
    if (indices.empty() || indices.size() != FBounds.size())
        RaiseBadIndex();
    std::int64_t offset = 0;
    // From the last index to the first: with bounds 0..2 and 0..3, indices 1 and 2 give 2, then 2
    // * 3 + 1 = 7.
    for (std::size_t i = indices.size(); i-- > 0;) {
        if (indices[i] < FBounds[i].Low || indices[i] > FBounds[i].High)
            RaiseBadIndex();
        offset = offset * FBounds[i].Count() + (std::int64_t(indices[i]) - FBounds[i].Low);
    }
    return std::size_t(offset);
}

void TVariantArray::Allocate(std::vector<TArrayBounds> bounds)
{
    std::int64_t count = bounds.empty() ? 0 : 1;
    for (const TArrayBounds& dimension : bounds) {
        // Checked after each dimension, the product cannot overflow: it is at most 2^27 times a
        // count of at most 2^32. A count of 0 is allowed, as in 0..-1.
        count *= dimension.Count();
        if (dimension.Count() < 0 || count > MaxElements)
            throw EVariantError(LibraryErrors::VariantArrayCreate);
    }
    // Resized before the bounds change, so a failed allocation leaves the array as it was.
    FElements.resize(std::size_t(count), TVariant().ConvertTo(FElementType));
    FBounds = std::move(bounds);
}

} // namespace Quillax
