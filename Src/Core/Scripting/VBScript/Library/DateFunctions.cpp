#include "Core/Scripting/VBScript/Library/Library.h"
#include "Core/Scripting/VBScript/Locale.h"

#include <cmath>

namespace Quillax::VBScript {
namespace {

using enum TNullFrom;

enum class TInterval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

TInterval Interval(const TCall& call)
{
    const int index = IndexText(call.Text(0), {u"yyyy", u"q", u"m", u"y", u"d", u"w", u"ww", u"h", u"n", u"s"});
    if (index < 0)
        Raise(TError::InvalidCall);
    return TInterval(index);
}

std::int64_t FloorDivide(std::int64_t dividend, std::int64_t divisor)
{
    return dividend / divisor - (dividend % divisor < 0);
}

/// The language's dates end at whole seconds.
std::int64_t Seconds(TDateTime date)
{
    return FloorDivide(DateTimeToMilliSeconds(date) + 500, 1000);
}

std::int64_t Days(TDateTime date)
{
    return FloorDivide(Seconds(date), 86400);
}

TDateTime FromSeconds(std::int64_t seconds)
{
    if (seconds < Seconds(MinDateTime) || seconds > Seconds(MaxDateTime))
        Raise(TError::InvalidCall);
    return MilliSecondsToDateTime(seconds * 1000);
}

TDateTimeParts Parts(const TVariant& date)
{
    return DecodeDateTime(FromSeconds(Seconds(ToDate(date))));
}

TDateTime NowInSeconds()
{
    return FromSeconds(DateTimeToMilliSeconds(Now()) / 1000);
}

int FirstDayOfWeek(const TCall& call, std::size_t index)
{
    return std::max(call.Within(index, 0, 7), 1);
}

/// Weeks counted from one that starts on `firstDay`; day 0 is a Saturday.
std::int64_t Weeks(std::int64_t days, int firstDay)
{
    return FloorDivide(days - firstDay, 7);
}

int Weekday(TDateTime date, int firstDay)
{
    return int(Days(date) - firstDay - 7 * Weeks(Days(date), firstDay)) + 1;
}

/// The first week is the one that holds 1, 4 or 7 January.
int WeekOfYear(TDateTime date, int firstDay, int firstWeekRule)
{
    const int anchor = firstWeekRule == 2 ? 4 : firstWeekRule == 3 ? 7 : 1;
    const auto weekFrom = [&](int year) {
        return int(Weeks(Days(date), firstDay) - Weeks(Days(EncodeDate(year, 1, anchor)), firstDay)) + 1;
    };
    const int year = DecodeDateTime(date).Year;
    if (firstWeekRule == 2 && year < 9999 && weekFrom(year + 1) == 1)
        return 1;
    return weekFrom(year) > 0 ? weekFrom(year) : weekFrom(year - 1);
}

TDateTime AddMonths(TDateTime date, std::int64_t months)
{
    const TDateTimeParts parts = DecodeDateTime(date);
    const std::int64_t year = parts.Year + FloorDivide(parts.Month - 1 + months, 12);
    if (year < 100 || year > 9999)
        Raise(TError::InvalidCall);
    return IncMonth(date, months);
}

/// The length of an interval in months or, from a day down, in seconds.
std::int64_t Length(TInterval interval)
{
    static constexpr std::int64_t lengths[] = {12, 3, 1, 86400, 86400, 86400, 7 * 86400, 3600, 60, 1};
    return lengths[int(interval)];
}

TVariant DateAdd(const TCall& call)
{
    call.RefuseNull({0, 1});
    if (call[2].IsNull())
        return TVariant::Null();
    const TInterval interval = Interval(call);
    const std::int64_t amount = ToLong(std::trunc(ToDouble(call[1]))) * Length(interval);
    const TDateTime date = ToDate(call[2]);
    return interval <= TInterval::Month ? AddMonths(date, amount) : FromSeconds(Seconds(date) + amount);
}

/// Counts the boundaries that are crossed, except for "w", which counts whole weeks.
TVariant DateDiff(const TCall& call)
{
    call.RefuseNull({0, 3, 4});
    if (call.AnyNull({1, 2}))
        return TVariant::Null();
    const TInterval interval = Interval(call);
    const auto count = [&](const TVariant& date) {
        if (interval == TInterval::Week)
            return Weeks(Days(ToDate(date)), FirstDayOfWeek(call, 3));
        const TDateTimeParts parts = Parts(date);
        return FloorDivide(interval <= TInterval::Month ? parts.Year * 12 + parts.Month - 1 : Seconds(ToDate(date)),
                           Length(interval));
    };
    return ToLong((count(call[2]) - count(call[1])) / (interval == TInterval::Weekday ? 7 : 1));
}

TVariant DatePart(const TCall& call)
{
    call.RefuseNull({0});
    if (call[1].IsNull())
        return TVariant::Null();
    const TDateTime date = ToDate(call[1]);
    const TDateTimeParts parts = Parts(date);
    const int firstDay = FirstDayOfWeek(call, 2);
    const int byInterval[] = {parts.Year,
                              (parts.Month + 2) / 3,
                              parts.Month,
                              DayOfTheYear(date),
                              parts.Day,
                              Weekday(date, firstDay),
                              WeekOfYear(date, firstDay, call.Within(3, 0, 3)),
                              parts.Hour,
                              parts.Minute,
                              parts.Second};
    return std::int16_t(byInterval[int(Interval(call))]);
}

/// A Null date gives Null, but only with a first day that is valid.
TVariant Weekday(const TCall& call)
{
    const int firstDay = FirstDayOfWeek(call, 1);
    return call[0].IsNull() ? TVariant::Null() : TVariant(std::int16_t(Weekday(ToDate(call[0]), firstDay)));
}

/// A date or a text, but no number.
TVariant DateValue(const TCall& call)
{
    const TVariant value = ToScalar(call[0]);
    if (value.IsNumber())
        Raise(TError::TypeMismatch);
    return DateOf(ToDate(value));
}

/// A month or a day beyond its range carries over.
TVariant DateSerial(const TCall& call)
{
    const TDateTime month = AddMonths(EncodeDate(FullYear(call.Within(0, 0, 9999)), 1, 1), call.Long(1) - 1LL);
    return FromSeconds(Seconds(month) + (call.Long(2) - 1LL) * 86400);
}

TVariant MonthName(const TCall& call)
{
    const TFormatSettings& locale = DateSettings();
    const bool abbreviate = call.Has(1) && ToBoolean(call[1]);
    return (abbreviate ? locale.ShortMonthNames : locale.LongMonthNames)[call.Within(0, 1, 12) - 1];
}

TVariant WeekdayName(const TCall& call)
{
    const TFormatSettings& locale = DateSettings();
    const bool abbreviate = call.Has(1) && ToBoolean(call[1]);
    return (abbreviate ? locale.ShortDayNames
                       : locale.LongDayNames)[(call.Within(0, 1, 7) + FirstDayOfWeek(call, 2) - 2) % 7];
}

// clang-format off
constexpr TFunction Functions[] = {
    {"Now", 0, 0, None, QUILLAX_FUNCTION { return NowInSeconds(); }},
    {"Date", 0, 0, None, QUILLAX_FUNCTION { return Today(); }},
    {"Time", 0, 0, None, QUILLAX_FUNCTION { return TimeOf(NowInSeconds()); }},
    {"Timer", 0, 0, None, QUILLAX_FUNCTION { return float(TimeOf(Now()).Days * 86400); }},
    {"Year", 1, 1, First, QUILLAX_FUNCTION { return std::int16_t(Parts(call[0]).Year); }},
    {"Month", 1, 1, First, QUILLAX_FUNCTION { return std::int16_t(Parts(call[0]).Month); }},
    {"Day", 1, 1, First, QUILLAX_FUNCTION { return std::int16_t(Parts(call[0]).Day); }},
    {"Hour", 1, 1, First, QUILLAX_FUNCTION { return std::int16_t(Parts(call[0]).Hour); }},
    {"Minute", 1, 1, First, QUILLAX_FUNCTION { return std::int16_t(Parts(call[0]).Minute); }},
    {"Second", 1, 1, First, QUILLAX_FUNCTION { return std::int16_t(Parts(call[0]).Second); }},
    {"Weekday", 1, 2, None, Weekday},
    {"DateValue", 1, 1, None, DateValue},
    {"TimeValue", 1, 1, None, QUILLAX_FUNCTION { return TimeOf(ToDate(call[0])); }},
    {"DateSerial", 3, 3, None, DateSerial},
    {"TimeSerial", 3, 3, None, QUILLAX_FUNCTION {
        return FromSeconds(call.Long(0) * 3600LL + call.Long(1) * 60LL + call.Long(2)); }},
    {"DateAdd", 3, 3, None, DateAdd},
    {"DateDiff", 3, 5, None, DateDiff},
    {"DatePart", 2, 4, None, DatePart},
    {"MonthName", 1, 2, None, MonthName},
    {"WeekdayName", 1, 3, None, WeekdayName},
};
// clang-format on

} // namespace

std::span<const TFunction> DateFunctions()
{
    return Functions;
}

} // namespace Quillax::VBScript
