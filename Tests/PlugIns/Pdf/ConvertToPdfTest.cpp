/*
 * Runs the action "action.pdf.convert.to" on rich text that each test writes and measures the PDF
 * that comes out. Convert builds the action; the result is then read back as plain text, as word
 * boxes with their page and position, or as rendered pixels. Measures in the rich text are
 * twentieths of a point, 1440 to an inch, while the positions checked are points, 72 to an inch,
 * so the numbers in a source divided by 20 give the distances expected. Where a text sets no
 * margins, it starts 72 points from the left and the top.
 */
#include "PlugIns/Pdf/PdfTests.h"

#include <QFile>

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace Quillax::Test {
namespace {

/// A picture of the package's own, as an RTF picture group.
std::string Picture()
{
    // The bytes are written as hexadecimal digits, the form in which RTF carries a picture inside
    // its text. The goal of 720 makes it half an inch a side, whatever its 16 pixels would give.
    QFile file(SourcePath("Data/Icons/JQPDF/PDF_MERGE.png"));
    // Throwing fails the test at once, where an empty picture would only show later as a missing
    // image in the PDF.
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("No picture to put into the text");
    return "{\\pict\\pngblip\\picw16\\pich16\\picwgoal720\\pichgoal720 " + file.readAll().toHex().toStdString() + "}";
}

/// Accents three ways (a code page escape, a Unicode escape, and a Unicode escape in a font of another code page),
/// a table, a picture and enough text for several pages.
std::string LongText()
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}"
                      "{\\f1\\fswiss\\fcharset204 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\n"
                      "\\pard\\qc\\b\\fs36 Caf\\'e9 r\\u233?sum\\u233?\\b0\\par\n"
                      "\\pard\\fs24 {\\f1 \\'c4\\'e0} {\\cf1 red} text\\par\n"
                      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Cell one\\cell Cell two\\cell\\row\n"
                      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Cell three\\cell Cell four\\cell\\row\n"
                      "\\pard " +
                      Picture() + "\\par\n";
    // At 12 points a line (\fs24 counts half points) the box of eight inches, 576 points, holds at
    // most 48 lines, so 120 paragraphs need at least three pages.
    for (int paragraph = 1; paragraph <= 120; ++paragraph)
        rtf += "Paragraph " + std::to_string(paragraph) + " goes on with some words to fill the line.\\par\n";
    return rtf + "The end.\\par}";
}

TNode Convert(const QString& source, const QString& output)
{
    return Action("action.pdf.convert.to", {{"SourceFile", source}, {"OutputPDFFile", output}});
}

TEST(ConvertToPdf, LaysALongRichTextOutOnSeveralPages)
{
    const TScratchFolder folder;
    // The name has accents, a space and an extension in capitals, each of which must still lead to
    // the file and be taken as rich text.
    folder.Write("Données été/Lettre.RTF", LongText());
    const QString output = folder / "Données été/Lettre.pdf";
    const auto run = RunActions(Convert(folder / "Données été/Lettre.RTF", output));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList{"Converted RTF file to PDF"});

    EXPECT_GE(PageCount(output), 3);
    // simplified() turns line breaks, page breaks and runs of spaces into single spaces, so a
    // phrase is found even where a line happens to break inside it.
    const QString text = PdfText(output).simplified();
    for (const char* part : {"Café résumé", "Да red text", "Cell one", "Cell four", "Paragraph 1 goes on",
                             "Paragraph 120 goes on", "The end."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_THAT(ShellOutput("pdfimages -list " + ShellWord(output)), HasText("image"));
    // The text names no paper size, and the page then is US letter.
    EXPECT_THAT(ShellOutput("pdfinfo " + ShellWord(output)), HasText("612 x 792 pts (letter)"));

    // The text stays in its box: an inch from the left and the top, seven inches wide and eight high.
    for (const TWordBox& word : WordBoxes(output)) {
        // The inch is 72 points; 71 leaves one point of slack. X and Y are a word's left and top
        // edges, so the bound of 540 on X keeps a word from starting close to the box's right edge
        // at 576. The bound on Y is the lower edge itself, 72 + 576 = 648.
        EXPECT_GE(word.X, 71) << word.Word.toStdString();
        EXPECT_LE(word.X, 7.5 * 72) << word.Word.toStdString();
        EXPECT_GE(word.Y, 71) << word.Word.toStdString();
        EXPECT_LE(word.Y, 9 * 72) << word.Word.toStdString();
    }
}

TEST(ConvertToPdf, TakesOnlyRichTextFiles)
{
    // One file has rich text under the wrong extension, the other the right extension without rich
    // text. The first is refused by its name, the second only once its content is read.
    const TScratchFolder folder{{"x.doc", "{\\rtf1 x}"}, {"plain.rtf", "just text"}};
    EXPECT_THAT(RunActions(Convert(folder / "x.doc", folder / "x.pdf")), FailsWith("Source type unknown: x.doc"));
    EXPECT_THAT(RunActions(Convert(folder / "none.rtf", folder / "x.pdf")),
                FailsWith("Source File not found: " + folder / "none.rtf"));
    EXPECT_THAT(RunActions(Convert(folder / "plain.rtf", folder / "x.pdf")),
                FailsWith("Error converting to PDF: The file holds no rich text"));
    // An empty output path fails with a message that names the field.
    EXPECT_THAT(RunActions(Convert(folder / "plain.rtf", "")), FailsWith("PDF File"));
    EXPECT_FALSE(folder.Exists("x.pdf"));
}

TEST(ConvertToPdf, EachPageHoldsOnlyTheLinesThatItShows)
{
    // Paragraphs of several lines and of differing lengths, so that page breaks fall inside some of them.
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}\\fs24\n";
    QStringList words;
    for (int paragraph = 1; paragraph <= 60; ++paragraph) {
        rtf += "\\pard\\sa200";
        // The multiplication binds first: the count is 40 when the paragraph's number divides by 7
        // and rises by 9 for each remainder, up to 40 + 6 * 9 = 94 words.
        for (int word = 0; word < 40 + paragraph % 7 * 9; ++word) {
            // Each word is unique, for example w3k17 for the eighteenth word of the third
            // paragraph, so a failure tells exactly where text was lost or repeated.
            words << QString("w%1k%2").arg(paragraph).arg(word);
            rtf += ' ' + words.back().toStdString();
        }
        rtf += "\\par\n";
    }
    const TScratchFolder folder{{"long.rtf", rtf + "}"}};
    ASSERT_THAT(RunActions(Convert(folder / "long.rtf", folder / "long.pdf")), Succeeds());
    EXPECT_GE(PageCount(folder / "long.pdf"), 4);
    // Comparing all the text catches a line written on both sides of a page break, which would
    // occur twice, as well as one dropped there.
    EXPECT_EQ(PdfText(folder / "long.pdf").simplified(), words.join(u' '));
}

/// The first place of each word, rounded to points: "Word" -> {x, y, right}.
std::map<QString, std::array<long, 3>> Places(const QString& file)
{
    // try_emplace leaves an existing entry alone, so a word that occurs again keeps its first
    // place. Rounding hides small fractions: 71.6 counts as 72.
    std::map<QString, std::array<long, 3>> places;
    for (const TWordBox& box : WordBoxes(file))
        places.try_emplace(box.Word, std::array{std::lround(box.X), std::lround(box.Y), std::lround(box.Right)});
    return places;
}

TEST(ConvertToPdf, GivesEveryMeasureItsSizeInPoints)
{
    // The cell edges 2880, 5760 and 8640 are 144, 288 and 432 points from the left margin. The
    // second row differs from the first only in its gap, 360 or 18 points, which must move its
    // texts and not its cells.
    const std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Helvetica;}}\fs24
\trowd\trgaph0\cellx2880\cellx5760\cellx8640\pard\intbl Aone\cell Atwo\cell Athree\cell\row
\trowd\trgaph360\cellx2880\cellx5760\cellx8640\pard\intbl Bone\cell Btwo\cell Bthree\cell\row
\pard\li1440 Indented\par
\pard\fi720 Firstline\par
\pard\qr\ri1440 Righted\par
\pard\tx2880\tqr\tx5760 Tab\tab Second\tab Third\par
\pard Plain\par
\pard\sb1440\sa720 Spaced\par
\pard Last\par})";
    const TScratchFolder folder{{"measures.rtf", rtf}};
    ASSERT_THAT(RunActions(Convert(folder / "measures.rtf", folder / "measures.pdf")), Succeeds());
    // Not constant, because operator[] is used below. A word missing from the PDF then yields
    // zeros and fails its comparison instead of throwing.
    auto places = Places(folder / "measures.pdf");
    // Cells an inch from the left and two inches apart, their texts set in by the gap.
    for (const auto& [word, x] : std::vector<std::pair<QString, long>>{
             {"Aone", 72}, {"Atwo", 216}, {"Athree", 360}, {"Bone", 90}, {"Btwo", 234}, {"Bthree", 378}})
        EXPECT_EQ(places[word][0], x) << word.toStdString();
    // The indent of 1440 adds 72 points to the margin of 72.
    EXPECT_EQ(places["Indented"][0], 144);
    // Only the first line is indented here, by 720 or 36 points: 72 + 36 = 108.
    EXPECT_EQ(places["Firstline"][0], 108);
    // Index 2 is the right edge. The box ends at 72 + 504 = 576, and the right indent takes 72
    // from that.
    EXPECT_EQ(places["Righted"][2], 504);
    // The left tab starts its word at 72 + 144 = 216. The right tab ends its word at 72 + 288 =
    // 360, so there the right edge is compared.
    EXPECT_EQ(places["Second"][0], 216);
    EXPECT_EQ(places["Third"][2], 360);
    // The distance between two paragraphs without extra space is taken from the page itself, so
    // the checks below do not depend on the font's line height. They expect exactly 1440 / 20 = 72
    // points more above "Spaced" and 720 / 20 = 36 more below it.
    const long line = places["Plain"][1] - places["Tab"][1];
    EXPECT_EQ(places["Spaced"][1] - places["Plain"][1], line + 72);
    EXPECT_EQ(places["Last"][1] - places["Spaced"][1], line + 36);
}

TEST(ConvertToPdf, ShowsAPictureInTheSizeThatItAsksFor)
{
    // Black, 4 by 3 pixels, to be shown 1 inch by 0.75.
    const std::string png =
        "89504e470d0a1a0a0000000d49484452000000040000000308020000003b9639910000000c49444154789c636020"
        "0a000000270001ca4711aa0000000049454e44ae426082";
    // The goal of 1440 by 1080 is 72 by 54 points. The picture's own pixels are so few that
    // ignoring the goal would give a far smaller box.
    const TScratchFolder folder{
        {"picture.rtf", "{\\rtf1{\\pict\\pngblip\\picw4\\pich3\\picwgoal1440\\pichgoal1080 " + png + "}\\par}"}};
    ASSERT_THAT(RunActions(Convert(folder / "picture.rtf", folder / "picture.pdf")), Succeeds());
    // Ten pixels a point, from half an inch to two inches: the dark pixels lie in a box of 72 by 54 points, an inch
    // from the top left.
    In(folder, "pdftoppm -r 720 -x 360 -y 360 -W 1080 -H 1080 -gray -singlefile picture.pdf page");
    const std::string page = folder.Read("page.pgm");
    const std::string header = "P5\n1080 1080\n255\n";
    // The exact header must match, since the pixels are found by its length: after it comes one
    // grey byte a pixel, row by row.
    ASSERT_EQ(page.substr(0, header.size()), header);
    const int size = 1080;
    // The limits start reversed, so the first dark pixel sets all four. If there is none, left
    // stays 1080 and the check below sees 144 points instead of 72.
    int left = size, right = -1, top = size, bottom = -1;
    // The cast in the loop matters where char is signed: white, 255, would otherwise be -1 and
    // count as dark.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (static_cast<unsigned char>(page[header.size() + std::size_t(y * size + x)]) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    const auto points = [](int pixels) { return pixels / 10.0; };
    // The crop began 360 pixels into the page, so that is added back: a left edge at pixel 360
    // gives 720 / 10 = 72 points.
    EXPECT_NEAR(points(left + 360), 72, 0.15);
    EXPECT_NEAR(points(top + 360), 72, 0.15);
    // Last minus first pixel is one less than the width: 720 dark pixels give 71.9. The tolerance
    // of one and a half pixels covers this and a blurred edge.
    EXPECT_NEAR(points(right - left), 72, 0.15);
    EXPECT_NEAR(points(bottom - top), 54, 0.15);
}

TEST(ConvertToPdf, TakesThePageAndItsMarginsFromTheText)
{
    // In points the paper is 792 by 612, with margins of 90 left and right, 72 at the top and 108
    // at the bottom.
    std::string rtf = "{\\rtf1\\paperw15840\\paperh12240\\margl1800\\margr1800\\margt1440\\margb2160 "
                      "\\pard\\qr Right\\par\\pard ";
    // 612 - 72 - 108 leaves 432 points a page, too little for 60 lines, so the margins are tested
    // on a following page as well.
    for (int paragraph = 1; paragraph <= 60; ++paragraph)
        rtf += "Paragraph " + std::to_string(paragraph) + "\\par\n";
    const TScratchFolder folder{{"wide.rtf", rtf + "}"}};
    ASSERT_THAT(RunActions(Convert(folder / "wide.rtf", folder / "wide.pdf")), Succeeds());
    EXPECT_THAT(ShellOutput("pdfinfo " + ShellWord(folder / "wide.pdf")), HasText("792 x 612 pts"));
    EXPECT_GE(PageCount(folder / "wide.pdf"), 2);
    const auto places = Places(folder / "wide.pdf");
    EXPECT_EQ(places.at("Right")[2], 792 - 90);
    EXPECT_EQ(places.at("Right")[1], 72);
    for (const TWordBox& word : WordBoxes(folder / "wide.pdf")) {
        EXPECT_GE(std::lround(word.X), 90) << word.Word.toStdString();
        // The bottom edge of a word is compared, not its top, so a last line that reaches into the
        // margin fails.
        EXPECT_LE(word.Bottom, 612 - 108) << word.Word.toStdString();
    }
}

TEST(ConvertToPdf, KeepsTheTextOnPagesWhoseMarginsLeaveNoRoom)
{
    // Pages of 100 by 100 points (and one of 20 by 30) whose margins take all of them, or more.
    const std::vector<std::string> pages{"\\paperw2000\\paperh2000\\margl1500\\margr1500\\margt1500\\margb1500",
                                         "\\paperw2000\\paperh2000\\margl3000\\margt3000",
                                         "\\paperw400\\paperh600\\margl100\\margr100"};
    for (const std::string& page : pages) {
        const TScratchFolder folder{{"small.rtf", "{\\rtf1" + page + " Hello world and more words here\\par}"}};
        ASSERT_THAT(RunActions(Convert(folder / "small.rtf", folder / "small.pdf")), Succeeds());
        const QString size = ShellOutput("pdfinfo " + ShellWord(folder / "small.pdf"));
        const bool narrow = page.find("paperw400") != std::string::npos;
        EXPECT_THAT(size, HasText(narrow ? "20 x 30 pts" : "100 x 100 pts")) << page;
        QStringList words;
        for (const TWordBox& word : WordBoxes(folder / "small.pdf")) {
            words << word.Word;
            EXPECT_GE(word.X, 0) << page << ' ' << word.Word.toStdString();
            EXPECT_GE(word.Y, 0) << page << ' ' << word.Word.toStdString();
            EXPECT_LE(word.Bottom, narrow ? 30 : 100) << page << ' ' << word.Word.toStdString();
        }
        // With so little width only the presence of some text is asked. On the larger pages every
        // word must appear once and in order.
        if (narrow)
            EXPECT_FALSE(words.isEmpty()) << page;
        else
            EXPECT_EQ(words.join(u' '), "Hello world and more words here") << page;
    }
}

TEST(ConvertToPdf, ShowsATableInACellWithinThatCell)
{
    // The second cell of the outer row holds a table of two cells, then a line of its own; the inner row's
    // properties stand in a group that older readers pass over.
    const std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Helvetica;}}\fs24
\trowd\cellx4000\cellx8000\pard\intbl Outer1\cell
\pard\intbl\itap2 Inner1\nestcell Inner2\nestcell{\*\nesttableprops\trowd\cellx5500\cellx7500\nestrow}{\nonesttables\par}
\pard\intbl Outer2\cell\row
\pard After\par})";
    const TScratchFolder folder{{"nested.rtf", rtf}};
    ASSERT_THAT(RunActions(Convert(folder / "nested.rtf", folder / "nested.pdf")), Succeeds());
    const auto places = Places(folder / "nested.pdf");
    for (const char* word : {"Outer1", "Inner1", "Inner2", "Outer2", "After"})
        EXPECT_TRUE(places.contains(word)) << word;
    EXPECT_LT(places.at("Outer1")[0], 272);
    for (const char* word : {"Inner1", "Inner2", "Outer2"}) {
        EXPECT_GE(places.at(word)[0], 272) << word;
        EXPECT_LE(places.at(word)[2], 472) << word;
    }
    // The cells of the inner table are shown one below the other, so the second lies lower and not
    // to the right.
    EXPECT_GT(places.at("Inner2")[1], places.at("Inner1")[1]);
    // One line below the other, with no line for what older readers show in place of the inner table.
    EXPECT_EQ(places.at("Outer2")[1] - places.at("Inner2")[1], places.at("Inner2")[1] - places.at("Inner1")[1]);
}

TEST(ConvertToPdf, ALongTableKeepsItsRowsInStep)
{
    std::string rtf = "{\\rtf1 ";
    QStringList words;
    for (int row = 0; row < 2500; ++row) {
        rtf += "\\trowd\\cellx2000\\pard\\intbl R" + std::to_string(row) + "\\cell\\row\n";
        words << "R" + QString::number(row);
    }
    const TScratchFolder folder{{"table.rtf", rtf + "\\pard After\\par}"}};
    ASSERT_THAT(RunActions(Convert(folder / "table.rtf", folder / "table.pdf")), Succeeds());
    // All the rows come out in order, none lost or doubled at a page break.
    EXPECT_EQ(PdfText(folder / "table.pdf").simplified(), words.join(u' ') + " After");
    // Each row of a page as far below the one before as any other.
    const std::vector<TWordBox> boxes = WordBoxes(folder / "table.pdf");
    // Distances are kept in hundredths of a point, so rows that drift apart by very little still
    // give a second value in the set.
    std::set<long> steps;
    // The last word, "After", belongs to no row and is left out. index + 1 < size() also holds up
    // for an empty list, where size() - 1 would wrap round. The first row of a page has no row
    // above it there and is skipped.
    for (std::size_t index = 1; index + 1 < boxes.size(); ++index)
        if (boxes[index].Page == boxes[index - 1].Page)
            steps.insert(std::lround((boxes[index].Y - boxes[index - 1].Y) * 100));
    EXPECT_EQ(steps.size(), 1);
}

TEST(ConvertToPdf, AStopOrATerminateEndsTheConversionAndKeepsTheOldOutput)
{
    // The text is long enough that the conversion is still running when it is told to end.
    std::string rtf = "{\\rtf1\\ansi ";
    for (int paragraph = 1; paragraph <= 10000; ++paragraph)
        rtf += "Paragraph " + std::to_string(paragraph) + " with {\\b bold} words that fill a line or more.\\par\n";
    // The output file exists beforehand with known content, so that a conversion cut short can be
    // seen to leave it as it was.
    const TScratchFolder folder{{"big.rtf", rtf + "}"}, {"big.pdf", "old output"}};
    ExpectAStopOrATerminateKeeps(Convert(folder / "big.rtf", folder / "big.pdf"),
                                 "Convert to PDF [ Convert " + folder / "big.rtf" + " to " + folder / "big.pdf" + " ]",
                                 folder, "big.pdf");
}

TEST(ConvertToPdf, EndsWhenItsWorkEnds)
{
    // Each of these takes a few milliseconds of work; a conversion that waited a second after it would take ten.
    const TScratchFolder folder;
    TNodes conversions;
    for (int file = 0; file < 10; ++file) {
        const QString name = QString("%1.rtf").arg(file);
        folder.Write(name, "{\\rtf1 Word.\\par}");
        conversions.push_back(Convert(folder / name, folder / QString("%1.pdf").arg(file)));
    }
    // The steady clock does not jump when the system time is set. The time is taken before the
    // ASSERT, so checking the run does not count.
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunActions(conversions);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_THAT(run, Succeeds());
    // Half of the ten seconds that waiting would cost, which leaves a slow machine ample room.
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(PdfText(folder / "9.pdf").simplified(), "Word.");
}

} // namespace
} // namespace Quillax::Test
