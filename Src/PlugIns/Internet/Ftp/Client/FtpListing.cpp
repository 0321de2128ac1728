/*
 * Turns the lines of a directory listing into items, one line per `Add`. The format given at
 * construction decides the path: MLSD lines go to one parser, while all others are tried as Unix
 * and then as DOS. The parsers keep no state between lines; the reader holds the growing listing,
 * its format and the `now` that year-less dates are measured against. Entries for the folder
 * itself and its parent are dropped after parsing, and a line that no parser accepts raises
 * `EFtpError`, which ends the listing.
 */
#include "PlugIns/Internet/Ftp/Client/FtpListing.h"

#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Ftp/Client/FtpReply.h"

#include <QRegularExpression>

namespace Quillax {

namespace {

/// A line of a listing as an error shows it.
QString LineText(const QByteArray& line)
{
    return ShownEscaped(QString::fromUtf8(line));
}

bool IsSelfOrParent(const QByteArray& name)
{
    return name == "." || name == "..";
}

/// "20251228120000" or "20251228120000.123".
std::optional<TDateTime> ParseMlsdTime(const QByteArray& value)
{
    static const QRegularExpression pattern(R"(^(\d{4})(\d\d)(\d\d)(\d\d)(\d\d)(\d\d)(?:\.(\d{1,3}))?$)");
    const auto match = pattern.match(QString::fromLatin1(value));
    if (!match.hasMatch())
        return {};
    const auto at = [&](int group) { return match.captured(group).toInt(); };
    // The digits are a decimal fraction, so they are padded on the right: ".5" becomes "500",
    // which is 500 ms, and ".12" becomes 120 ms.
    const int milliSeconds = match.captured(7).isEmpty() ? 0 : match.captured(7).leftJustified(3, u'0').toInt();
    return TryEncodeDateTime({at(1), at(2), at(3), at(4), at(5), at(6), milliSeconds});
}

TFtpListItem ParseMlsdLine(const QByteArray& line)
{
    // The first space ends the facts, and all that follows is the name, further spaces and
    // semicolons included: "type=file;size=12; a b.txt" gives "a b.txt". At least one "=" must
    // come before that space, or the line is refused.
    const qsizetype space = line.indexOf(' ');
    if (space < 0 || !line.left(space).contains('='))
        throw EFtpError("Unrecognised MLSD line: " + LineText(line));
    TFtpListItem item;
    item.Name = TFtpPath(line.mid(space + 1));
    item.ModifiedIsUtc = true;
    QByteArray type;
    for (const QByteArray& fact : line.left(space).split(';')) {
        // Only the first "=" splits a fact, so "type=OS.unix=slink:/x" keeps "OS.unix=slink:/x" as
        // its value for the link test below. The empty piece after a closing semicolon has no "="
        // and is skipped.
        const qsizetype equals = fact.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = fact.left(equals).toLower();
        const QByteArray value = fact.mid(equals + 1);
        if (key == "type")
            type = value.toLower();
        else if (key == "size" || key == "sizd")
            item.Size = value.toLongLong();
        else if (key == "modify")
            item.Modified = ParseMlsdTime(value);
    }
    if (type == "file")
        item.Kind = TFtpItemKind::File;
    else if (type == "dir" || type == "cdir" || type == "pdir")
        item.Kind = TFtpItemKind::Directory;
    else if (type.startsWith("os.unix=slink") || type.startsWith("os.unix=symlink"))
        item.Kind = TFtpItemKind::Link;
    else
        item.Kind = TFtpItemKind::Other;
    // The server may name these two entries by a full path. Renaming them to "." lets the reader's
    // check for the folder itself or its parent drop them.
    if (type == "cdir" || type == "pdir")
        item.Name = TFtpPath(QByteArray("."));
    return item;
}

// 1 to 12, or 0 for an unknown name, since `indexOf` then gives -1.
int MonthOf(const QString& name)
{
    static const QStringList months{"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    return int(months.indexOf(name.toLower())) + 1;
}

/// A year-less Unix time lies within the last twelve months: one that would be more than a day ahead of now is of
/// the year before.
std::optional<TDateTime> UnixTime(int month, int day, const QString& timeOrYear, TDateTime now,
                                  TFtpTimePrecision& precision)
{
    if (timeOrYear.contains(u':')) {
        precision = TFtpTimePrecision::Minutes;
        const int hour = timeOrYear.section(u':', 0, 0).toInt();
        const int minute = timeOrYear.section(u':', 1, 1).toInt();
        const int year = DecodeDateTime(now).Year;
        auto time = TryEncodeDateTime({year, month, day, hour, minute, 0, 0});
        // With `now` at 2 January 2026, "Dec 28 10:00" first becomes 28 December 2026 and is then
        // moved to 2025. The day of tolerance keeps a server whose local time runs ahead of `now`
        // in the current year.
        if (time && time->Days > now.Days + 1)
            time = TryEncodeDateTime({year - 1, month, day, hour, minute, 0, 0});
        return time;
    }
    precision = TFtpTimePrecision::Days;
    return TryEncodeDateTime({timeOrYear.toInt(), month, day, 0, 0, 0, 0});
}

// An empty result means that the line is not in this form, and the caller goes on to the DOS
// parser. A date that matches the pattern but does not exist leaves only `Modified` empty; the
// item still counts.
std::optional<TFtpListItem> ParseUnixLine(const QByteArray& line, TDateTime now)
{
    // Type and mode, links, owner, an optional group, size, month, day, time or year, one blank, then the name.
    static const QRegularExpression pattern(
        R"(^([-dlbcpsD])[-rwxsStTlL?]{9}[+.@]?\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{1,2}:\d\d|\d{4}) )");
    const QString text = QString::fromLatin1(line); // one character a byte, so that offsets are byte offsets
    const auto match = pattern.match(text);
    if (!match.hasMatch() || MonthOf(match.captured(3)) == 0)
        return {};
    TFtpListItem item;
    const QChar type = match.captured(1)[0];
    item.Kind = type == u'-'   ? TFtpItemKind::File
                : type == u'd' ? TFtpItemKind::Directory
                : type == u'l' ? TFtpItemKind::Link
                               : TFtpItemKind::Other;
    item.Size = match.captured(2).toLongLong();
    item.Modified =
        UnixTime(MonthOf(match.captured(3)), match.captured(4).toInt(), match.captured(5), now, item.Precision);
    // Cut from the raw bytes, not from the Latin-1 text, so the name can go back to the server
    // unchanged. The pattern ends in exactly one blank, so any further leading blanks belong to
    // the name.
    QByteArray name = line.mid(match.capturedEnd(0));
    if (item.Kind == TFtpItemKind::Link) {
        const qsizetype arrow = name.indexOf(" -> ");
        if (arrow >= 0) {
            // The target must be copied before `truncate` cuts it off. Only links are split, so a
            // plain file with " -> " in its name keeps it whole.
            item.LinkTarget = name.mid(arrow + 4);
            name.truncate(arrow);
        }
    }
    item.Name = TFtpPath(name);
    return item;
}

// The month comes first: "12-28-25  10:15PM  <DIR>  docs" is a folder dated 28 December 2025,
// 22:15.
std::optional<TFtpListItem> ParseDosLine(const QByteArray& line)
{
    static const QRegularExpression pattern(
        R"(^(\d\d)-(\d\d)-(\d\d|\d{4})\s+(\d{1,2}):(\d\d)\s*([AaPp][Mm])?\s+(<DIR>|\d+)\s+)");
    const QString text = QString::fromLatin1(line);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    TFtpListItem item;
    int year = match.captured(3).toInt();
    // Two digits from 00 to 69 mean 2000 to 2069, and 70 to 99 mean 1970 to 1999.
    if (match.captured(3).size() == 2)
        year += year < 70 ? 2000 : 1900;
    // 12AM becomes 0 and 12PM stays 12; without AM or PM the hour is taken as it stands, on a
    // 24-hour clock.
    int hour = match.captured(4).toInt();
    const QString half = match.captured(6).toUpper();
    if (half == "PM" && hour < 12)
        hour += 12;
    else if (half == "AM" && hour == 12)
        hour = 0;
    item.Modified = TryEncodeDateTime(
        {year, match.captured(1).toInt(), match.captured(2).toInt(), hour, match.captured(5).toInt(), 0, 0});
    item.Precision = TFtpTimePrecision::Minutes;
    if (match.captured(7) == "<DIR>")
        item.Kind = TFtpItemKind::Directory;
    else
        item.Size = match.captured(7).toLongLong();
    item.Name = TFtpPath(line.mid(match.capturedEnd(0)));
    return item;
}

bool IsTotalLine(const QByteArray& line)
{
    static const QRegularExpression pattern(R"(^total\s+\d+\s*$)", QRegularExpression::CaseInsensitiveOption);
    return pattern.match(QString::fromLatin1(line)).hasMatch();
}

} // namespace

TFtpListingReader::TFtpListingReader(TFtpListingFormat format, TDateTime now)
    : FMlsd(format == TFtpListingFormat::Mlsd), FNow(now)
{
    // Set ahead of any line, so that an empty listing has a format too. For lines that are not
    // MLSD it is provisional until the first recognised one.
    FListing.Format = FMlsd ? TFtpListingFormat::Mlsd : TFtpListingFormat::Unix;
}

void TFtpListingReader::Add(const QByteArray& line)
{
    if (line.trimmed().isEmpty())
        return;
    if (FMlsd) {
        TFtpListItem item = ParseMlsdLine(line);
        if (!IsSelfOrParent(item.Name.Bytes))
            FListing.Items.push_back(std::move(item));
        return;
    }
    if (IsTotalLine(line))
        return;
    std::optional<TFtpListItem> item = ParseUnixLine(line, FNow);
    TFtpListingFormat format = TFtpListingFormat::Unix;
    if (!item) {
        item = ParseDosLine(line);
        format = TFtpListingFormat::Dos;
    }
    if (!item)
        throw EFtpError("Unrecognised directory listing line: " + LineText(line));
    // The first recognised line settles the listing's format, even if it is a "." entry that is
    // then dropped. Later lines are still tried both ways and do not change it.
    if (!FFormatKnown)
        FListing.Format = format;
    FFormatKnown = true;
    if (!IsSelfOrParent(item->Name.Bytes))
        FListing.Items.push_back(std::move(*item));
}

TFtpListing ParseMlsdListing(const std::vector<QByteArray>& lines)
{
    // No `now` is needed, as MLSD times carry their year.
    TFtpListingReader reader(TFtpListingFormat::Mlsd, {});
    for (const QByteArray& line : lines)
        reader.Add(line);
    return reader.Take();
}

TFtpListing ParseListListing(const std::vector<QByteArray>& lines, TDateTime now)
{
    // Unix here only means "not MLSD": DOS lines are recognised as well and change the resulting
    // format.
    TFtpListingReader reader(TFtpListingFormat::Unix, now);
    for (const QByteArray& line : lines)
        reader.Add(line);
    return reader.Take();
}

} // namespace Quillax
