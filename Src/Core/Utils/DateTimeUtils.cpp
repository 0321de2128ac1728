/*
 * Converts between dates and text. TryStrToDateExact cuts the format into tokens with
 * TokenizeFormat and feeds them in order to a TExactDateReader, which takes numbers from the text
 * through ReadDigitString and moves one shared position along. The first token that does not fit
 * ends the reading, and Result builds the date only when the whole text is used up. The ISO 8601
 * functions stand apart: one writes a stamp with its zone, the others find stamps by regular
 * expression.
 */
#include "Core/Utils/DateTimeUtils.h"

#include "Core/Utils/RegEx/RegEx.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

#include <algorithm>

namespace Quillax {
namespace {

bool IsFormatLetter(QChar c)
{
    return QStringView(u"Mdhnsy").contains(c);
}

/// Reads a text token by token of its format.
class TExactDateReader {
public:
    TExactDateReader(const QString& text, int pivotYear) : FText(text), FPivotYear(pivotYear) {}

    bool Read(const QString& token)
    {
        const int count = int(token.size());
        switch (token.front().unicode()) {
        case u'y':
            return ReadYear(count);
        case u'M':
            return ReadField(FMonth, count, 1, 12);
        case u'd':
            // The month limits the day only if it was read earlier. Without a year, the leap year
            // 2000 lets 29 February through, and Result checks the full date.
            return ReadField(FDay, count, 1, FMonth ? DaysInAMonth(FYear.value_or(2000), *FMonth) : 31);
        case u'h':
            return ReadField(FHour, count, 0, 23);
        case u'n':
            return ReadField(FMinute, count, 0, 59);
        case u's':
            return ReadField(FSecond, count, 0, 59);
        default:
            // The position moves on even when the literal differs, which does no harm as a false
            // result ends the reading.
            return QStringView(FText).mid(std::exchange(FPosition, FPosition + count) - 1).startsWith(token);
        }
    }

    std::optional<TDateTime> Result() const
    {
        // The position is 1-based, so it stands at size + 1 once all the text is read. Year, month
        // and day are required.
        if (FPosition != FText.size() + 1 || !FYear || !FMonth || !FDay)
            return std::nullopt;
        // A smaller unit counts only with the larger ones: minutes without an hour become 0, and
        // so do seconds without both.
        return TryEncodeDateTime({*FYear, *FMonth, *FDay, FHour.value_or(0), FHour ? FMinute.value_or(0) : 0,
                                  FHour && FMinute ? FSecond.value_or(0) : 0});
    }

private:
    bool ReadField(std::optional<int>& field, int count, int minimum, int maximum)
    {
        // The token length is the least number of digits: "d" takes one or two, "dd" needs two.
        return count <= 2 && (field = TDateTimeUtils::ReadDigitString(FText, FPosition, maximum, minimum, 2, count));
    }

    bool ReadYear(int count)
    {
        if (count == 3 || count > 5)
            return false;
        const int digits = std::min(count, 4);
        FYear = TDateTimeUtils::ReadDigitString(FText, FPosition, 9999, 0, digits, digits);
        if (FYear && digits <= 2) {
            const int thisYear = DecodeDateTime(Now()).Year;
            *FYear += thisYear - thisYear % (digits == 1 ? 10 : 100);
            // With 2024 as this year and a pivot of 50 the limit is 2074: "74" stays 2074, while
            // "75" becomes 2075 and then 1975. A pivot outside 0 to 99 is itself the limit.
            if (*FYear > FPivotYear + (FPivotYear >= 0 && FPivotYear <= 99 ? thisYear : 0))
                *FYear -= 100;
        }
        return FYear.has_value();
    }

    // Held by reference, so the text must outlive the reader.
    const QString& FText;
    int FPivotYear;
    int FPosition = 1;
    std::optional<int> FYear, FMonth, FDay, FHour, FMinute, FSecond;
};

int NumberIn(const TMatch& match, int group)
{
    return StrToInt(match.GroupValue(group));
}

/// The milliseconds that a decimal fraction of a second comes to.
int MilliSecondsIn(const TMatch& match, int group)
{
    // Pads or cuts to three digits: "5" gives 500 and "0071" gives 7.
    return StrToInt(match.GroupValue(group).leftJustified(3, u'0', true));
}

} // namespace

std::optional<TDateTime> TDateTimeUtils::TryStrToDateExact(const QString& text, const QString& format, int pivotYear)
{
    TExactDateReader reader(text, pivotYear);
    for (const QString& token : TokenizeFormat(format))
        if (!reader.Read(token))
            return std::nullopt;
    return reader.Result();
}

QStringList TDateTimeUtils::TokenizeFormat(const QString& format)
{
    QStringList tokens;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A token starts where the character changes and either side is a format letter: "yyyy-MM"
        // gives "yyyy", "-", "MM", while a literal such as ", " stays whole.
        if (i == 0 || (format[i] != format[i - 1] && (IsFormatLetter(format[i]) || IsFormatLetter(format[i - 1]))))
            tokens.append(QString());
        tokens.last() += format[i];
    }
    return tokens;
}

std::optional<int> TDateTimeUtils::ReadDigitString(const QString& text, int& position, int maximum, int minimum,
                                                   int longest, int shortest)
{
    const QStringView rest = QStringView(text).mid(std::max(position, 1) - 1);
    std::optional<int> candidate;
    int candidateLength = 0;
    for (int length = std::max(shortest, 1); length <= longest && length <= rest.size(); ++length) {
        const auto value = TryStrToInt(rest.first(length));
        if (!value || *value > maximum)
            break;
        // A value below the minimum does not end the search: for a day, "07" fails as 0 but
        // succeeds as 7. With a maximum of 29, "31" yields 3 and leaves the 1 unread.
        if (*value >= minimum) {
            candidate = value;
            candidateLength = length;
        }
    }
    // Adds 0 when nothing fitted, so a failed read leaves the position alone.
    position += candidateLength;
    return candidate;
}

QString TDateTimeUtils::DateToISO8601(TDateTime value, bool inputIsUtc)
{
    // Minutes by which local time is ahead of UTC: 120 is written "+02:00" and -210 "-03:30". A
    // local value with no offset also gets "Z".
    const std::int64_t offset =
        inputIsUtc ? 0 : (UtcToUnixMilliSeconds(value) - LocalToUnixMilliSeconds(value)) / 60'000;
    if (offset == 0)
        return DateTimeToIso8601(value) + u'Z';
    return DateTimeToIso8601(value) +
           Format("%s%.2d:%.2d", offset > 0 ? u'+' : u'-', std::abs(offset) / 60, std::abs(offset) % 60);
}

TDateTime TDateTimeUtils::UtcNow()
{
    return NowUtc();
}

TDateTime TDateTimeUtils::UtcToday()
{
    return DateOf(NowUtc());
}

TDateTime StrUTCDateToDateTime(const QString& text)
{
    const TMatch stamp = RegEx::Match(text, uR"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})\.(\d+)[+-]\d+:\d+)"_s);
    if (!stamp.Success)
        return {};
    return EncodeDateTime(NumberIn(stamp, 1), NumberIn(stamp, 2), NumberIn(stamp, 3), NumberIn(stamp, 4),
                          NumberIn(stamp, 5), NumberIn(stamp, 6), MilliSecondsIn(stamp, 7));
}

std::uint32_t StrUTCTimeToTime(const QString& text)
{
    const TMatch stamp = RegEx::Match(text, uR"((\d{2}):(\d{2}):(\d{2})\.(\d+))"_s);
    if (!stamp.Success)
        return 0;
    // 12:30:05.007 comes to 45,005 seconds, thus 45,005,007.
    return ((NumberIn(stamp, 1) * 60 + NumberIn(stamp, 2)) * 60 + NumberIn(stamp, 3)) * 1000 + MilliSecondsIn(stamp, 4);
}

} // namespace Quillax
