/*
 * Drives the property pages of the PDF actions with no person at the screen. A test builds an
 * action from stored properties, opens its pages in a host, clicks and types by widget name, then
 * writes the pages back and compares the stored values. Edited prepares the run, and the tests
 * find the action in it by the name "Edited". Changes are read back after Write, so a test that
 * drops that call would compare old values. Browse buttons get their paths from scripted dialogs,
 * whose answers must be in place before the click.
 */
#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

// The run is prepared but not started, so these tests see stored properties and never touch a PDF
// file. Without properties the page shows what a new action holds.
TTestRun Edited(const QString& storedName, TProperties properties = {})
{
    UseWidgets();
    return Prepare(Action(storedName, std::move(properties)).Named("Edited"));
}

TEST(PdfPages, KeepUntouchedValuesAndWriteEveryEdit)
{
    UseWidgets();
    UsePackage("JQPDF");
    for (const char* storedName :
         {"action.pdf.merge", "action.pdf.convert.to", "action.pdf.edit", "action.pdf.convert.from"}) {
        // An action without properties is enough, since it serves just to find the class whose
        // pages are checked.
        const TClassInfo& type = Action(storedName, {}).Class();
        CheckActionPages(type, ActionService()->GetActionPropertyPages(type));
    }
}

TEST(PdfMergePage, EditsTheFilesAndOptions)
{
    // IncludeOutlines starts on and RenameLikeNameFields is not given, so the two clicks below go
    // opposite ways: one must store "False", the other "True".
    const auto run = Edited("action.pdf.merge", {{"IncludeOutlines", true}});
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(pages.tabText(0), "Merge Options");
    EXPECT_TRUE(IsChecked(pages, "cbOutlines"));
    EXPECT_EQ(TextOf(pages, "cbRenameFields"), "Rename likename fields");
    EXPECT_EQ(HintOf(pages, "edtFile1Button"), "Click to browse for location");

    TScriptedDialogs dialogs;
    // Stands in for the path a user would pick. It goes through the page and must turn up in
    // PDFFile1 after Write.
    dialogs.Answers = {"/in/one.pdf"};
    Click(pages, "edtFile1Button");
    EXPECT_EQ(dialogs.LastFile.Title, "Select File");
    EXPECT_EQ(dialogs.LastFile.Filter, "PDF Files (*.pdf)|*.pdf|All Files|*.*");
    Type(pages, "edtFile2", "two.pdf");
    Type(pages, "edtOutput", "out.pdf");
    Click(pages, "cbOutlines");
    Click(pages, "cbRenameFields");
    pages.Write();
    EXPECT_EQ(run.Property("PDFFile1"), "/in/one.pdf");
    EXPECT_EQ(run.Property("PDFFile2"), "two.pdf");
    EXPECT_EQ(run.Property("OutputPDFFile"), "out.pdf");
    EXPECT_EQ(run.Property("IncludeOutlines"), "False");
    EXPECT_EQ(run.Property("RenameLikeNameFields"), "True");
}

TEST(PdfEditPage, EditingTheSourceDisablesTheOutputAtOnce)
{
    // The stored text has a CR LF break, which the memo must show as a plain "\n". EditInputFile
    // starts on, so the output field has to be disabled from the beginning.
    const auto run = Edited("action.pdf.edit", {{"EditInputFile", true}, {"HTMLTextOut", "one\r\ntwo"}});
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(pages.tabText(0), "Insert Text Options");
    EXPECT_FALSE(IsEnabled(pages, "edtOutput"));
    // Two clicks take the box off and on again with no Write between them, so the output field has
    // to follow the click itself. The box ends as it began, which is why EditInputFile is still
    // "True" below.
    Click(pages, "chkEditInput");
    EXPECT_TRUE(IsEnabled(pages, "edtOutput"));
    Click(pages, "chkEditInput");
    EXPECT_FALSE(IsEnabled(pages, "edtOutput"));
    EXPECT_EQ(TextOf(pages, "lblNote"), "NOTE: Co-ordinates are\nmeasured from the top\nleft hand corner");
    EXPECT_EQ(TextOf(pages, "memText"), "one\ntwo");

    Type(pages, "edtXLoc", "72");
    // The numbers are kept as typed text: "36.5" must come back with its fraction.
    Type(pages, "edtYLoc", "36.5");
    Type(pages, "edtPageRange", "1,3-5");
    pages.Write();
    EXPECT_EQ(run.Property("TextOutX"), "72");
    EXPECT_EQ(run.Property("TextOutY"), "36.5");
    EXPECT_EQ(run.Property("PageRange"), "1,3-5");
    EXPECT_EQ(run.Property("EditInputFile"), "True");
}

TEST(PdfConvertToPage, BrowsesForRichTextAndForPdf)
{
    const auto run = Edited("action.pdf.convert.to");
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(pages.tabText(0), "Convert Options");
    EXPECT_EQ(TextOf(pages, "lblFormats"), "The following formats are supported: RTF");
    TScriptedDialogs dialogs;
    // The answers are used in order: the first click takes the RTF path, the second the PDF path.
    dialogs.Answers = {"/in/letter.rtf", "/out/letter.pdf"};
    Click(pages, "edtFile1Button");
    EXPECT_EQ(dialogs.LastFile.Filter, "RTF Files (*.rtf)|*.rtf|All Files|*.*");
    Click(pages, "edtOutputButton");
    EXPECT_EQ(dialogs.LastFile.Filter, "PDF Files (*.pdf)|*.pdf|All Files|*.*");
    pages.Write();
    EXPECT_EQ(run.Property("SourceFile"), "/in/letter.rtf");
    EXPECT_EQ(run.Property("OutputPDFFile"), "/out/letter.pdf");
}

TEST(PdfConvertPage, AnUnknownTypeShowsAsHtmlAndBecomesItWhenClicked)
{
    const auto run = Edited("action.pdf.convert.from");
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(pages.tabText(0), "Convert to Options");
    EXPECT_TRUE(IsChecked(pages, "rbHTML"));
    for (const char* hidden : {"rbPNG", "rbSVG", "rbWMF"})
        EXPECT_FALSE(IsVisible(pages, hidden)) << hidden;
    // Writing without a click must keep "otUnknown", or merely opening the page would change the
    // action. A click on the button that is already checked still counts as a choice and stores
    // "otHTML".
    pages.Write();
    EXPECT_EQ(run.Property("OutputType"), "otUnknown");
    Click(pages, "rbHTML");
    pages.Write();
    EXPECT_EQ(run.Property("OutputType"), "otHTML");
}

TEST(PdfConvertPage, AClickedFormatChangesTheExtensionOfAnOutputThatIsThere)
{
    const auto run = Edited("action.pdf.convert.from", {{"OutputType", "otText"}});
    TPageHost pages(run.Find("Edited"));
    EXPECT_TRUE(IsChecked(pages, "rbText"));
    // The output is empty here, so the click has no extension to change and must not invent a file
    // name.
    Click(pages, "rbTIFF");
    EXPECT_EQ(TextOf(pages, "edtOutput"), "");
    Type(pages, "edtOutput", "/out/report.txt");
    // The rows share one page, so each starts from the output of the row before: report.txt
    // becomes report.tiff, then report.bmp, and so on. The first row clicks rbTIFF, which is
    // checked already, and must still change the extension.
    const struct {
        const char* Button;
        const char* Output;
        const char* Type;
    } clicks[] = {{"rbTIFF", "/out/report.tiff", "otTIFF"},    {"rbBitmap", "/out/report.bmp", "otBMP"},
                  {"rbXHTML", "/out/report.xhtml", "otXHTML"}, {"rbExcel", "/out/report.xls", "otExcel"},
                  {"rbJpeg", "/out/report.jpg", "otJPEG"},     {"rbEMF", "/out/report.emf", "otEMF"},
                  {"rbRTF", "/out/report.rtf", "otRTF"},       {"rbHTML", "/out/report.html", "otHTML"}};
    for (const auto& [button, output, type] : clicks) {
        Click(pages, button);
        EXPECT_EQ(TextOf(pages, "edtOutput"), output);
        pages.Write();
        EXPECT_EQ(run.Property("OutputType"), type);
    }
}

TEST(PdfConvertPage, AChosenFileSelectsItsFormat)
{
    const auto run = Edited("action.pdf.convert.from", {{"OutputType", "otRTF"}});
    TPageHost pages(run.Find("Edited"));
    // The rows build on each other: "otText" in the last two is what notes.TXT stored. Extensions
    // match in either case, and sheet.XLS keeps its capitals. The two web names are rewritten to
    // .htm, yet report.xhtml still selects XHTML while page.ASPX selects HTML.
    const struct {
        const char* Chosen;
        const char* Output;
        const char* Checked;
        const char* Type;
    } choices[] = {
        {"/out/report.xhtml", "/out/report.htm", "rbXHTML", "otXHTML"},
        {"/out/page.ASPX", "/out/page.htm", "rbHTML", "otHTML"},
        {"/out/sheet.XLS", "/out/sheet.XLS", "rbExcel", "otExcel"},
        {"/out/scan.tiff", "/out/scan.tiff", "rbTIFF", "otTIFF"},
        {"/out/notes.TXT", "/out/notes.TXT", "rbText", "otText"},
        // The hidden formats leave the stored type alone.
        {"/out/picture.png", "/out/picture.png", "rbPNG", "otText"},
        {"/out/other.doc", "/out/other.doc", "rbPNG", "otText"},
    };
    TScriptedDialogs dialogs;
    for (const auto& [chosen, output, checked, type] : choices) {
        dialogs.Answers = {chosen};
        Click(pages, "edtOutputButton");
        // The filter is the same in each row, whatever format the row before selected.
        EXPECT_EQ(dialogs.LastFile.Filter,
                  "HTML Files (*.htm,*.html)|*.htm;*.html|Bitmap Files (*.bmp)|*.bmp|Excel Files (*.xls)|*.xls|"
                  "Jpeg Files (*.jpg)|*.jpg|EMF Files (*.emf)|*.emf|TIFF Files (*.tiff)|*.tiff|"
                  "RTF Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|All Files|*.*");
        EXPECT_EQ(TextOf(pages, "edtOutput"), output);
        EXPECT_TRUE(IsChecked(pages, checked)) << chosen;
        pages.Write();
        EXPECT_EQ(run.Property("OutputType"), type) << chosen;
    }
}

} // namespace
} // namespace Quillax::Test
