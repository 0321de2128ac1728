#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Time/DateTime.h"

namespace Quillax {

QUILLAX_ENUM(TJQTimeUnit, tuDay, tuHour, tuMinute, tuSecond, tuMillisecond);

/// Indexed by `TJQTimeUnit`.
inline constexpr const char* TJQTimeUnitNaturalLanguage[] = {"day", "hour", "minute", "second", "millisecond"};
inline constexpr const char* TJQTimeUnitNaturalLanguagePlural[] = {"days", "hours", "minutes", "seconds",
                                                                   "milliseconds"};
inline constexpr double TJQTimeUnitToSeconds[] = {86400, 3600, 60, 1, 0.001};

struct TDateTimeUtils {
    /// Reads by a format of d dd, M MM, y yy yyyy, h hh, n nn, s ss and literals, in exactly that case. A short year
    /// lies in this decade or century, but 100 years earlier when it is beyond `pivotYear`, which counts from this year
    /// when it is 0 to 99.
    static std::optional<TDateTime> TryStrToDateExact(const QString& text, const QString& format, int pivotYear = 50);
    /// The runs of one format letter, and the literals between them.
    static QStringList TokenizeFormat(const QString& format);
    /// Reads the longest number in the range at the 1-based position, and moves past it.
    static std::optional<int> ReadDigitString(const QString& text, int& position, int maximum, int minimum, int longest,
                                              int shortest);
    /// The value as it stands, to the millisecond, then "Z" or the local zone's offset on that date.
    static QString DateToISO8601(TDateTime value, bool inputIsUtc = true);
    static TDateTime UtcNow();
    static TDateTime UtcToday();
};

/// The first stamp such as 2024-07-01T12:30:05.007+02:00 in the text, its offset not applied; 0 when there is none.
TDateTime StrUTCDateToDateTime(const QString& text);
/// The first stamp such as 12:30:05.007 in the text, in milliseconds; 0 when there is none.
std::uint32_t StrUTCTimeToTime(const QString& text);

} // namespace Quillax
