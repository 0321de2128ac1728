#include "Core/Scripting/VBScript/ByteText.h"
#include "Core/Scripting/VBScript/Library/Library.h"

namespace Quillax::VBScript {
namespace {

using enum TNullFrom;

/// Of an array, or of the array that an object's default member gives.
TArrayBounds Bounds(const TCall& call)
{
    const TVariant array = ToScalar(call[0]);
    if (!array.IsArray())
        Raise(TError::TypeMismatch);
    const int dimension = call.Long(1, 1);
    if (dimension < 1 || dimension > array.Array().Dimensions())
        Raise(TError::SubscriptOutOfRange);
    return array.Array().Bounds(dimension - 1);
}

/// The elements of the first argument, an array of one dimension or an object whose default member gives one, with
/// the half character any of them ends in. None of them may be Null.
std::vector<TByteText> Texts(const TCall& call)
{
    const TVariant list = ToScalar(call[0]);
    if (list.IsNull())
        Raise(TError::InvalidUseOfNull);
    if (!list.IsArray() || list.Array().Dimensions() > 1)
        Raise(TError::TypeMismatch);
    std::vector<TByteText> texts;
    for (const TVariant& element : list.Array().Elements()) {
        if (element.Value().IsNull())
            Raise(TError::TypeMismatch);
        texts.push_back(TByteText::Of(element));
    }
    return texts;
}

/// Joins the bytes of the parts, as `&` does, and refuses a text longer than `&` would make.
TVariant Join(const TCall& call)
{
    const std::vector<TByteText> parts = Texts(call);
    const TByteText separator = call.Has(1) ? TByteText::Of(call[1]) : TByteText{" ", {}};
    std::int64_t length = parts.empty() ? 0 : std::int64_t(parts.size() - 1) * separator.Characters.size();
    for (const TByteText& part : parts)
        length += part.Characters.size();
    CheckTextLength(length);
    TByteText joined;
    joined.Characters.reserve(length);
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0)
            joined.Append(separator);
        joined.Append(parts[index]);
    }
    return std::move(joined).ToVariant();
}

TVariant Split(const TCall& call)
{
    const QString text = call.Text(0);
    const QString separator = call.Text(1, " ");
    const int most = call.Within(2, -1, INT32_MAX, -1);
    const Qt::CaseSensitivity comparison = call.Comparison(3);
    std::vector<TVariant> parts;
    for (qsizetype start = 0; !text.isEmpty() && most != 0;) {
        const bool isLast = separator.isEmpty() || std::ssize(parts) + 1 == most;
        const qsizetype end = isLast ? -1 : text.indexOf(separator, start, comparison);
        parts.emplace_back(text.mid(start, end < 0 ? -1 : end - start));
        if (end < 0)
            break;
        start = end + separator.size();
    }
    return TVariantArray::Of(std::move(parts));
}

TVariant Filter(const TCall& call)
{
    const QString part = call.Text(1);
    const bool include = !call.Has(2) || ToBoolean(call[2]);
    std::vector<TVariant> kept;
    for (TByteText& text : Texts(call))
        if (text.Characters.contains(part, call.Comparison(3)) == include)
            kept.push_back(std::move(text).ToVariant());
    return TVariantArray::Of(std::move(kept));
}

// clang-format off
constexpr TFunction Functions[] = {
    {"Array", 0, SIZE_MAX, None, QUILLAX_FUNCTION {
        return TVariantArray::Of({call.Arguments.begin(), call.Arguments.end()}); }},
    {"LBound", 1, 2, None, QUILLAX_FUNCTION { return Bounds(call).Low; }},
    {"UBound", 1, 2, None, QUILLAX_FUNCTION { return Bounds(call).High; }},
    {"Join", 1, 2, None, Join},
    {"Split", 1, 4, None, Split},
    {"Filter", 2, 4, None, Filter},
};
// clang-format on

} // namespace

std::span<const TFunction> ArrayFunctions()
{
    return Functions;
}

} // namespace Quillax::VBScript
