#include "Platform/Values/NumberTyping.h"

#include "Platform/Text/Numbers.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Quillax {
namespace {

constexpr int NoInteger = -989898999;
constexpr double NoFloat = -0.989898999;

/// A decimal number as its significant digits and the power of ten of the last one: "0.0250" is 25 and -3.
struct TDecimal {
    bool Negative = false;
    QString Digits;
    std::int64_t Exponent = 0;

    bool operator==(const TDecimal&) const = default;
};

/// Of a text that `TryStrToFloat` has read: blanks, a sign, digits with at most one point, an exponent.
std::optional<TDecimal> Decimal(QStringView text)
{
    text = TrimView(text);
    TDecimal number;
    number.Negative = text.startsWith(u'-');
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    qsizetype at = 0;
    bool afterPoint = false;
    for (; at < text.size() && (IsDigit(text[at]) || text[at] == u'.'); ++at) {
        if (text[at] == u'.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint)
            --number.Exponent;
        if (!number.Digits.isEmpty() || text[at] != u'0')
            number.Digits.append(text[at]);
    }
    if (at < text.size()) {
        const auto exponent = TryStrToInt64(text.sliced(at + 1));
        if (!exponent || *exponent > std::numeric_limits<int>::max() || *exponent < std::numeric_limits<int>::min())
            return std::nullopt;
        number.Exponent += *exponent;
    }
    for (; number.Digits.endsWith(u'0'); ++number.Exponent)
        number.Digits.chop(1);
    if (number.Digits.isEmpty())
        return TDecimal{};
    return number;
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
    // Fifteen significant digits are what a double's text keeps.
    const auto written = Decimal(text);
    if (!written || Decimal(FloatToStr(*number)) != written)
        return std::nullopt;
    return *number;
}

} // namespace Quillax
