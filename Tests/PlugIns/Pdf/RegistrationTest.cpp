/*
 * Checks what the PDF package offers to the program: its actions in order, their pictures and
 * pages, their descriptions, and the libraries that a console run loads for them. Pages depend on
 * the mode, so the studio test switches it on before it asks for them. LibrariesLoadedBy starts
 * the program as a process of its own, so that libraries already loaded by the tests do not count.
 */
#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Support/Program.h"
#include "Support/Run.h"
#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

TEST(PdfPackage, RegistersItsFourActionsInOrderWithoutPagesForAConsole)
{
    QStringList names;
    for (const TClassInfo* type : RegisteredActionClasses("JQPDF")) {
        names << type->SerializeName;
        EXPECT_TRUE(ActionService()->GetActionPropertyPages(*type).empty()) << type->Name;
    }
    EXPECT_EQ(names,
              QStringList({"action.pdf.merge", "action.pdf.convert.to", "action.pdf.edit", "action.pdf.convert.from"}));
}

TEST(PdfPackage, GivesAStudioAPictureAndAPageForEachAction)
{
    // Without this call the same query gives no pages, as the test above expects.
    UseStudio();
    const std::vector<const TClassInfo*> classes = RegisteredActionClasses("JQPDF");
    EXPECT_EQ(classes.size(), 4);
    for (const TClassInfo* type : classes) {
        EXPECT_GE(ActionService()->GetImageIndexByClass(*type), 0) << type->Name;
        EXPECT_EQ(ActionService()->GetActionPropertyPages(*type).size(), 1) << type->Name;
    }
}

/// The PDF back end's libraries that a console run of the project loads, as the dynamic loader reports them.
QStringList LibrariesLoadedBy(const TScratchFolder& folder, const QString& project)
{
    folder.Write("Run.ovp5", project.toStdString());
    // LD_DEBUG=files makes the loader report the files it opens on the error stream, which is
    // joined to the output here.
    const QString loads = Shell("LD_DEBUG=files " + OrvantaCommand({folder / "Run.ovp5"}) + " 2>&1").Output;
    // Proves that the run reached its action. A run that broke off early would otherwise look like
    // one that needs no libraries.
    EXPECT_THAT(loads, HasText("(1 action: "));
    QStringList loaded;
    // A name counts only after "file=" or a slash, where the loader's report has it. The result
    // keeps the order of this list.
    for (const char* library : {"Pdf.Backend.so", "libqpdf", "libpoppler", "libQt6Gui", "libtiff", "libgsf", "libuemf"})
        if (loads.contains(QString("file=") + library) || loads.contains(QString("/") + library))
            loaded << library;
    return loaded;
}

QString ProjectOf(const QString& action)
{
    // The variable "Out" is declared because the action of the first run sets it.
    return "project\nbegin\ntarget\nbegin\nname = \"Default\"\nrootaction\nbegin\n" + action +
           "end\nend\nvariable\nbegin\nname = \"Out\"\nend\nend\n";
}

TEST(PdfPackage, AConsoleRunLoadsTheLibrariesOnlyWhenAnActionNeedsThem)
{
    const TScratchFolder folder;
    const QString other = "action.variable.set\nbegin\nvariablename = \"Out\"\nnewvalue = \"x\"\nend\n";
    EXPECT_EQ(LibrariesLoadedBy(folder, ProjectOf(other)), QStringList());
    // The project file itself is given as the PDF. The test looks at what gets loaded, not at
    // whether the conversion succeeds.
    const QString convert = "action.pdf.convert.from\nbegin\nsourcepdffile = \"" + folder / "Run.ovp5" +
                            "\"\noutputfile = \"" + folder / "out.txt" + "\"\noutputtype = \"otText\"\nend\n";
    EXPECT_THAT(LibrariesLoadedBy(folder, ProjectOf(convert)),
                testing::IsSupersetOf({"Pdf.Backend.so", "libqpdf", "libpoppler", "libQt6Gui"}));
}

TEST(PdfPackage, DescribesEachActionByItsStoredValues)
{
    // Descriptions show the stored text as it is: %A% is not expanded, and missing coordinates
    // leave "at ,". Editing in place drops the output, and a conversion without a type reads
    // "Unknown".
    const struct {
        TNode Action;
        const char* Description;
    } cases[] = {
        {Action("action.pdf.merge", {{"PDFFile1", "%A%"}, {"PDFFile2", "b.pdf"}, {"OutputPDFFile", "c.pdf"}}),
         "PDF Merge Files [ %A% + b.pdf => c.pdf ]"},
        {Action("action.pdf.edit",
                {{"InputPDFFile", "in.pdf"}, {"OutputPDFFile", "out.pdf"}, {"TextOutX", "1"}, {"TextOutY", "2"}}),
         "PDF Insert Text [ Add text at 1,2 to in.pdf => out.pdf ]"},
        {Action("action.pdf.edit", {{"InputPDFFile", "in.pdf"}, {"OutputPDFFile", "out.pdf"}, {"EditInputFile", true}}),
         "PDF Insert Text [ Add text at , to in.pdf ]"},
        {Action("action.pdf.convert.to", {{"SourceFile", "a.rtf"}, {"OutputPDFFile", "a.pdf"}}),
         "Convert to PDF [ Convert a.rtf to a.pdf ]"},
        {Action("action.pdf.convert.from",
                {{"SourcePDFFile", "a.pdf"}, {"OutputFile", "a.tiff"}, {"OutputType", "otTIFF"}}),
         "Convert PDF [ Converting a.pdf to TIFF => a.tiff ]"},
        {Action("action.pdf.convert.from", {{"SourcePDFFile", "a.pdf"}, {"OutputFile", "a"}}),
         "Convert PDF [ Converting a.pdf to Unknown => a ]"},
    };
    for (const auto& [action, description] : cases)
        EXPECT_EQ(action.Build<TJQAction>()->GetDescription(), description);
}

} // namespace
} // namespace Quillax::Test
