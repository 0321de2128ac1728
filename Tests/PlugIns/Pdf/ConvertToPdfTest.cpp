#include "PlugIns/Pdf/PdfTests.h"

#include <QFile>

namespace Quillax::Test {
namespace {

/// A picture of the package's own, as an RTF picture group.
std::string Picture()
{
    QFile file(SourcePath("Data/Icons/JQPDF/PDF_MERGE.png"));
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
    folder.Write("Données été/Lettre.RTF", LongText());
    const QString output = folder / "Données été/Lettre.pdf";
    const auto run = RunActions(Convert(folder / "Données été/Lettre.RTF", output));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList{"Converted RTF file to PDF"});

    EXPECT_GE(PageCount(output), 3);
    const QString text = PdfText(output).simplified();
    for (const char* part : {"Café résumé", "Да red text", "Cell one", "Cell four", "Paragraph 1 goes on",
                             "Paragraph 120 goes on", "The end."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_THAT(ShellOutput("pdfimages -list " + ShellWord(output)), HasText("image"));
    EXPECT_THAT(ShellOutput("pdfinfo " + ShellWord(output)), HasText("612 x 792 pts (letter)"));

    // The text stays in its box: an inch from the left and the top, seven inches wide and eight high.
    for (const TWordBox& word : WordBoxes(output)) {
        EXPECT_GE(word.X, 71) << word.Word.toStdString();
        EXPECT_LE(word.X, 7.5 * 72) << word.Word.toStdString();
        EXPECT_GE(word.Y, 71) << word.Word.toStdString();
        EXPECT_LE(word.Y, 9 * 72) << word.Word.toStdString();
    }
}

TEST(ConvertToPdf, TakesOnlyRichTextFiles)
{
    const TScratchFolder folder{{"x.doc", "{\\rtf1 x}"}, {"plain.rtf", "just text"}};
    EXPECT_THAT(RunActions(Convert(folder / "x.doc", folder / "x.pdf")), FailsWith("Source type unknown: x.doc"));
    EXPECT_THAT(RunActions(Convert(folder / "none.rtf", folder / "x.pdf")),
                FailsWith("Source File not found: " + folder / "none.rtf"));
    EXPECT_THAT(RunActions(Convert(folder / "plain.rtf", folder / "x.pdf")),
                FailsWith("Error converting to PDF: The file holds no rich text"));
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
        for (int word = 0; word < 40 + paragraph % 7 * 9; ++word) {
            words << QString("w%1k%2").arg(paragraph).arg(word);
            rtf += ' ' + words.back().toStdString();
        }
        rtf += "\\par\n";
    }
    const TScratchFolder folder{{"long.rtf", rtf + "}"}};
    ASSERT_THAT(RunActions(Convert(folder / "long.rtf", folder / "long.pdf")), Succeeds());
    EXPECT_GE(PageCount(folder / "long.pdf"), 4);
    EXPECT_EQ(PdfText(folder / "long.pdf").simplified(), words.join(u' '));
}

TEST(ConvertToPdf, AStopOrATerminateEndsTheConversionAndKeepsTheOldOutput)
{
    std::string rtf = "{\\rtf1\\ansi ";
    for (int paragraph = 1; paragraph <= 10000; ++paragraph)
        rtf += "Paragraph " + std::to_string(paragraph) + " with {\\b bold} words that fill a line or more.\\par\n";
    const TScratchFolder folder{{"big.rtf", rtf + "}"}, {"big.pdf", "old output"}};
    for (const bool terminate : {false, true}) {
        auto run = Prepare(Convert(folder / "big.rtf", folder / "big.pdf"), Step("After"));
        run.Start().AwaitAction("Convert to PDF [ Convert " + folder / "big.rtf" + " to " + folder / "big.pdf" + " ]");
        terminate ? run.Terminate() : run.Stop();
        EXPECT_THAT(run, FailsWith("Stopped."));
        EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList());
        EXPECT_EQ(run.Steps(), "");
        EXPECT_EQ(folder.Read("big.pdf"), "old output");
    }
}

TEST(ConvertToPdf, AStopEndsThePauseAfterTheConversion)
{
    const TScratchFolder folder{{"a.rtf", "{\\rtf1 Short.\\par}"}};
    auto run = Prepare(Convert(folder / "a.rtf", folder / "a.pdf"), Step("After"));
    run.Start().AwaitLine("Converted RTF file to PDF").Stop();
    EXPECT_TRUE(folder.Exists("a.pdf"));
    EXPECT_EQ(run.Steps(), "");
}

} // namespace
} // namespace Quillax::Test
