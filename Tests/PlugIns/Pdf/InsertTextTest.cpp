/*
 * Stamps text on a small PDF and finds out where it landed by reading the result with pdftotext.
 * InsertText supplies a valid action whose properties a test can override, and Places turns the
 * word boxes into a short string to compare. Places are in points from the top left of the
 * displayed page, so 72 is one inch. The later tests edit the input in place, edit it in parallel
 * and give input that must be refused, and check that the files concerned keep what they held.
 */
#include "PlugIns/Pdf/PdfTests.h"

namespace Quillax::Test {
namespace {

// The third page is rotated, which tells apart text placed on the page as displayed and text
// placed by its unrotated axes.
const char* const ThreePages = R"({"pages": [{"text": "first"}, {"text": "second"}, {"text": "third", "rotate": 90}]})";

TNode InsertText(const TScratchFolder& folder, const QString& output, TProperties more = {})
{
    // An empty output stays empty instead of being joined to the folder path.
    TProperties properties{{"InputPDFFile", folder / "in.pdf"},
                           {"OutputPDFFile", output.isEmpty() ? "" : folder / output},
                           {"HTMLTextOut", "<b>Stamped</b> words"},
                           {"TextOutX", "72"},
                           {"TextOutY", "72"},
                           {"PageRange", "1,3"}};
    // Overrides go after the defaults and repeat their names, so the tests count on the later
    // value winning: a "PageRange" of "2-3" has to replace "1,3".
    for (TProperty& property : more)
        properties.push_back(std::move(property));
    return Action("action.pdf.edit", properties);
}

/// Where pdftotext finds the word: "page:x,y" for each time, rounded to points.
QString Places(const QString& file, const QString& word)
{
    // X and Y are the upper left corner of the word. The word must match whole, and one that is
    // not found gives an empty string.
    QStringList places;
    for (const TWordBox& box : WordBoxes(file))
        if (box.Word == word)
            places << QString("%1:%2,%3").arg(box.Page).arg(qRound(box.X)).arg(qRound(box.Y));
    return places.join(u' ');
}

TEST(PdfInsertText, WritesAnInchFromTheDisplayedTopLeftOfTheChosenPages)
{
    const TScratchFolder folder;
    MakePdf(folder, "in.pdf", ThreePages);
    const std::string input = folder.Read("in.pdf");
    const auto run = RunActions(InsertText(folder, "out.pdf"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList{"Added text to " + folder / "out.pdf"});
    // The rotated page shows the text upright, at the same place.
    EXPECT_EQ(Places(folder / "out.pdf", "Stamped"), "1:72,72 3:72,72");
    // Each place holds one colon, so the count is the number of places: one on page 1 and one on
    // page 3.
    EXPECT_EQ(Places(folder / "out.pdf", "words").count(u':'), 2);
    // Page 2 is outside the range. The height is taken from the input, so the old text must not
    // have moved.
    EXPECT_EQ(Places(folder / "out.pdf", "second"), "2:72," + Places(folder / "in.pdf", "second").section(u',', 1));
    EXPECT_THAT(QpdfCheck(folder / "out.pdf"), HasText("No syntax or stream encoding errors"));
    EXPECT_EQ(folder.Read("in.pdf"), input);
}

TEST(PdfInsertText, AnEmptyRangeMeansTheFirstPageAndPlainTextKeepsItsLines)
{
    const TScratchFolder folder;
    MakePdf(folder, "in.pdf", ThreePages);
    const auto plain = InsertText(folder, "out.pdf", {{"PageRange", ""}, {"HTMLTextOut", "Top line\nNext line"}});
    ASSERT_THAT(RunActions(plain), Succeeds());
    EXPECT_EQ(Places(folder / "out.pdf", "Top"), "1:72,72");
    const QString next = Places(folder / "out.pdf", "Next");
    EXPECT_TRUE(next.startsWith("1:72,")) << next;
    // The second line keeps the left edge at 72 and must lie clearly below the first, whose top is
    // at 72.
    EXPECT_GT(next.section(u',', 1).toInt(), 80);

    // The output exists from the run above and is replaced. 144.5 is expected as 145 because
    // Places rounds to whole points.
    const auto fractional = InsertText(folder, "out.pdf", {{"PageRange", "2-3"}, {"TextOutX", "144.5"}});
    ASSERT_THAT(RunActions(fractional), Succeeds());
    EXPECT_EQ(Places(folder / "out.pdf", "Stamped"), "2:145,72 3:145,72");
}

TEST(PdfInsertText, EditingTheInputChangesItInPlace)
{
    const TScratchFolder folder;
    MakePdf(folder, "in.pdf", ThreePages);
    // An output is named as well, to show that EditInputFile overrules it.
    ASSERT_THAT(RunActions(InsertText(folder, "ignored.pdf", {{"EditInputFile", true}})), Succeeds());
    EXPECT_EQ(Places(folder / "in.pdf", "Stamped"), "1:72,72 3:72,72");
    EXPECT_FALSE(folder.Exists("ignored.pdf"));
}

TEST(PdfInsertText, ParallelEditsOfTheInputKeepEachOthersText)
{
    const TScratchFolder folder;
    MakePdf(folder, "in.pdf", ThreePages);
    // If two edits read the file before either wrote it, the later write would drop the other's
    // stamp. Each edit has its own word and height, from 72 for the first to 72 + 36 * 7 = 324 for
    // the last, so a lost one shows.
    constexpr int Edits = 8;
    TNodes edits;
    for (int edit = 0; edit < Edits; ++edit)
        edits.push_back(InsertText(folder, {},
                                   {{"EditInputFile", true},
                                    {"HTMLTextOut", "Stamp" + QString::number(edit)},
                                    {"TextOutY", QString::number(72 + 36 * edit)},
                                    {"PageRange", "1"}}));
    ASSERT_THAT(RunActions(Action("action.group.parallel", edits)), Succeeds());
    for (int edit = 0; edit < Edits; ++edit)
        EXPECT_EQ(Places(folder / "in.pdf", "Stamp" + QString::number(edit)), QString("1:72,%1").arg(72 + 36 * edit));
}

TEST(PdfInsertText, AnOutputThatIsTheInputByAnotherNameFailsAndLeavesItWhole)
{
    const TScratchFolder folder;
    MakePdf(folder, "in.pdf", ThreePages);
    In(folder, "mkdir sub && ln -s in.pdf link.pdf");
    const std::string input = folder.Read("in.pdf");
    // Three ways to name one file: directly, through a subfolder and through a symbolic link.
    // Comparing the path texts would catch just the first.
    for (const QString output : {"in.pdf", "./sub/../in.pdf", "link.pdf"}) {
        const auto run = RunActions(InsertText(folder, output));
        EXPECT_THAT(run, FailsWith("Error creating output file: " + folder / output));
        EXPECT_EQ(folder.Read("in.pdf"), input) << output;
    }
    EXPECT_EQ(In(folder, "ls"), "in.pdf\nlink.pdf\nsub");
}

TEST(PdfInsertText, RefusesBadLocationsRangesAndFilesAndKeepsTheOldOutput)
{
    const TScratchFolder folder{{"out.pdf", "old output"}};
    MakePdf(folder, "in.pdf", ThreePages);
    // Each row spoils one property of an otherwise valid action, so the message has a single
    // cause.
    const struct {
        TProperties Properties;
        const char* Error;
    } cases[] = {
        {{{"TextOutX", "12,5"}}, "X location is not a valid integer: 12,5"},
        {{{"TextOutY", "top"}}, "Y location is not a valid integer: top"},
        {{{"TextOutY", ""}}, "Y Location"},
        {{{"PageRange", "2-1"}}, "Error inserting text: Invalid page range: 2-1"},
        {{{"PageRange", "1,x"}}, "Error inserting text: Invalid page range: 1,x"},
        {{{"PageRange", "abc"}}, "Error inserting text: Invalid page range: abc"},
        {{{"PageRange", "0"}}, "Error inserting text: Invalid page range: 0"},
        {{{"PageRange", "4"}}, "Error inserting text: Page 4 is beyond the end of the document, which has 3 pages"},
        {{{"InputPDFFile", folder / "none.pdf"}}, "Input File not found: "},
    };
    for (const auto& [properties, error] : cases) {
        EXPECT_THAT(RunActions(InsertText(folder, "out.pdf", properties)), FailsWith(error)) << error;
        EXPECT_EQ(folder.Read("out.pdf"), "old output") << error;
    }
    // No partly written file may remain after the nine failed runs.
    EXPECT_EQ(In(folder, "ls"), "in.pdf\nout.pdf");
}

} // namespace
} // namespace Quillax::Test
