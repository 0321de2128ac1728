/*
 * Converts between text and numbers or Booleans without regard to the locale. The work is done in
 * the Try functions, which answer nothing for bad input; the raising forms pass that result
 * through `OrRaise`, and the Def forms replace it with the fallback. Both integer widths share one
 * template, and Booleans fall back on the floating point parser. The helpers that take a prefix or
 * sign shorten the caller's view, so the order in which they run is the grammar.
 */
#include "Platform/Text/Numbers.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/LowerText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Quillax {
namespace {

/// The prefixes are ASCII, in lower case. Compared in line, since every text that a Set Variable assigns is first
/// tried as a number.
bool TakePrefix(QStringView& text, QStringView prefix)
{
    if (!StartsWithLowerText(text, prefix))
        return false;
    text = text.sliced(prefix.size());
    return true;
}

/// Answers whether the sign was a minus.
bool TakeSign(QStringView& text)
{
    // At most one sign is taken: after a plus no minus is tried, so "+-5" leaves "-5" and fails at
    // the digits.
    return !TakePrefix(text, u"+") && TakePrefix(text, u"-");
}

// Letters go on from 10, so "f" is 15 and "g" is 16. Whatever reaches the base is refused by the
// caller, and 36 is beyond both bases.
unsigned DigitValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - u'0';
    return IsLetter(c) ? LowerCase(c.unicode()) - u'a' + 10 : 36;
}

// Works in the unsigned type, where wrapping is defined. Blanks are skipped only in front of the
// sign; one after it or at the end is no digit and fails the parse.
template <class TInteger>
std::optional<TInteger> ParseInteger(QStringView text)
{
    using TBits = std::make_unsigned_t<TInteger>;
    while (text.startsWith(u' '))
        text = text.sliced(1);
    const bool negative = TakeSign(text);
    const unsigned base = TakePrefix(text, u"$") || TakePrefix(text, u"0x") || TakePrefix(text, u"x") ? 16 : 10;
    if (text.isEmpty())
        return std::nullopt;

    // For a 32-bit decimal the limit is 2147483647, or 2147483648 after a minus, which admits the
    // lowest integer. Hexadecimal may fill all the bits.
    const TBits limit =
        base == 16 ? std::numeric_limits<TBits>::max() : std::numeric_limits<TBits>::max() / 2 + negative;
    TBits value = 0;
    for (const QChar c : text) {
        const unsigned digit = DigitValue(c);
        // Tested before multiplying, so `value` cannot wrap. With the limit 2147483647 and
        // 214748364 read so far, a 7 passes, but for an 8 the bound falls to 214748363 and the
        // text is refused.
        if (digit >= base || value > (limit - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    // The unsigned negation turns 2147483648 into the lowest 32-bit integer without signed
    // overflow.
    return TInteger(negative ? 0 - value : value);
}

template <class T>
T OrRaise(const std::optional<T>& value, const char* message, QStringView text)
{
    if (!value)
        throw EConvertError(Format(message, text));
    return *value;
}

} // namespace

std::optional<int> TryStrToInt(const TTextArg& text)
{
    return ParseInteger<int>(text.View());
}

int StrToInt(const TTextArg& text)
{
    return OrRaise(TryStrToInt(text), LibraryErrors::InvalidInteger, text.View());
}

int StrToIntDef(const TTextArg& text, int fallback)
{
    return TryStrToInt(text).value_or(fallback);
}

std::optional<std::int64_t> TryStrToInt64(const TTextArg& text)
{
    return ParseInteger<std::int64_t>(text.View());
}

std::int64_t StrToInt64(const TTextArg& text)
{
    return OrRaise(TryStrToInt64(text), LibraryErrors::InvalidInteger, text.View());
}

std::int64_t StrToInt64Def(const TTextArg& text, std::int64_t fallback)
{
    return TryStrToInt64(text).value_or(fallback);
}

QString IntToStr(std::int64_t value)
{
    return QString::number(value);
}

QString IntToHex(std::uint64_t value, int digits)
{
    // `digits` is a minimum: 26 with 4 gives "001A", while a longer number is not cut.
    return UpperCase(QString::number(value, 16)).rightJustified(digits, u'0');
}

std::optional<double> TryStrToFloat(const TTextArg& text)
{
    QStringView number = TrimView(text.View());
    const bool negative = TakeSign(number);
    // The sign is gone by now, so a digit or point must follow. This keeps out a second sign, and
    // the "inf" and "nan" that `from_chars` would accept.
    if (number.isEmpty() || !(IsDigit(number.front()) || number.front() == u'.'))
        return std::nullopt;
    // A character beyond Latin-1 becomes one that is no part of a number, so the check for the end
    // below refuses it.
    const QByteArray bytes = number.toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.begin(), bytes.end(), value);
    // Trailing characters and values out of range, such as "1E999", both answer nothing.
    if (error != std::errc() || end != bytes.end())
        return std::nullopt;
    return negative ? -value : value;
}

double StrToFloat(const TTextArg& text)
{
    return OrRaise(TryStrToFloat(text), LibraryErrors::InvalidFloat, text.View());
}

double StrToFloatDef(const TTextArg& text, double fallback)
{
    return TryStrToFloat(text).value_or(fallback);
}

std::int64_t Round(double value)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Written as a negation so that NaN fails as well. The upper bound is excluded because 2^63
    // itself does not fit, while -2^63 does.
    if (!(rounded >= -0x1p63 && rounded < 0x1p63))
        throw EInvalidOp(LibraryErrors::InvalidFloatOperation);
    return std::int64_t(rounded);
}

QString BoolToStr(bool value)
{
    return value ? u"True"_s : u"False"_s;
}

std::optional<bool> TryStrToBool(const TTextArg& text)
{
    // The position in the list is the answer, so "False" must stay first.
    if (const int index = IndexText(text, {u"False", u"True"}); index >= 0)
        return index == 1;
    const auto number = TryStrToFloat(text);
    return number ? std::optional(*number != 0) : std::nullopt;
}

bool StrToBool(const TTextArg& text)
{
    return OrRaise(TryStrToBool(text), LibraryErrors::InvalidBoolean, text.View());
}

bool StrToBoolDef(const TTextArg& text, bool fallback)
{
    return TryStrToBool(text).value_or(fallback);
}

} // namespace Quillax
