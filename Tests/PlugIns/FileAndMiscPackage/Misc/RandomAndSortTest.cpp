/*
 * Checks the random number and text sorting actions through the variable they fill and the lines
 * they log. Sort builds the node, and Sorted runs it and joins the resulting lines with blanks.
 * Random results are checked by properties that hold for any draw, or fail only with negligible
 * probability.
 */
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

TEST(RandomNumber, DrawsEveryIntegerBelowTheUpperBoundAndNoOther)
{
    const TNode draw = Action("action.random", {{"Variable", "Out"}, {"LowerRange", -1}, {"Range", 2}});
    // With 100 draws the chance of missing one of the three values is below 1 in 10^16.
    const QStringList lines = RunActions(Variable("Out"), TNodes(100, draw)).Lines();
    EXPECT_THAT(std::set(lines.begin(), lines.end()), ElementsAre("Out set to -1", "Out set to 0", "Out set to 1"));

    EXPECT_EQ(RunActions(Variable("Out"), draw.Set("Range", -1)).Value("Out"), TVariant(-1));
    const TNode backwards = draw.Set("Range", -2);
    EXPECT_THAT(RunActions(Variable("Out"), backwards), FailsWith("Lower range cannot be greater than Upper range"));
    // Without RandInt the reversed bounds do not matter, and the result lies between 0 and 1.
    EXPECT_THAT(RunActions(Variable("Out"), backwards.Set("RandInt", false)).Value("Out").ToDouble(),
                testing::AllOf(testing::Gt(0), testing::Lt(1)));
    EXPECT_EQ(RunActions(Password("Out", ""), draw).Log(), "Out set to *****");
}

TNode Sort(const QString& text)
{
    return Action("action.text.sort", {{"SourceText", text}, {"OutVariable", "Out"}});
}

QString Sorted(const TNode& sort)
{
    // The variable starts as "old", so an action that writes nothing is noticed.
    return RunActions(Variable("Out", "old"), sort)["Out"].replace("\r\n", " ");
}

TEST(SortText, OrdersLinesWhateverEndsThem)
{
    const TNode sort = Sort("item10\nitem9\r_x\r\nItem2\r\n");
    EXPECT_EQ(Sorted(Sort("item10\nitem9\nItem1")), "Item1 item9 item10");
    // Ignoring case compares as capitals, which puts "_" after "I"; the case-sensitive order
    // places it between "I" and "i".
    EXPECT_EQ(Sorted(sort.Set("SortType", "stASCII")), "item10 Item2 item9 _x");
    EXPECT_EQ(Sorted(sort.Set("SortType", "stASCIICaseSensitive")), "Item2 _x item10 item9");
    EXPECT_EQ(Sorted(sort.Set("SortType", "stASCII").Set("Ascending", false)), "_x item9 Item2 item10");

    // UTF-16 text with a byte order mark. The length is given because the text contains zero
    // bytes, and the literal is split so that "b" is not read as part of the hex escape.
    const TScratchFolder folder{{"list", std::string("\xFF\xFE"
                                                     "b\0\n\0a\0",
                                                     8)}};
    EXPECT_EQ(Sorted(Sort("").Set("UseFile", true).Set("FileName", folder / "list")), "a b");
    EXPECT_EQ(Sorted(Sort("").Set("ExpandVars", false)), "");
    EXPECT_THAT(RunActions(Variable("Out"), Sort("")), FailsWith("Source Text is empty"));
}

TEST(SortText, ShufflesDifferentlyEachTimeAndLosesNoLine)
{
    const QStringList letters = QString("abcdefghijklmnopqrstuvwxyz").split("", Qt::SkipEmptyParts);
    const TNode shuffle = Sort(letters.join('\n')).Set("SortType", "stRandom");
    const QString first = Sorted(shuffle);
    EXPECT_THAT(first.split(' '), testing::UnorderedElementsAreArray(letters));
    // Two equal shuffles of 26 letters have a chance of 1 in 26!, so a repeat means that the order
    // is not random.
    EXPECT_NE(Sorted(shuffle), first);
}

} // namespace
} // namespace Quillax::Test
