// The functions of DateTime.h that read dates.

#include "Platform/Time/DateTime.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"

#include <algorithm>

namespace Quillax {
namespace {

// Digits counts leading zeros too, so "05" is 5 with two digits and "0024" stays distinct from
// "24".
struct TNumber {
    int Value = 0;
    /// 0 when there is no number.
    int Digits = 0;
};

/// A year of two digits lies within fifty years of now.
int FullYear(TNumber year)
{
    if (year.Digits > 2)
        return year.Value;
    // With now in 2030 the window starts at 1980: 24 gives (24 - 80 + 100) % 100 = 44 and so 2024,
    // while 79 gives 99 and so 2079.
    const int first = DecodeDateTime(Now()).Year - 50;
    return first + (year.Value - first % 100 + 100) % 100;
}

/// What follows the last field of a date picture: some locales end a date with a point or a word.
QString TrailingLiteral(const QString& picture)
{
    const auto last = std::find_if(picture.rbegin(), picture.rend(), IsLetter);
    return picture.last(last - picture.rbegin()).remove(u'\'').trimmed();
}

// Each step cuts what it understood off the front of FText and returns false when a needed part is
// missing. A failed step may already have used up text or set fields, so another attempt needs a
// new reader. The text and the settings are not copied and must outlive it.
class TDateReader {
public:
    TDateReader(QStringView text, const TFormatSettings& settings) : FText(TrimView(text)), FSettings(settings) {}

    std::optional<TDateTime> Date() { return Finish(ReadDate()); }
    std::optional<TDateTime> Time() { return Finish(ReadTime()); }

    std::optional<TDateTime> DateAndTime()
    {
        if (!ReadDate())
            return std::nullopt;
        if (FText.isEmpty())
            return Finish(true);
        // The T lets ReadTime accept an hour alone, or digits without separators.
        const bool iso = Take(u"T");
        Take(u",");
        return Finish(ReadTime(iso) && ReadZone());
    }

private:
    std::optional<TDateTime> Finish(bool read) const
    {
        // Text left over fails the whole read. ReadDate checks no ranges, so a date such as 31
        // February is turned down only here.
        const auto value = read && FText.isEmpty() ? TryEncodeDateTime(FParts) : std::nullopt;
        // "10:00+02:00" holds 120 minutes, which come off to give 08:00 UTC before the change to
        // local time. Only the presence of a zone is tested, so Z with its 0 is converted too.
        return value && FZoneMinutes ? UtcToLocal(IncMinute(*value, -*FZoneMinutes)) : value;
    }

    /// Skips the blanks before the word too, but only when it is there.
    bool Take(const TTextArg& word)
    {
        const QStringView rest = FText.trimmed();
        // An empty word must not match, or a locale without an AM text would turn every time into
        // a morning one.
        const bool found = !word.isEmpty() && StartsText(word, rest);
        if (found)
            FText = rest.sliced(word.size());
        return found;
    }

    bool TakeDateSeparator()
    {
        return Take(u"-") || Take(u"/") || Take(u".") || Take(QStringView(&FSettings.DateSeparator, 1));
    }

    bool TakeTimeSeparator() { return Take(u":") || Take(QStringView(&FSettings.TimeSeparator, 1)); }

    qsizetype DigitsAhead() const { return std::ranges::find_if_not(FText, IsDigit) - FText.begin(); }

    TNumber ReadNumber(int maxDigits)
    {
        FText = FText.trimmed();
        TNumber number;
        for (; number.Digits < maxDigits && DigitsAhead() > 0; ++number.Digits, FText = FText.sliced(1))
            number.Value = number.Value * 10 + FText.front().digitValue();
        return number;
    }

    bool Read(int& field, int maxDigits)
    {
        const TNumber number = ReadNumber(maxDigits);
        field = number.Value;
        return number.Digits > 0;
    }

    bool ReadDate()
    {
        // Eight digits count as a date only before a T. Without it they fail below, where a number
        // may have four digits at most.
        if (DigitsAhead() == 8 && FText.sliced(8).startsWith(u'T'))
            return Read(FParts.Year, 4) && Read(FParts.Month, 2) && Read(FParts.Day, 2);

        TNumber numbers[3];
        for (int i = 0; i < 3; ++i)
            if ((i > 0 && !TakeDateSeparator()) || (numbers[i] = ReadNumber(4)).Digits == 0 || DigitsAhead() > 0)
                return false;
        Take(TrailingLiteral(FSettings.ShortDateFormat));

        const auto position = [&](QStringView letter) { return FindText(FSettings.ShortDateFormat, letter); };
        // A first number of three or more digits is a year whatever the locale says, and month and
        // day then follow in that order. Otherwise the picture decides: "05/06/24" is 5 June under
        // dd/mm/yyyy and 6 May under mm/dd/yyyy.
        const bool yearFirst = numbers[0].Digits > 2 || position(u"y") < std::min(position(u"m"), position(u"d"));
        const bool dayFirst = !yearFirst && position(u"d") < position(u"m");
        FParts.Year = FullYear(numbers[yearFirst ? 0 : 2]);
        FParts.Month = numbers[yearFirst || dayFirst ? 1 : 0].Value;
        FParts.Day = numbers[yearFirst ? 2 : dayFirst ? 0 : 1].Value;
        return true;
    }

    bool ReadTime(bool iso = false)
    {
        // After a T, "103015" is cut into 10, 30 and 15 by the digits still ahead, where other
        // times need a separator.
        const bool compact = iso && (DigitsAhead() == 4 || DigitsAhead() == 6);
        const auto more = [&] { return compact ? DigitsAhead() > 0 : TakeTimeSeparator(); };
        if (!Read(FParts.Hour, 2))
            return false;
        const bool hasMinutes = more();
        if (hasMinutes && !(Read(FParts.Minute, 2) && (!more() || ReadSeconds())))
            return false;

        const bool morning = Take(FSettings.TimeAMString) || Take(u"AM");
        // Without AM or PM a lone number is no time, unless it followed a T: "10" fails, "10 AM"
        // and "10:30" pass.
        if (!morning && !Take(FSettings.TimePMString) && !Take(u"PM"))
            return hasMinutes || iso;
        if (FParts.Hour > 12)
            return false;
        // The remainder turns 12 AM into 0 and 12 PM into 12, while 1 PM becomes 13.
        FParts.Hour = FParts.Hour % 12 + (morning ? 0 : 12);
        return true;
    }

    bool ReadSeconds()
    {
        if (!Read(FParts.Second, 2))
            return false;
        if (!Take(u".") && !Take(u","))
            return true;
        const TNumber fraction = ReadNumber(3);
        // The digits are decimal places, so ".5" is 500 and ".25" is 250. Those after the third
        // are dropped without rounding.
        FParts.MilliSecond = fraction.Value * (fraction.Digits == 1 ? 100 : fraction.Digits == 2 ? 10 : 1);
        FText = FText.sliced(DigitsAhead());
        return fraction.Digits > 0;
    }

    bool ReadZone()
    {
        if (Take(u"Z")) {
            FZoneMinutes = 0;
            return true;
        }
        const int sign = Take(u"+") ? 1 : Take(u"-") ? -1 : 0;
        if (sign == 0)
            return true;
        int hours = 0;
        int minutes = 0;
        // Minutes may follow a colon or come directly, so "+05", "+0530" and "+05:30" all pass,
        // but a colon with nothing after it fails.
        if (!Read(hours, 2) || ((Take(u":") || DigitsAhead() > 0) && !Read(minutes, 2)))
            return false;
        FZoneMinutes = sign * (hours * 60 + minutes);
        return hours < 24 && minutes < 60;
    }

    QStringView FText;
    const TFormatSettings& FSettings;
    // The defaults are day 0 at midnight, so a time read alone becomes a bare fraction: "06:00"
    // gives 0.25.
    TDateTimeParts FParts;
    std::optional<int> FZoneMinutes;
};

TDateTime OrRaise(const std::optional<TDateTime>& value, const char* message, const TTextArg& text)
{
    if (!value)
        throw EConvertError(Format(message, text.View()));
    return *value;
}

} // namespace

std::optional<TDateTime> TryStrToDateTime(const TTextArg& text, const TFormatSettings& settings)
{
    const auto value = TDateReader(text.View(), settings).DateAndTime();
    // The second attempt starts again from the whole text with a new reader.
    return value ? value : TryStrToTime(text, settings);
}

std::optional<TDateTime> TryStrToDate(const TTextArg& text, const TFormatSettings& settings)
{
    return TDateReader(text.View(), settings).Date();
}

std::optional<TDateTime> TryStrToTime(const TTextArg& text, const TFormatSettings& settings)
{
    return TDateReader(text.View(), settings).Time();
}

TDateTime StrToDateTime(const TTextArg& text, const TFormatSettings& settings)
{
    return OrRaise(TryStrToDateTime(text, settings), LibraryErrors::InvalidDateTime, text);
}

TDateTime StrToDate(const TTextArg& text, const TFormatSettings& settings)
{
    return OrRaise(TryStrToDate(text, settings), LibraryErrors::InvalidDate, text);
}

TDateTime StrToTime(const TTextArg& text, const TFormatSettings& settings)
{
    return OrRaise(TryStrToTime(text, settings), LibraryErrors::InvalidTime, text);
}

} // namespace Quillax
