/*
 * Builds the settings by which dates and times are written and read, with names and pictures taken
 * from QLocale. The current ones come from the first of three environment variables that is not
 * empty, looked up as a locale name; an empty name or the C locale yields a copy of the invariant
 * settings. Both shared objects are made on first use and stay as they are, so a later change of
 * the environment has no effect.
 */
#include "Platform/Time/DateTime.h"

#include <QLocale>

#include <algorithm>

namespace Quillax {
namespace {

void TakeNames(TFormatSettings& settings, const QLocale& locale)
{
    settings.TimeAMString = locale.amText();
    settings.TimePMString = locale.pmText();
    for (int month = 1; month <= 12; ++month) {
        settings.ShortMonthNames.append(locale.monthName(month, QLocale::ShortFormat));
        settings.LongMonthNames.append(locale.monthName(month, QLocale::LongFormat));
    }
    // Qt numbers the days from Monday as 1 to Sunday as 7, so 7 goes first to put Sunday at index
    // 0.
    for (const int day : {7, 1, 2, 3, 4, 5, 6}) {
        settings.ShortDayNames.append(locale.dayName(day, QLocale::ShortFormat));
        settings.LongDayNames.append(locale.dayName(day, QLocale::LongFormat));
    }
}

QChar FirstSeparator(const QString& picture, QChar fallback)
{
    const auto found = std::ranges::find_if(picture, [](QChar c) { return QStringView(u"/-.:").contains(c); });
    return found == picture.end() ? fallback : *found;
}

/// Qt's date pictures read as ours do, but a year of two digits would not come back from text as it went in.
QString WithFullYear(QString picture)
{
    // The test comes first because replacing "yy" inside "yyyy" would double it.
    return picture.contains(u"yyyy") ? picture : picture.replace(u"yy"_s, u"yyyy"_s);
}

} // namespace

const TFormatSettings& TFormatSettings::Current()
{
    // Initialised once even when threads race for it, and never deleted, so it can still be used
    // while other statics are destroyed.
    static const auto* settings = [] {
        QString name;
        for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
            if (name.isEmpty())
                name = qEnvironmentVariable(variable);
        return new TFormatSettings(ForLocale(name));
    }();
    return *settings;
}

const TFormatSettings& TFormatSettings::Invariant()
{
    static const auto* settings = [] {
        auto* made = new TFormatSettings{.DateSeparator = u'/',
                                         .TimeSeparator = u':',
                                         .ShortDateFormat = "yyyy-mm-dd",
                                         .LongDateFormat = "dddd, d mmmm yyyy",
                                         .ShortTimeFormat = "hh:nn",
                                         .LongTimeFormat = "hh:nn:ss"};
        TakeNames(*made, QLocale::c());
        return made;
    }();
    return *settings;
}

TFormatSettings TFormatSettings::ForLocale(const QString& name)
{
    // Cuts the encoding and the modifier off, so "de_DE.UTF-8@euro" becomes "de_DE".
    const QLocale locale(name.section(u'.', 0, 0).section(u'@', 0, 0));
    if (locale.language() == QLocale::C || name.isEmpty())
        return Invariant();

    TFormatSettings settings;
    TakeNames(settings, locale);
    settings.ShortDateFormat = WithFullYear(locale.dateFormat(QLocale::ShortFormat));
    settings.LongDateFormat = locale.dateFormat(QLocale::LongFormat);
    settings.DateSeparator = FirstSeparator(settings.ShortDateFormat, u'/');

    const QString time = locale.timeFormat(QLocale::ShortFormat);
    // Only the width of the hour and the half-day mark are taken from Qt's picture: "h:mm ap"
    // becomes "h:nn ampm".
    const QString hour = ContainsText(time, u"hh") ? u"hh"_s : u"h"_s;
    const QString half = ContainsText(time, u"ap") ? u" ampm"_s : QString();
    // Always a colon: with a point, "1.2.3" could be a date as well as a time.
    settings.TimeSeparator = u':';
    settings.ShortTimeFormat = hour + u":nn"_s + half;
    settings.LongTimeFormat = hour + u":nn:ss"_s + half;
    return settings;
}

} // namespace Quillax
