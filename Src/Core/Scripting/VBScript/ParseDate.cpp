#include "Core/Scripting/VBScript/Conversions.h"
#include "Core/Scripting/VBScript/Locale.h"

namespace Quillax::VBScript {
namespace {

/// The pieces of a written date, in whatever order they came.
struct TDateFields {
    std::vector<int> Numbers;
    std::vector<int> Clock;
    int NamedMonth = 0;
    std::optional<bool> Afternoon;
};

int MonthNamed(const QString& word)
{
    for (const TFormatSettings* settings : {&DateSettings(), &TFormatSettings::Invariant()})
        for (int month = 0; month < 12; ++month)
            if (MatchText(word, {settings->LongMonthNames[month], settings->ShortMonthNames[month]}))
                return month + 1;
    return 0;
}

bool AddNumbers(const QStringList& words, std::vector<int>& numbers)
{
    bool valid = true;
    for (qsizetype index = 0; valid && index < words.size(); ++index)
        numbers.push_back(words[index].toInt(&valid));
    return valid;
}

bool AddWord(QString word, TDateFields& fields)
{
    if (EndsText(u"am", word) || EndsText(u"pm", word)) {
        fields.Afternoon = EndsText(u"pm", word);
        word.chop(2);
        // A lone number before the mark is the hour.
        if (word.isEmpty() && fields.Clock.empty() && !fields.Numbers.empty()) {
            fields.Clock.push_back(fields.Numbers.back());
            fields.Numbers.pop_back();
        }
        return word.isEmpty() ? !fields.Clock.empty() : AddNumbers(word.split(u':'), fields.Clock);
    }
    if (word.contains(u':'))
        return fields.Clock.empty() && AddNumbers(word.split(u':'), fields.Clock);
    if (const int month = MonthNamed(word))
        return std::exchange(fields.NamedMonth, month) == 0;
    return AddNumbers({word}, fields.Numbers);
}

bool TakeClock(const TDateFields& fields, TDateTimeParts& parts)
{
    std::vector<int> clock = fields.Clock;
    if (clock.size() > 3)
        return false;
    clock.resize(3);
    parts.Hour = fields.Afternoon && clock[0] <= 12 ? clock[0] % 12 + 12 * *fields.Afternoon : clock[0];
    parts.Minute = clock[1];
    parts.Second = clock[2];
    return true;
}

bool TakeDate(const TDateFields& fields, bool dayFirst, TDateTimeParts& parts)
{
    std::vector<int> numbers = fields.Numbers;
    const std::size_t count = numbers.size() + (fields.NamedMonth != 0);
    if (count < 2 || count > 3)
        return count == 0 && !fields.Clock.empty();

    const bool yearFirst = numbers.front() > 31;
    if (yearFirst)
        std::ranges::rotate(numbers, numbers.begin() + 1);
    const bool hasYear = count == 3 || numbers.back() > 31;
    parts.Year = hasYear ? FullYear(numbers.back()) : DecodeDateTime(Now()).Year;
    numbers.resize(numbers.size() - hasYear);
    if (fields.NamedMonth != 0)
        numbers.insert(numbers.begin(), fields.NamedMonth);
    else if (numbers.size() == 2 && !yearFirst && (dayFirst ? numbers[1] <= 12 : numbers[0] > 12))
        std::swap(numbers[0], numbers[1]);
    parts.Month = numbers[0];
    parts.Day = numbers.size() > 1 ? numbers[1] : 1;
    return true;
}

} // namespace

int FullYear(int year)
{
    return year < 0 || year > 99 ? year : year + (year < 50 ? 2000 : 1900);
}

std::optional<TDateTime> ParseDate(const QString& text, TDateOrder order)
{
    const TFormatSettings& locale = DateSettings();
    QString spaced = text;
    for (const QChar separator : {QChar(u'/'), QChar(u'-'), QChar(u','), locale.DateSeparator})
        spaced.replace(separator, u' ');

    TDateFields fields;
    for (const QString& word : spaced.split(u' ', Qt::SkipEmptyParts))
        if (!AddWord(word, fields))
            return TryStrToDateTime(text, locale);

    const bool dayFirst = order == TDateOrder::Locale && StartsText(u"d", locale.ShortDateFormat);
    TDateTimeParts parts;
    return TakeDate(fields, dayFirst, parts) && TakeClock(fields, parts) ? TryEncodeDateTime(parts) : std::nullopt;
}

} // namespace Quillax::VBScript
