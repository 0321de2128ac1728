#include "Core/Scripting/VBScript/Library/Library.h"

#include "Core/Scripting/VBScript/Frame.h"
#include "Core/Scripting/VBScript/Locale.h"

#include "Platform/Text/Numbers.h"

namespace Quillax::VBScript {
namespace {

using enum TNullFrom;

constexpr int UseDefault = -2;

bool Tristate(const TCall& call, std::size_t index, bool byDefault)
{
    const int value = call.Long(index, UseDefault);
    return value == UseDefault ? byDefault : value != 0;
}

/// What the formats format: a Null is no such thing. An object's default member is asked once.
TVariant Formattable(const TCall& call)
{
    TVariant value = ToScalar(call[0]);
    if (value.IsNull())
        Raise(TError::TypeMismatch);
    return value;
}

/// The arguments after the number: decimals, leading zero, parentheses for negative numbers, grouped digits. All of
/// them are checked, whether the number needs them or not.
QString Formatted(const TCall& call, double scale, const QString& prefix, const QString& suffix)
{
    const double number = ToDouble(Formattable(call)) * scale;
    const int decimals = call.Within(1, -1, 255, -1);
    const bool leadingZero = Tristate(call, 2, true);
    const bool parentheses = Tristate(call, 3, !prefix.isEmpty());
    QString digits = FloatToFixed(std::abs(number), decimals < 0 ? 2 : decimals, Tristate(call, 4, true));
    const bool negative = number < 0 && std::ranges::any_of(digits, [](QChar c) { return c > u'0'; });
    if (!leadingZero && digits.startsWith(u"0."))
        digits.remove(0, 1);
    const QString text = prefix + InChosenLocale(digits) + suffix;
    return !negative ? text : parentheses ? '(' + text + ')' : '-' + text;
}

TVariant FormatDate(const TCall& call)
{
    static constexpr const char16_t* pictures[] = {u"", u"dddddd", u"ddddd", u"tt", u"hh:nn"};
    const TDateTime date = ToDate(Formattable(call));
    const int format = call.Within(1, 0, 4);
    return format == 0 ? ToText(date) : FormatDateTime(pictures[format], date, DateSettings());
}

int LocaleId(const TRuntime& runtime)
{
    return runtime.Locale ? runtime.Locale->Id : DefaultLocaleId;
}

/// An identifier, given as a number or as a text of digits, or a name.
TVariant LocaleWanted(const TCall& call)
{
    if (!call.Has(0))
        return 0;
    const TVariant wanted = ToScalar(call[0]);
    if (!wanted.IsString())
        return ToLong(wanted);
    bool isNumber = false;
    const int identifier = Trim(wanted.ToString()).toInt(&isNumber);
    return isNumber ? TVariant(identifier) : wanted;
}

/// Gives the identifier of the locale before. 0, or no argument, goes back to the system's rule.
TVariant SetLocale(const TCall& call)
{
    TRuntime& runtime = call.Frame.Runtime;
    const int before = LocaleId(runtime);
    const TVariant wanted = LocaleWanted(call);
    if (!wanted.IsString() && wanted.ToInt32() == 0) {
        runtime.Locale.reset();
        return before;
    }
    auto locale = FindLocale(wanted);
    if (!locale)
        Raise(TError::LocaleNotSupported);
    runtime.Locale = std::move(locale);
    return before;
}

// clang-format off
constexpr TFunction Functions[] = {
    {"FormatNumber", 1, 5, None, QUILLAX_FUNCTION { return Formatted(call, 1, {}, {}); }},
    {"FormatCurrency", 1, 5, None, QUILLAX_FUNCTION { return Formatted(call, 1, "$", {}); }},
    {"FormatPercent", 1, 5, None, QUILLAX_FUNCTION { return Formatted(call, 100, {}, "%"); }},
    {"FormatDateTime", 1, 2, None, FormatDate},
    {"GetLocale", 0, 0, None, QUILLAX_FUNCTION { return LocaleId(call.Frame.Runtime); }},
    {"SetLocale", 0, 1, None, SetLocale},
};
// clang-format on

} // namespace

std::span<const TFunction> FormatFunctions()
{
    return Functions;
}

} // namespace Quillax::VBScript
