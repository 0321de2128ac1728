// The calendar, arithmetic and time zones.

#include "Platform/Time/DateTime.h"

#include "Platform/Text/LibraryErrors.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Quillax {
namespace {

/// 1970-01-01 as a day number.
constexpr int UnixEpochDay = 25569;
constexpr std::int64_t UnixEpoch = UnixEpochDay * MSecsPerDay;
/// Far beyond year 9999, yet within what the calendar and 64 bits of milliseconds can hold.
constexpr double DayLimit = 10'000'000;

// Rounds down where C++ division rounds toward zero: -1 by 1000 gives -1, not 0. The divisor must
// be positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    return value / divisor - (value % divisor < 0);
}

// Goes through whole milliseconds, so a fraction that rounds up to midnight already belongs to the
// next day, here and in DecodeDateTime alike.
std::int64_t DayNumber(TDateTime value)
{
    return FloorDivide(DateTimeToMilliSeconds(value), MSecsPerDay);
}

bool IsValidTime(int hour, int minute, int second, int milliSecond)
{
    // The casts turn negative numbers into huge ones, so one comparison checks both ends of each
    // range.
    return unsigned(hour) < 24 && unsigned(minute) < 60 && unsigned(second) < 60 && unsigned(milliSecond) < 1000;
}

TDateTime EncodeParts(const TDateTimeParts& parts)
{
    if (const auto value = TryEncodeDateTime(parts))
        return *value;
    // When both the date and the time are invalid, the time is the one reported.
    throw EConvertError(IsValidTime(parts.Hour, parts.Minute, parts.Second, parts.MilliSecond)
                            ? LibraryErrors::DateEncode
                            : LibraryErrors::TimeEncode);
}

TDateTime Add(TDateTime value, std::int64_t count, std::int64_t unit)
{
    // The size is tested in floating point because count * unit could overflow 64 bits. Past this
    // test the sum stays below 2e15 milliseconds either way.
    if (std::abs(double(count)) * double(unit) > DayLimit * MSecsPerDay)
        throw EConvertError(LibraryErrors::DateEncode);
    return MilliSecondsToDateTime(DateTimeToMilliSeconds(value) + count * unit);
}

TDateTime AddMonths(TDateTime value, double count)
{
    TDateTimeParts parts = DecodeDateTime(value);
    // Months are counted from January of year 0: 31 January 2024 plus one is 2024 * 12 + 0 + 1 =
    // 24289, which splits into 2024 and February. The clamp keeps the cast to int in range, and
    // its ends land in the years 0 and 10000, which EncodeParts refuses.
    const int months = int(std::clamp(parts.Year * 12 + parts.Month - 1 + count, 0.0, 10000.0 * 12));
    parts.Year = months / 12;
    parts.Month = months % 12 + 1;
    // Has to come before encoding, which would raise for 31 February; here that day becomes 29 in
    // 2024.
    parts.Day = std::min(parts.Day, DaysInAMonth(parts.Year, parts.Month));
    return EncodeParts(parts);
}

/// How far local time is ahead of UTC at that instant.
std::int64_t ZoneOffset(std::int64_t unixMilliSeconds)
{
    // Rounding down keeps instants before 1970 in their own second. Should the lookup fail, the
    // offset is 0 and local time equals UTC.
    const std::time_t seconds = FloorDivide(unixMilliSeconds, 1000);
    std::tm local{};
    return localtime_r(&seconds, &local) ? local.tm_gmtoff * 1000 : 0;
}

std::int64_t UnixNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

TDateTime Now()
{
    // Every message is stamped, and the C library takes a lock to look the offset up: ask once a second.
    thread_local std::int64_t second = -1;
    thread_local std::int64_t offset = 0;
    const std::int64_t now = UnixNow();
    // The exchange stores the new second and compares the old one in a single step. The first call
    // on a thread finds -1 and so looks the offset up.
    if (std::exchange(second, now / 1000) != now / 1000)
        offset = ZoneOffset(now);
    return UnixMilliSecondsToUtc(now + offset);
}

TDateTime NowUtc()
{
    return UnixMilliSecondsToUtc(UnixNow());
}

TDateTime Today()
{
    return DateOf(Now());
}

TDateTime EncodeDate(int year, int month, int day)
{
    return EncodeParts({year, month, day});
}

TDateTime EncodeTime(int hour, int minute, int second, int milliSecond)
{
    // The date fields keep their defaults, which are day 0, so the result is the time alone as a
    // fraction.
    return EncodeParts({.Hour = hour, .Minute = minute, .Second = second, .MilliSecond = milliSecond});
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int milliSecond)
{
    return EncodeParts({year, month, day, hour, minute, second, milliSecond});
}

std::optional<TDateTime> TryEncodeDateTime(const TDateTimeParts& parts)
{
    const auto [year, month, day, hour, minute, second, milliSecond] = parts;
    // DaysInAMonth gives 0 for a month outside 1 to 12, so every day fails there and a bad month
    // never reaches the calendar below.
    if (year < 1 || year > 9999 || day < 1 || day > DaysInAMonth(year, month) ||
        !IsValidTime(hour, minute, second, milliSecond))
        return std::nullopt;
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    // No zone is applied: the call only moves the count from 1970 to day 0. The time part is at
    // most 86,399,999 and fits an int.
    return UnixMilliSecondsToUtc(date.time_since_epoch().count() * MSecsPerDay +
                                 ((hour * 60 + minute) * 60 + second) * 1000 + milliSecond);
}

TDateTimeParts DecodeDateTime(TDateTime value)
{
    const std::int64_t day = DayNumber(value);
    // The day was rounded down, so this is never negative. For -1.25 the day is -1 and 21,600,000
    // remain, which is 06:00.
    const int time = int(DateTimeToMilliSeconds(value) - day * MSecsPerDay);
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day - UnixEpochDay))};
    return {.Year = int(date.year()),
            .Month = int(unsigned(date.month())),
            .Day = int(unsigned(date.day())),
            .Hour = time / 3'600'000,
            .Minute = time / 60'000 % 60,
            .Second = time / 1000 % 60,
            .MilliSecond = time % 1000};
}

TDateTime DateOf(TDateTime value)
{
    return TDateTime(double(DayNumber(value)));
}

TDateTime TimeOf(TDateTime value)
{
    return MilliSecondsToDateTime(DateTimeToMilliSeconds(value) - DayNumber(value) * MSecsPerDay);
}

// Adding 13 shifts by 6 for the Saturday and by 7 more to lift negative remainders: day 0 gives 7,
// day 1 gives 1 and day -1 gives 6.
int DayOfWeek(TDateTime value)
{
    // Day 0 is a Saturday.
    return int((DayNumber(value) % 7 + 13) % 7) + 1;
}

int DayOfTheYear(TDateTime value)
{
    return int(DayNumber(value) - DayNumber(EncodeDate(DecodeDateTime(value).Year, 1, 1))) + 1;
}

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month < 1 || month > 12 ? 0 : days[month - 1] + (month == 2 && IsLeapYear(year));
}

std::int64_t DateTimeToMilliSeconds(TDateTime value)
{
    // NaN counts as day 0, and values beyond the limit are cut to it, so the conversion to
    // integers below is always defined.
    const double days = std::isnan(value.Days) ? 0 : std::clamp(value.Days, -DayLimit, DayLimit);
    const double day = std::trunc(days);
    // The fraction is added forward even before day 0: -1.25 is -86,400,000 + 21,600,000 =
    // -64,800,000. Rounding absorbs the small error of a binary fraction.
    return std::int64_t(day) * MSecsPerDay + std::llround(std::abs(days - day) * MSecsPerDay);
}

TDateTime MilliSecondsToDateTime(std::int64_t milliSeconds)
{
    const std::int64_t day = FloorDivide(milliSeconds, MSecsPerDay);
    const double time = double(milliSeconds - day * MSecsPerDay) / MSecsPerDay;
    // The reverse of DateTimeToMilliSeconds: -64,800,000 has day -1 and time 0.25, which must be
    // written as -1.25 and not as -0.75.
    return TDateTime(day < 0 ? double(day) - time : double(day) + time);
}

TDateTime IncMilliSecond(TDateTime value, std::int64_t count)
{
    return Add(value, count, 1);
}

TDateTime IncSecond(TDateTime value, std::int64_t count)
{
    return Add(value, count, 1000);
}

TDateTime IncMinute(TDateTime value, std::int64_t count)
{
    return Add(value, count, 60'000);
}

TDateTime IncHour(TDateTime value, std::int64_t count)
{
    return Add(value, count, 3'600'000);
}

TDateTime IncDay(TDateTime value, std::int64_t count)
{
    return Add(value, count, MSecsPerDay);
}

TDateTime IncWeek(TDateTime value, std::int64_t count)
{
    return Add(value, count, 7 * MSecsPerDay);
}

TDateTime IncMonth(TDateTime value, std::int64_t count)
{
    return AddMonths(value, double(count));
}

TDateTime IncYear(TDateTime value, std::int64_t count)
{
    // The count becomes a double before it is multiplied, so a huge one ends at the clamp in
    // AddMonths and raises instead of overflowing.
    return AddMonths(value, double(count) * 12);
}

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b)
{
    // Subtracting Days would go wrong before day 0: from -1.25 to 0 is 18 hours, not 30.
    return std::abs(DateTimeToMilliSeconds(a) - DateTimeToMilliSeconds(b));
}

std::int64_t SecondsBetween(TDateTime a, TDateTime b)
{
    return MilliSecondsBetween(a, b) / 1000;
}

std::int64_t MinutesBetween(TDateTime a, TDateTime b)
{
    return MilliSecondsBetween(a, b) / 60'000;
}

std::int64_t HoursBetween(TDateTime a, TDateTime b)
{
    return MilliSecondsBetween(a, b) / 3'600'000;
}

std::int64_t DaysBetween(TDateTime a, TDateTime b)
{
    return MilliSecondsBetween(a, b) / MSecsPerDay;
}

TDateTime LocalToUtc(TDateTime local)
{
    return UnixMilliSecondsToUtc(LocalToUnixMilliSeconds(local));
}

TDateTime UtcToLocal(TDateTime utc)
{
    return UnixMilliSecondsToLocal(UtcToUnixMilliSeconds(utc));
}

TDateTime UnixMilliSecondsToLocal(std::int64_t milliSeconds)
{
    return UnixMilliSecondsToUtc(milliSeconds + ZoneOffset(milliSeconds));
}

TDateTime UnixMilliSecondsToUtc(std::int64_t milliSeconds)
{
    return MilliSecondsToDateTime(milliSeconds + UnixEpoch);
}

std::int64_t LocalToUnixMilliSeconds(TDateTime local)
{
    // Near a change of offset the earlier one holds, unless only the later one fits.
    const std::int64_t wall = UtcToUnixMilliSeconds(local);
    // The offsets a day to either side show whether the zone changes nearby. If they are equal, no
    // further lookup is needed.
    const std::int64_t earlier = ZoneOffset(wall - MSecsPerDay);
    const std::int64_t later = ZoneOffset(wall + MSecsPerDay);
    // An offset fits when the instant it leads to really has that offset.
    const auto fits = [&](std::int64_t offset) { return ZoneOffset(wall - offset) == offset; };
    // Say the clock jumps from 02:00 to 03:00 as the offset goes from 1 to 2 hours. 12:00 that day
    // fits only the later one. 02:30 fits neither, so the earlier gives 01:30 UTC, which reads as
    // 03:30. In a repeated hour both fit and the earlier wins.
    return wall - (earlier != later && !fits(earlier) && fits(later) ? later : earlier);
}

std::int64_t UtcToUnixMilliSeconds(TDateTime utc)
{
    return DateTimeToMilliSeconds(utc) - UnixEpoch;
}

} // namespace Quillax
