/*
 * Decides which kind an unquoted text is and gives native values their canonical text.
 * IsScalarValue trims the text and tries the kinds in a fixed order, with NumberType as the last
 * resort; JSON mode knows null, true, false and decimal numbers. The constructors pair a kind with
 * a text and do no such check.
 */
#include "yaml/Scalar.h"

#include "Platform/Text/Numbers.h"
#include "Platform/Values/Variant.h"
#include "yaml/Characters.h"
#include "yaml/DateUtils.h"

#include <cmath>

namespace Quillax {
namespace {

using enum TYAMLValueType;

/// `vtString` for what is no decimal number.
TYAMLValueType NumberType(QStringView text)
{
    // Both helpers cut what they match off the front of `text`, so the number is valid if nothing
    // is left at the end. 12 is an integer and 1.5e3 a float, while "1.", ".5" and "12a" are
    // strings.
    const auto skipOne = [&](QStringView characters) {
        const bool found = !text.isEmpty() && Yaml::IsAnyOf(text[0], characters);
        text = text.mid(found);
        return found;
    };
    const auto skipDigits = [&] {
        const qsizetype count = std::ranges::find_if_not(text, IsDigit) - text.begin();
        text = text.mid(count);
        return count > 0;
    };
    skipOne(u"+-");
    if (!skipDigits())
        return vtString;
    if (text.isEmpty())
        return vtInteger;
    if (skipOne(u".") && !skipDigits())
        return vtString;
    if (skipOne(u"eE")) {
        skipOne(u"+-");
        if (!skipDigits())
            return vtString;
    }
    return text.isEmpty() ? vtFloat : vtString;
}

QStringView WithoutZone(QStringView text)
{
    const auto signAt = [&](qsizetype fromEnd) { return Yaml::IsAnyOf(text[text.size() - fromEnd], u"+-"); };
    if (text.endsWith(u'Z'))
        return text.chopped(1);
    // The lengths keep the sign clear of the hyphens in the date: from 16 characters on, the sixth
    // from the end has index 10 or more, just behind the ten characters of the date. Below, 13
    // characters do the same for a short zone such as +02.
    if (text.size() > 15 && signAt(6) && text[text.size() - 3] == u':')
        return text.chopped(6);
    return text.size() > 12 && signAt(3) ? text.chopped(3) : text;
}

/// What follows the seconds is not looked at.
bool IsTimestampPattern(QStringView text)
{
    const auto field = [&](qsizetype start, qsizetype length, int least, int most) {
        const QStringView digits = text.mid(start, length);
        // mid() gives fewer characters when the text is too short, so the size test rejects a
        // cut-off field. `after` relies on this: it reads the separator once the field is known to
        // exist.
        return digits.size() == length && std::ranges::all_of(digits, IsDigit) && digits.toInt() >= least &&
               digits.toInt() <= most;
    };
    const auto after = [&](QStringView separators, qsizetype start, int least, int most) {
        return field(start, 2, least, most) && Yaml::IsAnyOf(text[start - 1], separators);
    };
    // The day is not checked against the month, so 2024-02-31 passes.
    if (!field(0, 4, 100, 2400) || !after(u"-", 5, 1, 12) || !after(u"-", 8, 1, 31))
        return false;
    if (text.size() == 10)
        return true;
    text = WithoutZone(text);
    // Sixteen characters are a time without seconds, as in 2024-01-02T10:30.
    return after(u"T ", 11, 0, 23) && after(u":", 14, 0, 59) && (text.size() == 16 || after(u":", 17, 0, 59));
}

bool IsOneOf(QStringView text, std::initializer_list<QStringView> words)
{
    return std::ranges::find(words, text) != words.end();
}

/// Not every spelling counts: TRUE and No are strings.
bool IsBooleanWord(QStringView text)
{
    // Reading text[0] needs a text that is not empty; IsScalarValue has already answered the empty
    // one with vtNull. Yes and ON are booleans, yEs is not.
    return IsOneOf(text, {u"true", u"True", u"false", u"False", u"yes", u"no", u"nO", u"NO", u"on", u"off"}) ||
           (text[0].isUpper() && MatchText(text, {u"yes", u"on", u"off"}));
}

} // namespace

TYAMLScalar::TYAMLScalar(double value)
    : TYAMLScalar(vtFloat, std::isfinite(value) ? FloatToStr(value)
                           : std::isnan(value)  ? ".nan"
                           : value < 0          ? "-.inf"
                                                : ".inf")
{}

TYAMLScalar::TYAMLScalar(TYAMLCurrency amount) : TYAMLScalar(vtFloat, TVariant::FromCurrency(amount.Scaled).ToString())
{}

TYAMLScalar::TYAMLScalar(TDateTime local) : TYAMLScalar(vtTimestamp, TYAMLDateUtils::LocalDateToISO8601Str(local)) {}

TYAMLScalar::TYAMLScalar(TYAMLUtcDateTime utc)
    : TYAMLScalar(vtTimestamp, TYAMLDateUtils::UTCDateToISO8601Str(utc.Value))
{}

TYAMLValueType IsScalarValue(QStringView text, bool jsonMode)
{
    text = TrimView(text);
    if (jsonMode)
        return text == u"null" ? vtNull : IsOneOf(text, {u"true", u"false"}) ? vtBoolean : NumberType(text);
    if (IsOneOf(text, {u"", u"~", u"null", u"Null"}))
        return vtNull;
    if (IsBooleanWord(text))
        return vtBoolean;
    if (MatchText(text, {u".nan", u".inf", u"+.inf", u"-.inf"}))
        return vtFloat;
    // Has to precede NumberType, which stops at the first hyphen of a date and would call it a
    // string. The radix prefixes come first for the same reason: 0x1F would end at the x.
    if (IsTimestampPattern(text))
        return vtTimestamp;
    if (const int radix = Yaml::RadixOfPrefix(text))
        return std::ranges::all_of(text.mid(2), [radix](QChar c) { return Yaml::IsDigitOf(c, radix); }) ? vtInteger
                                                                                                        : vtString;
    return NumberType(text);
}

} // namespace Quillax
