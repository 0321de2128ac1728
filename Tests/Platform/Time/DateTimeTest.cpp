/*
 * Checks the date type's arithmetic, its formatting and parsing, and its conversion between local
 * time and UTC. Most checks turn a result into ISO text and compare that, so a wrong value shows
 * as a readable date. Tests whose outcome depends on the time zone hold a zone object for their
 * whole length.
 */
#include "Platform/Time/DateTime.h"

#include "Support/Test.h"
#include "Support/TimeZone.h"

namespace Quillax::Test {
namespace {

// A Thursday with one-digit parts and an hour past noon, so that padding and the 12-hour clock
// both show.
const TDateTime Sample = EncodeDateTime(2021, 3, 4, 17, 6, 7, 8);

// An empty value gets a text of its own, so a failed parse fails the comparison and is not
// dereferenced.
QString Iso(std::optional<TDateTime> value)
{
    return value ? DateTimeToIso8601(*value) : "(none)";
}

} // namespace

TEST(DateTime, CountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(EncodeDateTime(1970, 1, 1, 12, 0, 0).Days, 25569.5);
    EXPECT_EQ(EncodeDate(100, 1, 1), MinDateTime);
    // Before day 0 the whole part counts days back, but the fraction still counts forward from
    // midnight: -1.25 is one day before 30 December, at 06:00. That is why 24 hours before 0.25 is
    // -1.25 and not -0.75.
    EXPECT_EQ(Iso(TDateTime(-1.25)), "1899-12-29T06:00:00.000");
    EXPECT_EQ(IncHour(TDateTime(0.25), -24).Days, -1.25);
    // About 9 microseconds short of day 2, which rounds up and must carry into the date.
    EXPECT_EQ(Iso(TDateTime(1.9999999999)), "1900-01-01T00:00:00.000");
    EXPECT_EQ(Iso(IncMonth(EncodeDate(2024, 3, 31), -1)), "2024-02-29T00:00:00.000");
    EXPECT_EQ(SecondsBetween(IncMinute(Sample), Sample), 60);
    EXPECT_EQ(RaisedBy([] { EncodeDate(1900, 2, 29); }), "Invalid argument to date encode");
    EXPECT_EQ(RaisedBy([] { IncDay(Sample, INT64_MAX); }), "Invalid argument to date encode");
    EXPECT_EQ(RaisedBy([] { EncodeTime(24, 0, 0); }), "Invalid argument to time encode");
}

TEST(DateTime, FormatsByPicture)
{
    // An m after an hour means minutes, otherwise the month. An am/pm mark puts the hour before it
    // on the 12-hour clock, but not a later one and not when quoted. An unclosed quote runs to the
    // end.
    const std::pair<const char*, const char*> cases[] = {
        {"", "2021-03-04 17:06:07"},
        {"ddMMyyyy hh:mm:ss.zzz", "04032021 17:06:07.008"},
        {"d/m/yy h:nn ampm", "4/3/21 5:06 PM"},
        {"hh A/p, hh", "05 p, 17"},
        {"ddd dddd mmm mmmm", "Thu Thursday Mar March"},
        {"'day 'd\" am/pm\" hh 'open", "day 4 am/pm 17 open"},
    };
    for (const auto& [picture, text] : cases)
        EXPECT_EQ(FormatDateTime(picture, Sample, TFormatSettings::Invariant()), text);
    // At midnight the time is left out.
    EXPECT_EQ(DateTimeToStr(DateOf(Sample), TFormatSettings::ForLocale("C.UTF-8")), "2021-03-04");
}

TEST(DateTime, ReadsBackWhatEachLocaleWrites)
{
    EXPECT_EQ(DateTimeToStr(Sample, TFormatSettings::ForLocale("de_DE.UTF-8")), "04.03.2021 17:06:07");
    EXPECT_EQ(DateTimeToStr(Sample, TFormatSettings::ForLocale("en_US.UTF-8")), "3/4/2021 5:06:07 PM");
    for (const char* name : {"C", "en_US", "en_GB", "en_CA", "de_DE", "fi_FI", "hu_HU", "ja_JP", "ko_KR", "bg_BG"}) {
        const auto settings = TFormatSettings::ForLocale(name);
        // The written text has no milliseconds, so they come back as zero. The ISO form below is
        // read under each locale and keeps them.
        EXPECT_EQ(Iso(TryStrToDateTime(DateTimeToStr(Sample, settings), settings)), "2021-03-04T17:06:07.000") << name;
        EXPECT_EQ(TryStrToDateTime("2021-03-04T17:06:07.008", settings), Sample) << name;
    }
}

TEST(DateTime, ReadsIsoFormsAndRefusesTheRest)
{
    const TCentralEuropeanZone zone;
    // A text with an offset is turned into local time: 05:06:07 at -03:30 is 08:36:07 UTC, and
    // 10:36:07 in summer at +2. Digits past the millisecond are cut off.
    const std::pair<const char*, const char*> cases[] = {
        {"2021-03-04", "2021-03-04T00:00:00.000"},
        {"12:30 am", "1899-12-30T00:30:00.000"},
        {"2021-03-04 05:06:07.5", "2021-03-04T05:06:07.500"},
        {"20210304T050607Z", "2021-03-04T06:06:07.000"},
        {"2021-07-04T05:06:07.123456-03:30", "2021-07-04T10:36:07.123"},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Iso(TryStrToDateTime(text, TFormatSettings::Invariant())), value);
    for (const char* text :
         {"", "5", "1.5", "2021-02-29", "2021-03-04 25:00", "2021-03-04 x", "2021-03-04T", "13:00 PM"})
        EXPECT_EQ(RaisedBy([&] { StrToDateTime(text); }), "'" + QString(text) + "' is not a valid date and time");
}

TEST(DateTime, FollowsTheZonesRulesOnThatDate)
{
    const TCentralEuropeanZone zone;
    EXPECT_EQ(Iso(UnixMilliSecondsToLocal(-1)), "1970-01-01T00:59:59.999");
    // 02:30 is skipped that night and is read with the winter offset of one hour, giving 01:30
    // UTC. In October 02:30 comes twice, and the summer offset is used, giving 00:30.
    EXPECT_EQ(Iso(LocalToUtc(EncodeDateTime(2024, 3, 31, 2, 30, 0))), "2024-03-31T01:30:00.000");
    EXPECT_EQ(Iso(LocalToUtc(EncodeDateTime(2024, 3, 31, 3, 0, 0))), "2024-03-31T01:00:00.000");
    EXPECT_EQ(Iso(LocalToUtc(EncodeDateTime(2024, 10, 27, 2, 30, 0))), "2024-10-27T00:30:00.000");
    // The margin leaves room for the time between the two readings, yet is far below an offset
    // that is wrong by an hour.
    EXPECT_LT(MinutesBetween(Now(), UtcToLocal(NowUtc())), 10);
}

} // namespace Quillax::Test
