/*
 * Turns ISO 8601 text into a TDateTime and back. Read trims the text, has CutZone take the zone
 * off its end, splits what is left into date and time and checks the parts. The two public readers
 * then subtract the zone's offset, if there was one. The writers add the zone to the text that
 * WithoutZone gives. No state is kept between calls.
 */
#include "yaml/DateUtils.h"

#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

/// A date and time as written, and its zone's offset in minutes where it names one.
struct TTimestamp {
    TDateTime Value;
    std::optional<int> Offset;
};

int Field(const QString& text, qsizetype start, int fallback = 0)
{
    return StrToIntDef(text.mid(start, 2), fallback);
}

std::optional<int> CutZone(QString& text)
{
    // The search runs from the end, and a hyphen before index 10 belongs to the date: those of
    // "2024-01-15" stand at 4 and 7.
    for (qsizetype index = text.size() - 1; index >= 0; --index) {
        const QChar mark = text[index];
        if (mark != u'Z' && mark != u'+' && (mark != u'-' || index < 10))
            continue;
        const QString zone = text.mid(index + 1);
        text = TrimRight(text.left(index));
        const qsizetype colon = zone.indexOf(u':');
        // Both "+05:30" and "+0530" give 5 * 60 + 30 = 330; a bare "+05" gives 300, as the missing
        // minutes fall back to 0.
        const int minutes =
            colon < 0 ? Field(zone, 0) * 60 + Field(zone, 2) : Field(zone.left(colon), 0) * 60 + Field(zone, colon + 1);
        return mark == u'Z' ? 0 : mark == u'-' ? -minutes : minutes;
    }
    return std::nullopt;
}

void ReadTime(QString time, TDateTimeParts& parts)
{
    if (const qsizetype point = time.replace(u',', u'.').indexOf(u'.'); point >= 0) {
        // Padded or cut to three digits, so ".5" gives 500 and ".123456" gives 123.
        parts.MilliSecond = StrToIntDef(time.mid(point + 1).leftJustified(3, u'0', true), 0);
        time.truncate(point);
    }
    // Hours, minutes and seconds start 3 characters apart in "10:15:30" and 2 apart in "101530"; a
    // minute or second that the text is too short for is 0.
    const qsizetype stride = time.contains(u':') ? 3 : 2;
    const auto field = [&](int index) { return time.size() >= index * stride + 2 ? Field(time, index * stride) : 0; };
    parts.Hour = Field(time, 0);
    parts.Minute = field(1);
    parts.Second = field(2);
}

bool IsInRange(const TDateTimeParts& parts)
{
    const auto within = [](int value, int least, int most) { return value >= least && value <= most; };
    return parts.Year > 0 && within(parts.Month, 1, 12) && within(parts.Day, 1, 31) && within(parts.Hour, 0, 23) &&
           within(parts.Minute, 0, 59) && within(parts.Second, 0, 59) && within(parts.MilliSecond, 0, 999);
}

TTimestamp Read(const QString& whole)
{
    QString text = Trim(whole);
    const std::optional<int> offset = CutZone(text);
    qsizetype split = text.indexOf(u'T', 0, Qt::CaseInsensitive);
    if (split < 0)
        split = text.indexOf(u' ');
    const QString date = text.left(split);
    const bool hasHyphens = date.contains(u'-');
    if (!hasHyphens && date.size() != 8)
        throw Exception("Invalid ISO 8601 date format: " + whole);

    // The month starts at 5 and the day at 8 in "2024-01-15", but at 4 and 6 in "20240115". In
    // "2024-01" the day falls back to 1.
    TDateTimeParts parts{StrToIntDef(date.left(4), 0), Field(date, 4 + hasHyphens, 1),
                         Field(date, 6 + 2 * hasHyphens, 1)};
    ReadTime(split < 0 ? QString() : text.mid(split + 1), parts);
    if (!IsInRange(parts))
        throw Exception("Invalid date/time values in ISO 8601 string: " + whole);
    const auto value = TryEncodeDateTime(parts);
    if (!value)
        throw Exception(
            Format("Error creating datetime from ISO 8601 string \"%s\": %s", whole, LibraryErrors::DateEncode));
    return {*value, offset};
}

QString WithoutZone(TDateTime value)
{
    const QString text = DateTimeToIso8601(value);
    return text.endsWith(u".000") ? text.chopped(4) : text;
}

} // namespace

TDateTime TYAMLDateUtils::ISO8601StrToLocalDateTime(const QString& text)
{
    if (text.isEmpty())
        return {};
    const TTimestamp read = Read(text);
    return read.Offset ? UtcToLocal(IncMinute(read.Value, -*read.Offset)) : read.Value;
}

TDateTime TYAMLDateUtils::ISO8601StrToUTCDateTime(const QString& text)
{
    if (text.isEmpty())
        return {};
    const TTimestamp read = Read(text);
    return read.Offset ? IncMinute(read.Value, -*read.Offset) : LocalToUtc(read.Value);
}

QString TYAMLDateUtils::LocalDateToISO8601Str(TDateTime value)
{
    if (value.IsZero())
        return {};
    // Taking the Unix time and the 1970 base from the wall-clock time leaves the zone's offset:
    // 19800000 ms / 60000 = 330 minutes, written "+05:30".
    const std::int64_t offset = (DateTimeToMilliSeconds(value) - LocalToUnixMilliSeconds(value) -
                                 DateTimeToMilliSeconds(EncodeDate(1970, 1, 1))) /
                                60000;
    const QString zone = Format("%s%.2d:%.2d", offset < 0 ? "-" : "+", std::abs(offset) / 60, std::abs(offset) % 60);
    return offset == 0 ? WithoutZone(value) : WithoutZone(value) + zone;
}

QString TYAMLDateUtils::UTCDateToISO8601Str(TDateTime value)
{
    return value.IsZero() ? QString() : WithoutZone(value) + 'Z';
}

} // namespace Quillax
