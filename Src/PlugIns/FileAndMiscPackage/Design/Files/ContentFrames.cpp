// The pages of the actions that write a new file.

#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Files/ConcatAction.h"
#include "PlugIns/FileAndMiscPackage/Files/CreateTextFileAction.h"

namespace Quillax {

namespace {

// Joins up to two sources into a destination. The second may stay empty when the first is to be
// appended to an existing file.
class TConcatFilesFrame : public TActionPage {
public:
    TConcatFilesFrame() : TActionPage("Concat Files")
    {
        using T = TConcatAction;
        Group("Files");
        FileEdit("txtSource1", &T::SourceFile1, "", "").LabelAbove("Source file one:");
        FileEdit("txtSource2", &T::SourceFile2, "", "")
            .LabelAbove("Source file two (optional if appending file 1 to destination):");
        // Uses a save prompt, unlike the sources, because the destination need not exist yet.
        Edit("txtDest", &T::DestinationFile).Save("", "").LabelAbove("Destination file:");
        Group("If destination file exists");
        // The buttons carry no values, so their order is what links them to DestExistsAction. Add
        // or move an entry only together with the enum.
        RadioGroup(&T::DestExistsAction, {{"rbFail", "Fail if exists"},
                                          {"rbAppend", "Append to if exists"},
                                          {"rbOverwrite", "Overwrite if exists"}});
    }
};

class TCreateFileFrame : public TActionPage {
public:
    TCreateFileFrame() : TActionPage("Create Text File")
    {
        using T = TJQCreateTextFileAction;
        Group("New file location");
        Edit("edtNewFile", &T::NewFileName).Save("", "Text Files (*.txt)|*.txt|All Files|*.*", "*.txt");
        Group("Options");
        // These captions also count by position: "UTF8" has index 1 and "UTF16 Big Endian" index
        // 3. Reordering them would change the encoding a selection stands for.
        DropDown("cboEncoding", &T::Encoding, {"Ansi", "UTF8", "UTF16", "UTF16 Big Endian"}).Label("Encoding :");
        CheckBox("chkBOM", "Write byte order mark", &T::WriteBOM).Beside();
        CheckBox("chkOverwrite", "Overwrite existing file", &T::OverwriteExisting);
        CheckBox("chkCreateDir", "Create directory if required", &T::CreateDirectory);
        Group("File contents");
        Memo("memFileContents", &T::FileContents);
    }
};

} // namespace

// Makes both pages available to the designer; the classes themselves are not visible outside this
// source file.
void RegisterFileContentDesign()
{
    RegisterPages<TConcatAction, TConcatFilesFrame>();
    RegisterPages<TJQCreateTextFileAction, TCreateFileFrame>();
}

} // namespace Quillax
