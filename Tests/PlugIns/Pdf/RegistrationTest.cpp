#include "Core/Actions/Action.h"
#include "Core/Actions/ActionService.h"
#include "Support/Run.h"
#include "Support/Shell.h"

#include <unistd.h>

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
    UseStudio();
    const std::vector<const TClassInfo*> classes = RegisteredActionClasses("JQPDF");
    EXPECT_EQ(classes.size(), 4);
    for (const TClassInfo* type : classes) {
        EXPECT_GE(ActionService()->GetImageIndexByClass(*type), 0) << type->Name;
        EXPECT_EQ(ActionService()->GetActionPropertyPages(*type).size(), 1) << type->Name;
    }
}

/// Which of the PDF back end's libraries the process has loaded.
QStringList LoadedLibraries()
{
    const QString maps = ShellOutput("cat /proc/" + QString::number(getpid()) + "/maps");
    QStringList loaded;
    for (const char* library : {"Pdf.Backend.so", "libqpdf", "libpoppler", "libQt6Gui", "libtiff", "libgsf", "libuemf"})
        if (maps.contains(library))
            loaded << library;
    return loaded;
}

TEST(PdfPackage, LoadsItsLibrariesOnlyWhenAnActionNeedsThem)
{
    UsePackage("JQPDF");
    ASSERT_THAT(
        RunActions(Variable("Out"), Action("action.variable.set", {{"VariableName", "Out"}, {"NewValue", "x"}})),
        Succeeds());
    EXPECT_EQ(LoadedLibraries(), QStringList());
    const TScratchFolder folder{{"broken.pdf", "%PDF-1.4"}};
    const auto convert = Action(
        "action.pdf.convert.from",
        {{"SourcePDFFile", folder / "broken.pdf"}, {"OutputFile", folder / "out.txt"}, {"OutputType", "otText"}});
    EXPECT_THAT(RunActions(convert), FailsWith("Error converting: "));
    EXPECT_THAT(LoadedLibraries(), testing::IsSupersetOf({"Pdf.Backend.so", "libqpdf", "libpoppler", "libQt6Gui"}));
}

TEST(PdfPackage, DescribesEachActionByItsStoredValues)
{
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
