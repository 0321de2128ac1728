#include "Platform/Values/NumberTyping.h"

#include "Platform/Text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Quillax {
namespace {

constexpr int NoInteger = -989898999;
constexpr double NoFloat = -0.989898999;

/// From the first digit that is not zero to the last one, of a text that `TryStrToFloat` has read; a sign, the point
/// and blanks are passed over, and the exponent does not count.
int SignificantDigits(QStringView text)
{
    int digits = 0;
    int pendingZeros = 0;
    for (const QChar c : text) {
        if (c == u'e' || c == u'E')
            break;
        if (c == u'0')
            pendingZeros += digits > 0;
        else if (IsDigit(c))
            digits += std::exchange(pendingZeros, 0) + 1;
    }
    return digits;
}

} // namespace

bool IsDecimalInteger(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsDigit);
}

std::optional<TVariant> TypedNumber(const QString& text)
{
    if (const int number = StrToIntDef(text, NoInteger); number != NoInteger)
        return number;
    // Within 32 bits it is the integer above or the sentinel.
    if (const auto number = IsDecimalInteger(text) ? TryStrToInt64(text) : std::nullopt;
        number && !std::in_range<int>(*number))
        return *number;
    const auto number = TryStrToFloat(text);
    if (!number || *number == NoFloat)
        return std::nullopt;
    // A double's text keeps this many digits, and gives back every number of as many that is not subnormal.
    constexpr int KeptDigits = std::numeric_limits<double>::digits10;
    const bool subnormal = *number != 0 && std::abs(*number) < std::numeric_limits<double>::min();
    if (SignificantDigits(text) > KeptDigits || subnormal)
        return std::nullopt;
    return *number;
}

} // namespace Quillax
