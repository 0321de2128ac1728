#pragma once

#include "Platform/Text/Text.h"

#include <compare>
#include <cstdint>
#include <optional>

namespace Quillax {

inline constexpr std::int64_t MSecsPerDay = 86'400'000;

/// A date and time of day, local unless said otherwise: days since 1899-12-30, with the time as the fraction.
/// Before that day the fraction still counts forward: -1.25 is 1899-12-29 06:00.
struct TDateTime {
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : Days(days) {}

    constexpr bool IsZero() const { return Days == 0; }
    constexpr auto operator<=>(const TDateTime&) const = default;
    /// A duration, or a date plus a time of day. The `Inc…` and `…Between` functions are exact to the millisecond.
    constexpr TDateTime operator-(TDateTime other) const { return TDateTime(Days - other.Days); }
    constexpr TDateTime operator+(TDateTime other) const { return TDateTime(Days + other.Days); }

    double Days = 0;
};

inline constexpr TDateTime MinDateTime{-657434.0};     // 0100-01-01
inline constexpr TDateTime MaxDateTime{2958465.99999}; // 9999-12-31

struct TDateTimeParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;

    bool operator==(const TDateTimeParts&) const = default;
};

TDateTime Now();
TDateTime NowUtc();
TDateTime Today();

/// These raise `EConvertError` for a date or time that does not exist. Years run from 1 to 9999.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int milliSecond = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int milliSecond = 0);
std::optional<TDateTime> TryEncodeDateTime(const TDateTimeParts& parts);
TDateTimeParts DecodeDateTime(TDateTime value);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
/// Sunday is 1.
int DayOfWeek(TDateTime value);
int DayOfTheYear(TDateTime value);
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

/// Milliseconds since 1899-12-30 00:00, on one straight line through that day.
std::int64_t DateTimeToMilliSeconds(TDateTime value);
TDateTime MilliSecondsToDateTime(std::int64_t milliSeconds);

TDateTime IncMilliSecond(TDateTime value, std::int64_t count = 1);
TDateTime IncSecond(TDateTime value, std::int64_t count = 1);
TDateTime IncMinute(TDateTime value, std::int64_t count = 1);
TDateTime IncHour(TDateTime value, std::int64_t count = 1);
TDateTime IncDay(TDateTime value, std::int64_t count = 1);
TDateTime IncWeek(TDateTime value, std::int64_t count = 1);
/// A day that the new month lacks becomes its last.
TDateTime IncMonth(TDateTime value, std::int64_t count = 1);
TDateTime IncYear(TDateTime value, std::int64_t count = 1);

/// Whole units, never negative.
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
std::int64_t SecondsBetween(TDateTime a, TDateTime b);
std::int64_t MinutesBetween(TDateTime a, TDateTime b);
std::int64_t HoursBetween(TDateTime a, TDateTime b);
std::int64_t DaysBetween(TDateTime a, TDateTime b);

/// By the zone's rules on that date. A skipped hour moves forward; a repeated one means its first pass.
TDateTime LocalToUtc(TDateTime local);
TDateTime UtcToLocal(TDateTime utc);
/// Milliseconds since 1970 UTC, as file times count them.
TDateTime UnixMilliSecondsToLocal(std::int64_t milliSeconds);
TDateTime UnixMilliSecondsToUtc(std::int64_t milliSeconds);
std::int64_t LocalToUnixMilliSeconds(TDateTime local);
std::int64_t UtcToUnixMilliSeconds(TDateTime utc);

/// How dates and times are written. Its formats are pictures for `FormatDateTime`.
struct TFormatSettings {
    /// Those of `LC_TIME` (or `LC_ALL`, `LANG`) when first asked for.
    static const TFormatSettings& Current();
    /// Those of the C locale: yyyy-mm-dd hh:nn:ss and English names.
    static const TFormatSettings& Invariant();
    /// For a name such as "de_DE.UTF-8".
    static TFormatSettings ForLocale(const QString& name);

    QChar DateSeparator;
    QChar TimeSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QStringList ShortMonthNames;
    QStringList LongMonthNames;
    /// From Sunday.
    QStringList ShortDayNames;
    QStringList LongDayNames;
};

/// By a picture, in any case: d dd ddd dddd, m mm mmm mmmm (minutes straight after an hour), yy yyyy, h hh, n nn,
/// s ss, z zzz, am/pm a/p ampm, quoted literals; and the locale's forms: ddddd and dddddd (short and long date), t and
/// tt (short and long time), c or an empty picture (`DateTimeToStr`), / and : (its separators; under C "/" stays).
QString FormatDateTime(const TTextArg& picture, TDateTime value,
                       const TFormatSettings& settings = TFormatSettings::Current());
QString DateToStr(TDateTime value, const TFormatSettings& settings = TFormatSettings::Current());
QString TimeToStr(TDateTime value, const TFormatSettings& settings = TFormatSettings::Current());
/// The short date and the long time, which is left out at midnight.
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings = TFormatSettings::Current());
/// yyyy-mm-ddThh:nn:ss.zzz, without a zone.
QString DateTimeToIso8601(TDateTime value);

/// A date, a time or both, in the locale's order or as ISO 8601. A text that names a zone gives local time.
std::optional<TDateTime> TryStrToDateTime(const TTextArg& text,
                                          const TFormatSettings& settings = TFormatSettings::Current());
std::optional<TDateTime> TryStrToDate(const TTextArg& text,
                                      const TFormatSettings& settings = TFormatSettings::Current());
std::optional<TDateTime> TryStrToTime(const TTextArg& text,
                                      const TFormatSettings& settings = TFormatSettings::Current());
/// These raise `EConvertError`.
TDateTime StrToDateTime(const TTextArg& text, const TFormatSettings& settings = TFormatSettings::Current());
TDateTime StrToDate(const TTextArg& text, const TFormatSettings& settings = TFormatSettings::Current());
TDateTime StrToTime(const TTextArg& text, const TFormatSettings& settings = TFormatSettings::Current());

} // namespace Quillax
