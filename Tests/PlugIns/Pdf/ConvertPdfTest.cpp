/*
 * Runs the action "action.pdf.convert.from" on small PDF files made for each test and checks what
 * it writes and what it logs. ConvertTo builds the action, RunActions runs it, and the results are
 * read back either as bytes from the scratch folder or through other programs such as xmllint,
 * tiffinfo and Pillow, so that the converter is not judged by its own code. The fixture supplies
 * one document of three pages for the plain conversions; the tests without it write documents of
 * their own, damaged, oversized or very long. The source has to stand in the folder as in.pdf
 * before an action from ConvertTo runs.
 */
#include "PlugIns/Pdf/PdfTests.h"
#include "Support/Program.h"

namespace Quillax::Test {
namespace {

// Only builds the action. The type is passed on unchecked, which lets a test ask for one that does
// not exist.
TNode ConvertTo(const TScratchFolder& folder, const QString& type, const QString& output)
{
    return Action("action.pdf.convert.from",
                  {{"SourcePDFFile", folder / "in.pdf"}, {"OutputFile", folder / output}, {"OutputType", type}});
}

// ShellWord makes the whole script one shell word, so its quotes and line breaks reach Python
// unchanged. Scripts name their files relative to the folder. The expected texts leave out the
// line break that print writes last.
QString Python(const TScratchFolder& folder, const QString& script)
{
    return In(folder, "/usr/bin/python3 -c " + ShellWord(script));
}

// GoogleTest makes a new fixture for each test, so no test sees the output of another and a
// listing of the folder holds only what its own test made.
class ConvertPdf : public testing::Test {
protected:
    // The second text has a letter outside ASCII and the third the characters that markup must
    // escape, so a wrong encoding or a missing escape shows in the formats below. Folder is ready
    // here, as members are constructed before the constructor's body runs.
    ConvertPdf() { MakePages(Folder, "in.pdf", {"Page one text", "Café on page two", "Page three <&> end"}); }

    /// Converts the three pages and checks the log.
    void Convert(const QString& type, const QString& output)
    {
        // The parameter is constant and remove() changes a string in place, hence the copy below.
        // It drops the first two letters: "otText" is logged as "Converting to Text".
        const auto run = RunActions(ConvertTo(Folder, type, output));
        // A failed ASSERT leaves only this helper; the calling test goes on and then reports the
        // missing output as well.
        ASSERT_THAT(run, Succeeds());
        EXPECT_THAT(run.Log(), HasText("Converting to " + QString(type).remove(0, 2)));
        EXPECT_THAT(run.Log(), HasText("Output to " + Folder / output));
        // Comparing the whole list also rules out a second success line, such as one for each
        // page.
        EXPECT_EQ(run.Lines(TStatusTag::Success), QStringList{"Processed 3 pages"});
    }

    // Looks for the parts one by one because the programs that read the formats back put their own
    // spacing and line breaks around them.
    void ExpectThreePagesOfText(const QString& text)
    {
        for (const char* part : {"Page one text", "Café on page two", "Page three <&> end"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << '\n' << text.toStdString();
    }

    TScratchFolder Folder;
};

TEST_F(ConvertPdf, ToTextWithAFormFeedBetweenPages)
{
    Convert("otText", "out.txt");
    const QString text = QString::fromStdString(Folder.Read("out.txt"));
    // Each page ends with a line break of its own, and the form feed stands only between pages:
    // two for three pages, with none after the last.
    EXPECT_EQ(text, QString::fromUtf8("Page one text\n\fCafé on page two\n\fPage three <&> end\n"));
}

TEST_F(ConvertPdf, ToHtmlAndToXhtmlThatXmllintReads)
{
    Convert("otHTML", "out.html");
    const QString html = QString::fromStdString(Folder.Read("out.html"));
    // This reads the raw file, so the characters must appear in their escaped form. The XHTML
    // check below sees them plain again, because xmllint resolves the entities.
    EXPECT_THAT(html, HasText("Page three &lt;&amp;&gt; end"));
    EXPECT_EQ(html.count("class=\"page\""), 3);

    Convert("otXHTML", "out.xhtml");
    ExpectThreePagesOfText(In(Folder, "xmllint --nonet --xpath 'string(/*)' out.xhtml"));
    // The asterisk matches elements in any namespace; a plain element name in XPath would miss
    // those in the XHTML namespace.
    EXPECT_EQ(In(Folder, "xmllint --nonet --xpath \"count(//*[@class='page'])\" out.xhtml"), "3");
}

TEST_F(ConvertPdf, ToRtfThatUnrtfReads)
{
    Convert("otRTF", "out.rtf");
    // unrtf writes HTML, where the third page's characters may stand as entities, so they are
    // turned back before the comparison.
    ExpectThreePagesOfText(In(Folder, "unrtf --html out.rtf | /usr/bin/python3 -c "
                                      "'import html, sys; print(html.unescape(sys.stdin.read()))'"));
    // A break stands between pages only, so three pages have two.
    EXPECT_EQ(QString::fromStdString(Folder.Read("out.rtf")).count("\\page"), 2);
}

TEST_F(ConvertPdf, ToAnExcelWorkbookWithASheetAPage)
{
    Convert("otExcel", "out.xls");
    // Prints one line a sheet with the first column's cells joined by a bar. A page whose single
    // line was spread over several rows would show as extra bars.
    const QString sheets = Python(Folder, "import xlrd\n"
                                          "book = xlrd.open_workbook('out.xls')\n"
                                          "for sheet in book.sheets():\n"
                                          "    print(sheet.name + ': ' + ' | '.join(sheet.col_values(0)))\n");
    EXPECT_EQ(sheets, QString::fromUtf8("Page 1: Page one text\nPage 2: Café on page two\nPage 3: Page three <&> end"));
}

TEST_F(ConvertPdf, ToOneTiffFileOfThreeLzwPages)
{
    Convert("otTIFF", "out.tiff");
    const QString info = In(Folder, "tiffinfo out.tiff 2>&1");
    // tiffinfo describes each picture in the file separately, so the scheme is named once a page.
    EXPECT_EQ(info.count("Compression Scheme: LZW"), 3) << info.toStdString();
    // The page of 612 by 792 points at 96 dots an inch: 612 * 96 / 72 = 816 and 792 * 96 / 72 =
    // 1056.
    EXPECT_THAT(info, HasText("Image Width: 816 Image Length: 1056"));
    // The listing shows that the pages share one file and that nothing else is left beside it.
    EXPECT_EQ(In(Folder, "ls"), "in.pdf\nout.tiff");
}

TEST_F(ConvertPdf, ToPicturesAPageAFile)
{
    // The first page takes the output name as given and later ones add _2 and _3 before the
    // extension. Each use below fills the extension into a copy, since replace() changes the
    // string it is called on.
    const QString sizes = "from PIL import Image\n"
                          "for name in ['out%s', 'out_2%s', 'out_3%s']:\n"
                          "    image = Image.open(name)\n"
                          "    print(image.format, image.size, image.mode)\n";
    Convert("otBMP", "out.bmp");
    EXPECT_EQ(Python(Folder, QString(sizes).replace("%s", ".bmp")),
              "BMP (816, 1056) RGB\nBMP (816, 1056) RGB\nBMP (816, 1056) RGB");
    // 32 bits a pixel, in the header itself.
    EXPECT_EQ(Folder.Read("out.bmp").substr(28, 2), std::string("\x20\x00", 2));

    Convert("otJPEG", "out.jpg");
    EXPECT_EQ(Python(Folder, QString(sizes).replace("%s", ".jpg")),
              "JPEG (816, 1056) RGB\nJPEG (816, 1056) RGB\nJPEG (816, 1056) RGB");
    // What the page shows survives: the second page differs from the first.
    EXPECT_NE(Folder.Read("out.jpg"), Folder.Read("out_2.jpg"));

    Convert("otEMF", "out.emf");
    // The reader takes the bounds, which count the last pixel in, as one pixel less.
    EXPECT_EQ(Python(Folder, QString(sizes).replace("%s", ".emf")),
              "WMF (815, 1055) RGB\nWMF (815, 1055) RGB\nWMF (815, 1055) RGB");
    // An EMF header carries this signature at byte 40, after the record's type and size and two
    // rectangles of 16 bytes each.
    EXPECT_EQ(Folder.Read("out_3.emf").substr(40, 4), " EMF");
    // The records follow each other to the end of the file: the header, the page's bitmap, the end.
    const QString records =
        Python(Folder, "import struct\n"
                       "data = open('out_2.emf', 'rb').read()\n"
                       "at, kinds = 0, []\n"
                       "while at < len(data):\n"
                       "    kind, size = struct.unpack_from('<II', data, at)\n"
                       "    kinds.append(kind)\n"
                       "    at += size\n"
                       "print(kinds, at == len(data), struct.unpack_from('<I', data, 48)[0] == len(data))\n");
    EXPECT_EQ(records, "[1, 81, 14] True True");
}

TEST(ConvertPdfPages, JpegPagesLookLikePdftoppmsAtTheSameResolutionAndQuality)
{
    // Pages of several sizes, a turned one among them, so that a page drawn at the wrong size, place or turn shows,
    // and a bitmap kept from the page before would too.
    const TScratchFolder folder;
    QString lines;
    // The doubled backslash leaves \n as two characters in the string, which the JSON below reads
    // as a line break. A real line break is not allowed inside a JSON string.
    for (int line = 1; line <= 40; ++line)
        lines += QString("Line %1 of a full page, in twelve points of Helvetica\\n").arg(line);
    // Sizes are in points: 300 by 399 becomes 400 by 532 pixels at 96 dots an inch. The turned
    // page swaps its sides to 1056 by 816.
    MakePdf(folder, "in.pdf",
            "{\"pages\": [{\"text\": \"" + lines +
                "\"}, {\"text\": \"A page turned\\nby a quarter\", \"rotate\": 90}, "
                "{\"text\": \"" +
                lines + "\", \"size\": [300, 399]}, {\"text\": \"The last page\"}]}");
    ASSERT_THAT(RunActions(ConvertTo(folder, "otJPEG", "out.jpg")), Succeeds());
    EXPECT_EQ(In(folder, "ls"), "in.pdf\nout.jpg\nout_2.jpg\nout_3.jpg\nout_4.jpg");
    // Resolution and quality equal the action's own, so only small coding differences should
    // remain. With fewer than ten pages the files are named peer-1.jpg to peer-4.jpg.
    In(folder, "pdftoppm -jpeg -r 96 -jpegopt quality=90 in.pdf peer");
    // Per page: the two sizes, the mean difference of the two pictures and how far the peer's is from white, both in
    // grey levels of 0 to 255 a pixel.
    const QString compared =
        Python(folder, "from PIL import Image, ImageChops, ImageStat\n"
                       "for page, ours in enumerate(['out', 'out_2', 'out_3', 'out_4'], 1):\n"
                       "    ours = Image.open(ours + '.jpg').convert('L')\n"
                       "    peer = Image.open(f'peer-{page}.jpg').convert('L')\n"
                       "    white = Image.new('L', peer.size, 255)\n"
                       "    difference = ImageStat.Stat(ImageChops.difference(ours, peer)).mean[0]\n"
                       "    ink = ImageStat.Stat(ImageChops.difference(white, peer)).mean[0]\n"
                       "    print(ours.size, peer.size, f'{difference:.3f}', f'{ink:.3f}')\n");
    const QStringList pages = compared.split('\n');
    ASSERT_EQ(pages.size(), 4) << compared.toStdString();
    const QStringList sizes{"(816, 1056)", "(1056, 816)", "(400, 532)", "(816, 1056)"};
    for (int page = 0; page < 4; ++page) {
        // A line such as "(816, 1056) (816, 1056) 0.210 9.400" splits into "(816, 1056", the same
        // again, and "0.210 9.400". The split eats the closing brackets, so they are put back for
        // the comparison.
        const QStringList figures = pages[page].split(") ");
        ASSERT_EQ(figures.size(), 3) << pages[page].toStdString();
        EXPECT_EQ(figures[0] + ')', sizes[page]) << "page " << page + 1;
        EXPECT_EQ(figures[1] + ')', sizes[page]) << "page " << page + 1;
        const double difference = figures[2].section(' ', 0, 0).toDouble();
        const double ink = figures[2].section(' ', 1, 1).toDouble();
        // What the JPEG coding of the same pixels leaves, far below what the text itself puts on the page.
        EXPECT_LT(difference, 1.0) << "page " << page + 1 << ": " << pages[page].toStdString();
        // The fixed limit alone would let a blank picture pass for a page with little text. A
        // blank picture differs by the whole ink figure, so a tenth of it rules that out: an ink
        // of 2.0 allows less than 0.2.
        EXPECT_LT(difference, ink / 10) << "page " << page + 1 << ": " << pages[page].toStdString();
    }
}

TEST(ConvertPdfPages, APageThatCannotBeReadFailsThePictureFormatsAndIsNoCopyOfThePageBefore)
{
    const TScratchFolder folder;
    MakePages(folder, "in.pdf", {"one", "two"});
    std::string pdf = folder.Read("in.pdf");
    // The page tree now promises a third page that it does not hold. Both texts have eight
    // characters, so the offsets in the cross-reference table stay right and only the page itself
    // is missing. Should the text not be found, replace() throws and the test fails.
    pdf.replace(pdf.find("/Count 2"), 8, "/Count 3");
    folder.Write("in.pdf", pdf);
    for (const QString type : {"otJPEG", "otBMP"}) {
        const QString output = type == "otJPEG" ? "out.jpg" : "out.bmp";
        EXPECT_THAT(RunActions(ConvertTo(folder, type, output)),
                    FailsWith("Error converting: Page 3 could not be read"));
        // Pages read before the failure keep their files, while the missing page gets none:
        // out_2.jpg is there, out_3.jpg is not.
        EXPECT_TRUE(folder.Exists(output.section('.', 0, 0) + "_2." + output.section('.', 1)));
        EXPECT_FALSE(folder.Exists(output.section('.', 0, 0) + "_3." + output.section('.', 1)));
    }
}

TEST(ConvertPdfPages, APageTooLargeForItsPixelsFailsThePictureFormatsInsteadOfBecomingAWhiteDot)
{
    // Beyond what a bitmap's size in bytes can count at 96 dpi, in either layout of its pixels.
    const TScratchFolder folder;
    // At 96 dots an inch 200000 points are about 266667 pixels a side. With three bytes a pixel
    // that is some 213 thousand million bytes, far above the range of 32 bits.
    MakePdf(folder, "in.pdf",
            R"({"pages": [{"text": "one"}, {"text": "huge", "size": [200000, 200000]}, {"text": "three"}]})");
    for (const QString extension : {"jpg", "bmp", "tiff"}) {
        const QString type = extension == "jpg" ? "otJPEG" : extension == "bmp" ? "otBMP" : "otTIFF";
        EXPECT_THAT(RunActions(ConvertTo(folder, type, "out." + extension)),
                    FailsWith("Error converting: Page 2 is too large to be rendered"));
        // The formats with a file a page have already written page one when page two fails. TIFF
        // has one file for all pages, and a failed conversion leaves none.
        EXPECT_EQ(folder.Exists("out." + extension), extension != "tiff") << extension.toStdString();
        EXPECT_FALSE(folder.Exists("out_2." + extension)) << extension.toStdString();
    }
    // A page of a point on each side is one pixel all the same.
    MakePdf(folder, "in.pdf", R"({"pages": [{"text": "dot", "size": [1, 1]}]})");
    // One point is 1.33 pixels at this resolution; the size must come out as one whole pixel and
    // not be refused.
    ASSERT_THAT(RunActions(ConvertTo(folder, "otJPEG", "dot.jpg")), Succeeds());
    EXPECT_EQ(Python(folder, "from PIL import Image\nprint(Image.open('dot.jpg').size)"), "(1, 1)");
}

TEST(ConvertPdfPages, ConversionsOfTwoDocumentsAtOnceGiveTheFilesThatEachGivesAlone)
{
    // Each conversion draws with its own fonts into its own bitmap, so branches that run together share no pixels.
    const TScratchFolder folder;
    QString lines;
    for (int line = 1; line <= 30; ++line)
        lines += QString("Line %1 in Helvetica\\n").arg(line);
    // Five full pages and a short last one make six. The other document has three pages of
    // different shapes, so a bitmap shared between branches would show in size as well as in
    // content.
    MakePdf(folder, "a.pdf",
            "{\"pages\": [" + QString("{\"text\": \"" + lines + "\"}, ").repeated(5) + "{\"text\": \"The end\"}]}");
    MakePdf(folder, "b.pdf",
            R"({"pages": [{"text": "Turned", "rotate": 90}, {"text": "Small", "size": [300, 399]}, {"text": "B"}]})");
    const auto conversions = [&](const QString& into) {
        TNodes actions;
        // The first entry names the tuple type, which the bare braces after it cannot supply
        // themselves.
        for (const auto& [source, type, output] : {std::tuple<QString, QString, QString>{"a.pdf", "otJPEG", "a.jpg"},
                                                   {"b.pdf", "otJPEG", "b.jpg"},
                                                   {"a.pdf", "otTIFF", "a.tiff"},
                                                   {"b.pdf", "otBMP", "b.bmp"}})
            actions.push_back(Action("action.pdf.convert.from", {{"SourcePDFFile", folder / source},
                                                                 {"OutputFile", folder / (into + '/' + output)},
                                                                 {"OutputType", type}}));
        return actions;
    };
    In(folder, "mkdir alone together");
    // One conversion at a time gives the reference that the parallel rounds are compared with.
    for (const TNode& conversion : conversions("alone"))
        ASSERT_THAT(RunActions(conversion), Succeeds());
    const QString files = In(folder, "ls alone");
    // Six and three JPEG files, one TIFF for the whole document and three BMP files make thirteen.
    ASSERT_EQ(files.split('\n').size(), 6 + 3 + 1 + 3) << files.toStdString();
    // Interference depends on timing and may be absent from a single run, hence several rounds.
    // Each writes to the same names again.
    for (int round = 0; round < 3; ++round) {
        ASSERT_THAT(RunActions(Action("action.group.parallel", conversions("together"))), Succeeds());
        EXPECT_EQ(In(folder, "ls together"), files);
        // Shell is used here for its exit code: diff ends with 0 only when both folders hold the
        // same files with the same bytes.
        const TShellResult differences = Shell("cd " + ShellWord(folder / "") + " && diff -r alone together");
        EXPECT_EQ(differences.ExitCode, 0) << "round " << round << ": " << differences.Output.toStdString();
    }
}

TEST_F(ConvertPdf, FailsForAnUnknownTypeAndForWhatIsNoPdf)
{
    const auto unknown = RunActions(ConvertTo(Folder, "otUnknown", "out.txt"));
    EXPECT_THAT(unknown, FailsWith("Unknown output type"));
    // An unknown type has to be refused before the conversion is announced.
    EXPECT_THAT(unknown.Log(), Not(HasText("Converting to")));
    Folder.Write("bad.pdf", "%PDF-1.4 no more");
    const auto bad =
        Action("action.pdf.convert.from",
               {{"SourcePDFFile", Folder / "bad.pdf"}, {"OutputFile", Folder / "out.txt"}, {"OutputType", "otText"}});
    // Only the prefix is compared, because what follows depends on how reading the damaged file
    // fails.
    EXPECT_THAT(RunActions(bad), FailsWith("Error converting: "));
    EXPECT_THAT(RunActions(bad.Set("SourcePDFFile", Folder / "none.pdf")),
                FailsWith("Source File not found: " + Folder / "none.pdf"));
    // None of the three failures may leave an output file behind.
    EXPECT_EQ(In(Folder, "ls"), "bad.pdf\nin.pdf");
}

TEST(ConvertPdfPages, TheActionsErrorIsAMessageOfItsOwnAfterPopplersWarningsInTheExportedLog)
{
    const TScratchFolder folder;
    folder.Write("in.pdf", "%PDF-1.4 no more");
    const QString project = folder / "Convert.ovp5";
    // The project is saved and run by the program itself, since this test is about the exit code
    // and the exported log.
    Prepare(ConvertTo(folder, "otText", "out.txt")).SaveAs(project);
    EXPECT_EQ(Orvanta({project, "--quiet", "--export", folder / "log.xml"}).ExitCode, 1);
    const QString log = QString::fromStdString(folder.Read("log.xml"));
    EXPECT_THAT(log, HasText("<message status=\"2\" statusText=\"Warning\"  ><![CDATA[error: Couldn't find trailer "
                             "dictionary"));
    // The closing ]]> right after Poppler's text shows that its message ends there. The action's
    // error must open a message of its own, with status 3 instead of 2.
    EXPECT_THAT(log, HasText("Couldn't read xref table]]>"));
    EXPECT_THAT(log, HasText("<message status=\"3\" statusText=\"Error\"  ><![CDATA[Error converting: "));
}

TEST(ConvertPdfPages, PopplersComplaintsAreWarningsOfTheAction)
{
    const TScratchFolder folder;
    MakePages(folder, "in.pdf", {"one", "two"});
    std::string pdf = folder.Read("in.pdf");
    // Spoils the first text operator only, at equal length, so stream lengths and offsets stay
    // valid. The first page's text is lost, yet the conversion has to go on to the second page.
    pdf.replace(pdf.find(") Tj"), 4, ") Tx");
    folder.Write("in.pdf", pdf);
    // Captured output must be empty: the complaints belong in the log and not on the error stream.
    // It is fetched before the first ASSERT, so that a failure there cannot leave the capture
    // open.
    testing::internal::CaptureStderr();
    const auto run = RunActions(ConvertTo(folder, "otText", "out.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Warnings(), HasText("Unknown operator 'Tx'"));
    EXPECT_THAT(QString::fromStdString(folder.Read("out.txt")), HasText("two"));
}

TEST(ConvertPdfPages, AStopOrATerminateEndsTheConversionBetweenPages)
{
    const TScratchFolder folder;
    QStringList texts;
    // Enough pages that the conversion is still at work when the request to end arrives.
    for (int page = 1; page <= 400; ++page)
        texts << "Page " + QString::number(page);
    MakePages(folder, "in.pdf", texts);
    for (const bool terminate : {false, true}) {
        auto run = Prepare(ConvertTo(folder, "otBMP", "out.bmp"), Step("After"));
        // This line is logged before the pages are done, so waiting for it makes sure that the
        // request meets a running conversion and not one yet to start.
        run.Start().AwaitLine("Output to");
        terminate ? run.Terminate() : run.Stop();
        EXPECT_THAT(run, FailsWith("Stopped."));
        EXPECT_THAT(run.Log(), Not(HasText("Processed")));
        // The step that follows the conversion must not run after either request.
        EXPECT_EQ(run.Steps(), "");
        EXPECT_FALSE(folder.Exists("out_400.bmp"));
    }
}

} // namespace
} // namespace Quillax::Test
