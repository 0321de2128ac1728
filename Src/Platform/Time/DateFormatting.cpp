// The functions of DateTime.h that write dates.

#include "Platform/Time/DateTime.h"

namespace Quillax {
namespace {

/// The length of the quoted literal at the start, with its quotes; 0 when there is none.
qsizetype QuotedLength(QStringView picture)
{
    if (picture.front() != u'"' && picture.front() != u'\'')
        return 0;
    const qsizetype close = picture.indexOf(picture.front(), 1);
    return close < 0 ? picture.size() : close + 1;
}

/// The length of the am/pm specifier at the start; 0 when there is none.
qsizetype HalfDayLength(QStringView picture)
{
    for (const QStringView specifier : {u"am/pm", u"a/p", u"ampm"})
        if (StartsText(specifier, picture))
            return specifier.size();
    return 0;
}

/// Whether an am/pm specifier comes before the next hour.
bool CountsToTwelve(QStringView rest)
{
    for (; !rest.isEmpty() && !StartsText(u"h", rest); rest = rest.sliced(std::max<qsizetype>(QuotedLength(rest), 1)))
        if (HalfDayLength(rest) > 0)
            return true;
    return false;
}

class TDateWriter {
public:
    TDateWriter(TDateTime value, const TFormatSettings& settings)
        : FValue(value), FParts(DecodeDateTime(value)), FSettings(settings)
    {}

    void Write(QStringView picture)
    {
        bool afterHour = false;
        while (!picture.isEmpty()) {
            const QChar c = picture.front();
            qsizetype length = 1;
            if (const qsizetype quoted = QuotedLength(picture)) {
                const QStringView literal = picture.first(length = quoted).sliced(1);
                Result += literal.endsWith(c) ? literal.chopped(1) : literal;
            } else if (const qsizetype halfDay = HalfDayLength(picture)) {
                WriteHalfDay(picture.first(length = halfDay));
            } else if (IsLetter(c)) {
                const char16_t letter = LowerCase(c.unicode());
                while (length < picture.size() && LowerCase(picture[length].unicode()) == letter)
                    ++length;
                const bool minutes = letter == u'm' && afterHour && length <= 2;
                WriteField(minutes ? u'n' : letter, picture.first(length), picture.sliced(length));
                afterHour = letter == u'h';
            } else {
                Result += c == u'/' ? FSettings.DateSeparator : c == u':' ? FSettings.TimeSeparator : c;
            }
            picture = picture.sliced(length);
        }
    }

    QString Result;

private:
    void WriteNumber(int number, qsizetype digits) { Result += QString::number(number).rightJustified(digits, u'0'); }

    void WriteHalfDay(QStringView specifier)
    {
        const bool morning = FParts.Hour < 12;
        if (!specifier.contains(u'/'))
            Result += morning ? FSettings.TimeAMString : FSettings.TimePMString;
        else
            Result += morning ? specifier.first(specifier.size() / 2) : specifier.last(specifier.size() / 2);
    }

    void WriteField(char16_t letter, QStringView run, QStringView rest)
    {
        const qsizetype count = run.size();
        const qsizetype digits = std::min<qsizetype>(count, 2);
        switch (letter) {
        case u'y':
            return count <= 2 ? WriteNumber(FParts.Year % 100, 2) : WriteNumber(FParts.Year, 4);
        case u'm':
            return WriteMonth(count);
        case u'd':
            return WriteDay(count);
        case u'h':
            return WriteNumber(CountsToTwelve(rest) ? (FParts.Hour + 11) % 12 + 1 : FParts.Hour, digits);
        case u'n':
            return WriteNumber(FParts.Minute, digits);
        case u's':
            return WriteNumber(FParts.Second, digits);
        case u'z':
            return WriteNumber(FParts.MilliSecond, std::min<qsizetype>(count, 3));
        case u't':
            return Write(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat);
        case u'c':
            return WriteGeneral();
        default:
            Result += run;
        }
    }

    void WriteMonth(qsizetype count)
    {
        if (count <= 2)
            WriteNumber(FParts.Month, count);
        else
            Result += (count == 3 ? FSettings.ShortMonthNames : FSettings.LongMonthNames).value(FParts.Month - 1);
    }

    void WriteDay(qsizetype count)
    {
        if (count <= 2)
            WriteNumber(FParts.Day, count);
        else if (count <= 4)
            Result += (count == 3 ? FSettings.ShortDayNames : FSettings.LongDayNames).value(DayOfWeek(FValue) - 1);
        else
            Write(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat);
    }

    void WriteGeneral()
    {
        Write(FSettings.ShortDateFormat);
        if (FParts.Hour != 0 || FParts.Minute != 0 || FParts.Second != 0 || FParts.MilliSecond != 0) {
            Result += u' ';
            Write(FSettings.LongTimeFormat);
        }
    }

    TDateTime FValue;
    TDateTimeParts FParts;
    const TFormatSettings& FSettings;
};

} // namespace

QString FormatDateTime(const TTextArg& picture, TDateTime value, const TFormatSettings& settings)
{
    TDateWriter writer(value, settings);
    writer.Write(picture.isEmpty() ? u"c" : picture.View());
    return std::move(writer.Result);
}

QString DateToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(u"c", value, settings);
}

QString DateTimeToIso8601(TDateTime value)
{
    return FormatDateTime(u"yyyy-mm-dd'T'hh:nn:ss.zzz", value, TFormatSettings::Invariant());
}

} // namespace Quillax
