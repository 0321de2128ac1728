// When an entry of a comparison was changed, in milliseconds since 1970, and as precisely as a listing can show it.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

#include "Platform/Time/DateTime.h"

namespace Quillax {

std::int64_t FileTimeMilliSeconds(TFileTime time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::optional<std::int64_t> ListedTime(const TFtpListItem& item)
{
    if (!item.Modified)
        return std::nullopt;
    return FileTimeMilliSeconds(DateTimeToFileTime(item.ModifiedIsUtc ? UtcToLocal(*item.Modified) : *item.Modified));
}

std::int64_t CutToPrecision(std::int64_t milliSeconds, TFtpTimePrecision precision)
{
    const auto floorTo = [milliSeconds](std::int64_t unit) {
        return milliSeconds - ((milliSeconds % unit) + unit) % unit;
    };
    switch (precision) {
    case TFtpTimePrecision::Seconds:
        return floorTo(1000);
    case TFtpTimePrecision::Minutes:
        return floorTo(60'000);
    case TFtpTimePrecision::Days: {
        // A day of the wall clock, which is what such a listing shows.
        const TDateTime local = FileTimeToDateTime(TFileTime(std::chrono::milliseconds(milliSeconds)));
        return FileTimeMilliSeconds(DateTimeToFileTime(DateOf(local)));
    }
    }
    return milliSeconds;
}
} // namespace Quillax
