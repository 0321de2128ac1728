/*
 * Turns variants into the numbers, texts, dates and truth values that the language works with, and
 * raises script errors where it cannot. A conversion first reduces an object to a plain value,
 * refuses Null, arrays and error values, and then chooses by type; whole numbers and truth values
 * build on ToNumber. The Make functions check the range of a computed result before it becomes a
 * variant or a date.
 */
#include "Core/Scripting/VBScript/Conversions.h"

#include "Core/Scripting/VBScript/Lexer.h"
#include "Core/Scripting/VBScript/Locale.h"
#include "Core/Scripting/VBScript/ScriptObject.h"
#include "Platform/Text/Numbers.h"

#include <cfloat>
#include <cmath>

namespace Quillax::VBScript {
namespace {

/// An object may answer with another object, but not for ever.
constexpr int MostDefaultMembers = 16;
// 536,870,912 characters, which is 1 GiB at two bytes each. A text of exactly this length still
// passes.
constexpr std::int64_t MostCharacters = 1 << 29;

// Empty passes through here; each caller decides what it stands for.
TVariant ToUsable(const TVariant& value)
{
    TVariant scalar = ToScalar(value);
    if (scalar.IsNull())
        Raise(TError::InvalidUseOfNull);
    if (scalar.IsArray() || scalar.Type() == VT_ERROR)
        Raise(TError::TypeMismatch);
    return scalar;
}

QString DateToText(TDateTime date)
{
    // A value whose day part is zero, such as 0.5, is written as a time alone.
    return DateOf(date).IsZero() ? TimeToStr(date, DateSettings()) : DateTimeToStr(date, DateSettings());
}

} // namespace

TVariant ToScalar(const TVariant& value)
{
    TVariant result = value.Value();
    for (int depth = 0; result.IsObject(); ++depth) {
        if (result.IsNothing())
            Raise(TError::ObjectNotSet);
        // Sixteen default members may be called in a row; if the last still answers with an
        // object, the chain ends in a type mismatch instead of looping.
        if (depth == MostDefaultMembers)
            Raise(TError::TypeMismatch);
        result = CallMember(result, {}, CallOrGet, {});
    }
    return result;
}

std::optional<double> TextToNumber(const QString& text)
{
    QString digits = Trim(text);
    if (const TScriptLocale* locale = ChosenLocale()) {
        // The group separator goes first, wherever it stands. With '.' for groups and ',' for
        // decimals, "1.234,5" becomes "1234,5" and then "1234.5". A point that is still there is
        // neither separator, so the text is no number.
        digits.remove(locale->Group);
        if (locale->Decimal != u'.' && digits.contains(u'.'))
            return std::nullopt;
        digits.replace(locale->Decimal, u'.');
    } else
        digits.remove(u',');
    const auto number = ParseNumber(digits);
    return number ? std::optional(number->ToDouble()) : std::nullopt;
}

TVariant ToNumber(const TVariant& value)
{
    const TVariant scalar = ToUsable(value);
    switch (scalar.Type()) {
    case VT_EMPTY:
    case VT_BOOL:
    case VT_I1:
        // Unsigned types and signed bytes widen to a type that holds their whole range: 65535 does
        // not fit an Integer, so VT_UI2 becomes a Long. VT_UI8 goes to a Double, which is exact
        // only up to 2^53.
        return std::int16_t(scalar.ToInt32());
    case VT_UI2:
        return scalar.ToInt32();
    case VT_UI4:
        return scalar.ToInt64();
    case VT_UI8:
        return scalar.ToDouble();
    case VT_BSTR:
        if (const auto number = TextToNumber(scalar.ToString())) {
            // A text beyond the range of a Double overflows as a sum that leaves it does.
            if (std::isinf(*number))
                Raise(TError::Overflow);
            return *number;
        }
        // The message is logged, and the text may be a password.
        Raise(TError::TypeMismatch);
    default:
        return scalar;
    }
}

bool ToBoolean(const TVariant& value)
{
    const TVariant scalar = ToScalar(value);
    if (scalar.IsString())
        if (const int index = IndexText(scalar.ToString(), {u"False", u"True", u"#FALSE#", u"#TRUE#"}); index >= 0)
            return index % 2 == 1;
    return ToDouble(scalar) != 0;
}

double ToDouble(const TVariant& value)
{
    return ToNumber(value).ToDouble();
}

std::int64_t ToWhole(const TVariant& value, std::int64_t least, std::int64_t most)
{
    const TVariant number = ToNumber(value);
    // Integers skip the Double, which cannot hold every 64-bit value. The range is tested after
    // rounding, so for ToLong 2147483647.4 fits and 2147483647.5 overflows; the negated test also
    // refuses NaN.
    const long double whole = number.IsInteger() ? number.ToInt64() : std::nearbyintl(number.ToDouble());
    if (!(whole >= least && whole <= most))
        Raise(TError::Overflow);
    return std::int64_t(whole);
}

int ToLong(const TVariant& value)
{
    return int(ToWhole(value, INT32_MIN, INT32_MAX));
}

QString ToText(const TVariant& value)
{
    const TVariant scalar = ToUsable(value);
    switch (scalar.Type()) {
    case VT_BOOL:
        return BoolToStr(scalar.ToBool());
    case VT_R4:
        return InChosenLocale(QString::number(scalar.ToDouble(), 'G', 7));
    case VT_R8:
        // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 reads "0.3". A Single
        // carries about seven.
        return InChosenLocale(QString::number(scalar.ToDouble(), 'G', 15));
    case VT_CY:
        return InChosenLocale(scalar.ToString());
    case VT_DATE:
        return DateToText(scalar.ToDateTime());
    default:
        return scalar.ToString();
    }
}

TDateTime ToDate(const TVariant& value)
{
    const TVariant scalar = ToUsable(value);
    if (scalar.IsString())
        if (const auto date = ParseDate(scalar.ToString()))
            return *date;
    // A text that is not a date is tried as a number of days.
    return MakeDate(ToDouble(scalar));
}

TVariant MakeSingle(double value)
{
    // Written as a negation so that NaN, which fails every comparison, overflows too.
    if (!(std::abs(value) <= FLT_MAX))
        Raise(TError::Overflow);
    return float(value);
}

TVariant MakeDouble(double value)
{
    if (!std::isfinite(value))
        Raise(TError::Overflow);
    return value;
}

TVariant MakeCurrency(long double value)
{
    // A Currency is a 64-bit count of ten-thousandths: 2.5 is stored as 25000, and the largest
    // value is 922337203685477.5807.
    const long double scaled = std::nearbyintl(value * 10000);
    if (!(scaled >= INT64_MIN && scaled <= INT64_MAX))
        Raise(TError::Overflow);
    return TVariant::FromCurrency(std::int64_t(scaled));
}

TDateTime MakeDate(double days)
{
    // Before day zero the fraction still counts forward within its day, so -1.5 is noon of day -1.
    // The earliest day therefore reaches down to one below its number, with that end excluded.
    if (!(days > MinDateTime.Days - 1 && days <= MaxDateTime.Days))
        Raise(TError::Overflow);
    return TDateTime(days);
}

void CheckTextLength(std::int64_t length)
{
    if (length > MostCharacters)
        Raise(TError::OutOfStringSpace);
}

QString TypeNameOf(const TVariant& value)
{
    static constexpr std::pair<TVarType, const char*> names[] = {
        {VT_EMPTY, "Empty"}, {VT_NULL, "Null"},   {VT_BOOL, "Boolean"}, {VT_UI1, "Byte"},
        {VT_I2, "Integer"},  {VT_R4, "Single"},   {VT_R8, "Double"},    {VT_CY, "Currency"},
        {VT_DATE, "Date"},   {VT_BSTR, "String"}, {VT_ERROR, "Error"},  {VT_VARIANT, "Variant"}};

    // Nothing also counts as an object, so it is tested first. No default member is called here:
    // an object is named, not its value.
    if (value.IsNothing())
        return "Nothing";
    if (value.IsObject()) {
        const auto own = Supports<TScriptObject>(value.ToObject());
        return own ? own->TypeName() : "Object";
    }
    const TVarType type = value.IsArray() ? value.Array().ElementType() : value.Type();
    const auto* found = std::ranges::find(names, type, &std::pair<TVarType, const char*>::first);
    // A type outside the table is called "Long", 64-bit integers included. An array of variants
    // gives "Variant()".
    return QString(found == std::end(names) ? "Long" : found->second) + (value.IsArray() ? "()" : "");
}

} // namespace Quillax::VBScript
