/*
 * Checks the text helpers, the string tokeniser, file masks and date conversion against literal
 * inputs. The cases sit mainly at edges: empty text, occurrences that do not exist, mixed case,
 * malformed masks and impossible dates. Where a call must fail, RaisedBy supplies the message for
 * an exact comparison, so rewording an error breaks a test. The tokeniser test depends on the
 * order of its calls, because they share one moving cursor.
 */
#include "Core/Utils/Strings.h"

#include "Core/Utils/DateTimeUtils.h"
#include "Core/Utils/Masks.h"
#include "Core/Utils/StringTokeniser.h"
#include "Platform/Text/Format.h"
#include "Support/Test.h"
#include "Support/TimeZone.h"

namespace Quillax::Test {

TEST(Strings, SplitsIntoCountedLines)
{
    // The expected text holds index/count:line for each call. A closing CR LF adds an empty second
    // line, a closing LF adds none, and a NUL ends the text.
    const std::pair<QString, const char*> cases[] = {
        {"", "0/0:"}, {"a\r\n", "1/2:a2/2:"}, {"a\nb\rc\n", "1/3:a2/3:b3/3:c"}, {u"a\0b\n"_s, "1/1:a"}};
    for (const auto& [text, expected] : cases) {
        QString seen;
        SplitStr(text,
                 [&](const QString& line, int index, int count) { seen += Format("%d/%d:%s", index, count, line); });
        EXPECT_EQ(seen, expected);
    }
    QString text = "one two three";
    // The first ten characters are "one two th", so the cut falls behind the last space among them
    // and text keeps the rest.
    EXPECT_EQ(SplitLongString(text, ' ', 10), "one two ");
    EXPECT_EQ(text, "three");
}

TEST(Strings, FindsTextAroundMarkers)
{
    EXPECT_EQ(StrPosChar("a,b", ',', 1), 3);
    EXPECT_EQ(StrPosChar("a,b", ',', 2), -1);
    EXPECT_EQ(StrBeforeChar("abc,", ',', 1), "");
    EXPECT_EQ(StrAfterChar("a,b,c", ',', 2), "c");
    EXPECT_EQ(StrAfterLastChar("a,b,", ','), "b,");
    EXPECT_EQ(StrBetweenChar("[x](y)", '(', 0, ')', 1), "[x](y");
    // The second end marker is counted from behind the second start marker. Counted from the
    // beginning of the text, the result would be just b.
    EXPECT_EQ(StrBetween("<<a>><<b>>c>>", "<<", ">>", 2, 2), "b>>c");
    EXPECT_EQ(StrBetween("<B>Text</b>", "<b>", "</B>", true), "Text");
    // Matches do not overlap: five letters hold two pairs, not four.
    EXPECT_EQ(StrCountSubStr("aaaaa", "aa"), 2);
    EXPECT_EQ(SmartPos("B", "abab", false, 1, false), 4);
    EXPECT_EQ(RaisedBy([] { StrBeforeChar("a", 'a', 0); }), "Occurance for StrBefore can not be less than 1");
    EXPECT_EQ(RaisedBy([] { StrBetween("a", "a", "", 1, 1); }), "After for StrBetween can not be blank");
}

TEST(Strings, QuotesAndReplaces)
{
    EXPECT_EQ(StripQuotes("\"\""), "\"\"");
    EXPECT_EQ(DoubleQuoteString("'my file'", true), "\"my file\"");
    EXPECT_EQ(QuoteString("\"file\"", true), "file");
    // Case is ignored beyond ASCII too, and inserted text is not searched again, or the
    // replacement would feed itself.
    EXPECT_EQ(FastReplace("xÉxé", "é", "éé"), "xééxéé");
    EXPECT_EQ(FastReplace("abc", "", "-"), "abc");
    EXPECT_EQ(SuperFastStringReplace("Aaa", "a", "", {}), "Aa");
    // The percent sign in <%> cannot serve both markers, so no tag closes there and the text
    // stays.
    EXPECT_EQ(FastTagReplace("a<%x%>b<%>", "<%", "%>", [](QString& tag) { tag = tag.toUpper(); }), "aXb<%>");
}

TEST(StringTokeniser, WalksAKeyAndItsValue)
{
    auto cursor = CreateStringTokeniser("  key = value");
    EXPECT_EQ(cursor.SkipToToken("=:"), "key ");
    // SkipToToken has already consumed the equals sign, so the character found here is the blank
    // behind it.
    EXPECT_EQ(RaisedBy([&] { cursor.CheckToken('='); }), "Expected: = but found :  ");
    EXPECT_EQ(cursor.SkipToEOL(), "value");
    EXPECT_TRUE(cursor.NextToken().isNull());
    EXPECT_EQ(cursor.SkipToToken('x') + cursor.SkipToToken("x") + cursor.RemainingString(), "");
    cursor.Reset();
    EXPECT_EQ(cursor.SkipToString(" = ", false), "  key");
    // A text that is not found leaves the cursor at the end of the line.
    EXPECT_EQ(cursor.SkipToString("absent", true), "");
    EXPECT_TRUE(cursor.EOL());
}

TEST(Masks, MatchWholeNames)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"*.txt", "a.b.TXT", true}, {"*.txt", "a.txt.bak", false}, {"a?c", "a😀c", true}, {"a?c", "ac", false},
        {"a*?", "a", true},         {"[!a-c]*", "Apple", false},   {"[A]", "Ł", false},  {"[Ł-ń]x", "łX", true},
        {"*ab*ab", "aabxab", true}, {"[a-]", "-", true},           {"*", "", true},      {"", "a", false},
    };
    for (const auto& [mask, name, matches] : cases)
        EXPECT_EQ(MatchesMask(name, mask), matches) << mask << " " << name;
    EXPECT_FALSE(MatchesMask("A.TXT", "*.txt", true));
    // This mask has thirty stars and the name has no b, so trying every division of the 5000
    // letters would not finish in practice. One star more is refused, as the list below shows.
    EXPECT_FALSE(MatchesMask(QString(5000, 'a'), QString("*a").repeated(29) + "*b"));
    EXPECT_EQ(RaisedBy([] { TMask("a[]"); }), "'a[]' is an invalid mask at (3)");
    for (const QString& mask : {u"["_s, u"[-a]"_s, u"[a-"_s, u"*a"_s.repeated(31)})
        EXPECT_THROW(TMask{mask}, EMaskException) << mask;
}

TEST(DateTimeUtils, ReadsExactlyByTheFormat)
{
    const auto read = TDateTimeUtils::TryStrToDateExact;
    EXPECT_EQ(read("05/03/2024", "d/M/yyyy", 50), EncodeDate(2024, 3, 5));
    EXPECT_EQ(read("2024-02-29 at 7:05", "yyyy-MM-dd at h:nn", 50), EncodeDateTime(2024, 2, 29, 7, 5, 0));
    EXPECT_EQ(read("1.1.99", "d.M.yy", 2050), EncodeDate(1999, 1, 1));
    EXPECT_EQ(read("1.1.20", "d.M.yy", 0), EncodeDate(2020, 1, 1));
    for (const char* text : {"", "5/3/2024", "31/04/2024", "29/02/2023", "05/03/2024x", "05-03-2024", "05/03/0000"})
        EXPECT_FALSE(read(text, "dd/MM/yyyy", 50)) << text;
    EXPECT_FALSE(read("05 003 2024", "dd MMM yyyy", 50));
}

TEST(DateTimeUtils, WritesAndFindsStamps)
{
    // Fixes the zone while the test runs. July is summer time there, hence the +02:00 below.
    const TCentralEuropeanZone zone;
    const TDateTime noon = EncodeDateTime(2024, 7, 1, 12, 30, 5, 500);
    EXPECT_EQ(TDateTimeUtils::DateToISO8601(noon, true), "2024-07-01T12:30:05.500Z");
    EXPECT_EQ(TDateTimeUtils::DateToISO8601(noon, false), "2024-07-01T12:30:05.500+02:00");
    EXPECT_EQ(StrUTCDateToDateTime("at 2024-07-01T12:30:05.5-04:00"), noon);
    EXPECT_TRUE(StrUTCDateToDateTime("2024-07-01").IsZero());
    // 12:30:05 is 45005 seconds, and the fourth decimal is cut, which leaves 45005123
    // milliseconds.
    EXPECT_EQ(StrUTCTimeToTime("12:30:05.1234"), 45005123u);
}

} // namespace Quillax::Test
