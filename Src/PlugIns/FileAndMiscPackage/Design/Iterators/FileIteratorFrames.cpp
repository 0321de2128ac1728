#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Iterators/FileIterator.h"
#include "PlugIns/FileAndMiscPackage/Iterators/FolderIterator.h"

namespace Quillax {

namespace {

void AddLoopVariable(TFormBuilder& form)
{
    form.VariablePicker("cboVariable", {&TJQBaseIterator::GetJQVariable, &TJQBaseIterator::SetJQVariable})
        .Label("Loop variable:");
}

class TFileIteratorFrame : public TActionPage {
public:
    TFileIteratorFrame() : TActionPage("Details")
    {
        using T = TFileIterator;
        Group("Files");
        auto& source = RadioGroup(&T::UseFileSet);
        auto& bySpecification = source.Add("rbFileSpec", "Iterate file spec (ie c:\\MyDir\\*.exe)", false);
        Panel().Indent();
        FileEdit("txtFileSpec", &T::FileSpec, "Select File", "All Files(*.*)|*.*").EnabledBy(bySpecification);
        auto& recurse = CheckBox("chkRecurse", "Recurse", {&T::GetRecurse, &T::SetRecurse}).EnabledBy(bySpecification);
        CheckBox("chkFindAnyFile", "Include hidden and system files", &T::FindAnyFile).EnabledBy(bySpecification);
        CheckBox("chkStrictExtension", "Strict extension match", &T::StrictExtensionMatch);
        DropDown("cmbFilesAndDirectories", &T::IncludedAttributes,
                 {"Files only", "Directories only", "Files & directories"});
        EndPanel();

        auto& bySet = source.Add("rbFileSet", "Iterate FileSet", true);
        Panel().Indent().EnabledBy(bySet);
        FileSetPicker("cboFileSet", &T::FileSetName, true);
        CheckBox("chkRefreshBefore", "Refresh FileSet contents before first iteration", &T::FileSetRefreshBefore);
        CheckBox("chkRefreshAfterEach", "Refresh FileSet contents after each iteration", &T::FileSetRefreshAfterEach);

        Group("Variable");
        AddLoopVariable(*this);
        auto& fullPath = CheckBox("chkIncludePath", "Include path when setting variable",
                                  {&T::GetIncludeFilePath, &T::SetIncludeFilePath});
        CheckBox("chkIncludeRelativePath", "Include relative path when setting variable",
                 {&T::GetIncludeRelativePath, &T::SetIncludeRelativePath})
            .EnabledBy(bySet)
            .Excludes(fullPath);
        Note("Only available on FileSets. Uses base folder of FileSet to determine relative path.").Indent();
        recurse.Implies(fullPath);
    }
};

class TFolderIteratorFrame : public TActionPage {
public:
    TFolderIteratorFrame() : TActionPage("Details")
    {
        using T = TFolderIterator;
        AddLoopVariable(*this);
        FolderEdit("txtDir", &T::StartingFolder).Label("Starting folder:");
        auto& recurse = CheckBox("chkRecurse", "Recurse", {&T::GetRecurse, &T::SetRecurse});
        recurse.Implies(
            CheckBox("chkIncludePath", "Include path", {&T::GetIncludeFolderPath, &T::SetIncludeFolderPath}));
        CheckBox("chkHiddenSystem", "Iterate hidden and system directories", &T::IncludeHiddenSystem);
    }
};

} // namespace

void RegisterFileIteratorsDesign()
{
    RegisterPages<TFileIterator, TFileIteratorFrame>();
    RegisterPages<TFolderIterator, TFolderIteratorFrame>();
}

} // namespace Quillax
