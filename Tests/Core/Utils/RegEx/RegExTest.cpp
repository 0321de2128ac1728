#include "Core/Utils/RegEx/RegEx.h"

#include "Platform/Text/Text.h"
#include "Support/Test.h"

namespace Quillax::Test {

using enum RegExOption;

TEST(RegEx, HonoursItsOptionsAndNeverMatchesNothing)
{
    EXPECT_FALSE(RegEx::IsMatch("bbb", "a*"));
    EXPECT_FALSE(RegEx::IsMatch("É", "é"));
    EXPECT_TRUE(RegEx::IsMatch("É", "é", {IgnoreCase}));
    EXPECT_EQ(RegEx::Matches("a\r\nb\rc", "^.+$", {MultiLine}).size(), 3u);
    EXPECT_TRUE(RegEx::IsMatch("a\nb", "a . b # comment", {SingleLine, IgnorePatternSpace}));
    EXPECT_EQ(RegEx::Match("ab", "(a)(?<second>b)", {ExplicitCapture}).GroupValue(1), "b");
}

TEST(RegEx, ReportsGroupsAtTheirPositions)
{
    const TMatch match = RegEx::Match("😀é-x y", "(a)?(?<letter>[a-z])(b)?");
    EXPECT_EQ(match.Index, 5);
    ASSERT_EQ(match.Groups().size(), 3u);
    EXPECT_EQ(match.Group(1)->Index, 0);
    EXPECT_EQ(match.GroupValue("letter"), "x");
    EXPECT_FALSE(match.Group(3) || match.Group("other"));
    EXPECT_EQ(match.NextMatch().Value, "y");
    EXPECT_FALSE(match.NextMatch().NextMatch().Success);

    EXPECT_EQ(TRegularExpression("\\d+$").Match("12345", 2, 3).Value, "234");
    EXPECT_EQ(TRegularExpression(".").Match("😀x", 2).Value, "x");
    EXPECT_EQ(RegEx::Match(QString(150, 'a'), QString("(a)").repeated(150)).Groups().size(), 151u);
}

TEST(RegEx, RaisesForBadPatternsAndHopelessSearches)
{
    const TRegularExpression lazy("");
    EXPECT_EQ(RaisedBy([&] { lazy.IsMatch(""); }), "A regular expression specified in RegEx is required");
    EXPECT_EQ(RaisedBy<ERegularExpressionError>([] { TRegularExpression("é(", {Compiled}); }),
              "Error in regular expression at offset 3: missing closing parenthesis");
    EXPECT_EQ(RaisedBy([] { TMatch().Expand("$1"); }), "Successful match required");
    EXPECT_THAT(RaisedBy([] { RegEx::IsMatch(QString(60, 'a') + "!", "^(a|aa)+$"); }), HasText("match limit"));
    EXPECT_TRUE(RegEx::IsMatch(QString("ab").repeated(50'000), "^(a|b)*$"));
}

TEST(RegEx, AHyphenAfterAClassInASetIsAHyphen)
{
    EXPECT_EQ(RegEx::Match("<a-b.c@1-2>", R"([\w-.]+@[[:digit:]-x]+)").Value, "a-b.c@1-2");
    EXPECT_THAT(RaisedBy([] { RegEx::IsMatch("", R"([\w-.]()"); }), HasText("offset 7: missing closing"));
    EXPECT_THAT(RaisedBy([] { RegEx::IsMatch("", R"([a-\d-x])"); }), HasText("invalid range"));
}

TEST(RegEx, FillsInTemplates)
{
    const std::pair<const char*, const char*> cases[] = {
        {"$2\\1$9", "o'neil-SONaB"},
        {"$10 ${1}0 ${w} \\g<w>\\g<none>", "aB0 aB0 aB aB"},
        {"$& \\+", "aB o'neil-SON o'neil-SON"},
        {"$`|$'|$_", "<|>|<aB o'neil-SON>"},
        {"\\U1 \\l1 \\F2 \\I2", "AB ab O'neil-son O'neil-Son"},
        {"$$1 \\$ \\\\ $\\", "$1 $ \\ $\\"},
        {"${1 \\L \\g \\n $", "${1 \\L \\g \\n $"},
    };
    for (const auto& [replacement, text] : cases)
        EXPECT_EQ(RegEx::Replace("<aB o'neil-SON>", "(?<w>\\w+) ([^>]+)", replacement), "<" + QString(text) + ">");
}

TEST(RegEx, ReplacingContinuesInTheChangedText)
{
    EXPECT_EQ(RegEx::Replace("aaab", "^a", ""), "b");
    EXPECT_EQ(RegEx::Replace("xxxxxxxxxxbaaa", "(?<=(?<=x|b)b)a", "b"), "xxxxxxxxxxbbbb");
    EXPECT_EQ(RegEx::Replace("a-a", "a", "[$`]"), "[]-[[]-]");
    EXPECT_EQ(TRegularExpression("a").Replace("aaa", "aa", 2), "aaaaa");
    EXPECT_EQ(RegEx::Replace("a a", "a", [](const TMatch& match) { return "#" + QString::number(match.Index); }),
              "#1 #4");
    // Would not end in time if each match moved the rest of the text.
    EXPECT_EQ(RegEx::Replace(QString("é,").repeated(500'000), ",", ";;").size(), 1'500'000);
}

TEST(RegEx, KeepsTheBytesOfNamesThatAreNotUtf8)
{
    const QString name = u"a"_s + QChar(0xDCE9) + u".txt"_s;
    EXPECT_TRUE(RegEx::IsMatch(name, RegEx::Escape(name)));
    EXPECT_EQ(RegEx::Replace(name, "(.*)\\.txt", "$1"), name.left(2));
}

TEST(RegEx, SplitsAndEscapes)
{
    EXPECT_EQ(RegEx::Split("a1b2c", "(\\d)"), (QStringList{"a", "1", "b", "2", "c"}));
    EXPECT_EQ(RegEx::Split(QString("x,").repeated(150), ",").size(), 100);
    EXPECT_EQ(TRegularExpression(",").Split("a,b,c,d", 2, 3), (QStringList{"a,b", "c,d"}));
    EXPECT_EQ(TRegularExpression(",").Split("a,b", 0, 3), QStringList{"a,b"});
    EXPECT_EQ(RegEx::Escape("a.b*\\?\r\n\n", true), "a\\.b(.*)\\\\(.)\\r\\n\n");
    EXPECT_EQ(RegEx::Escape("a*"), "a\\*");
}

} // namespace Quillax::Test
