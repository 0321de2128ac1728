/*
 * Builds the four settings pages of the XCopy action and registers them with it. The first three
 * lay out their controls in their constructors and tie them to the action by member pointer, so
 * the bindings carry the values and the pages have no load or save code. The main page also keeps
 * pointers to its two path edits, because one browse menu can fill either of them. The exclusion
 * page inherits its list from the base frame and adds a check of the entries.
 */
#include "Forms/Design/FileAndDirListFrame.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/XCopyAction.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"

namespace Quillax {

namespace {

using T = TJQXCopyAction;

// Takes the paths, the logging level and the copy mode. The button and menu handlers capture this,
// so they are valid only while the page lives.
class TXCopyMainFrame : public TActionPage {
public:
    TXCopyMainFrame() : TActionPage("Main")
    {
        Group("Source (file, directory, or directory with filespec)");
        // The menu handlers reach FDestination, which is set further down. That works because they
        // run on a click, after the constructor has finished.
        FSource = &Edit("txtFileOrDir", &T::Source).Menu({{"File...", [this] { ChooseFile(); }}, {"Folder...", [this] {
                                                                                                      ChooseFolder();
                                                                                                  }}});
        Group("Destination directory");
        FDestination = &Edit("txtDest", &T::Destination).Button([this](const QString& current) {
            // A cancelled prompt gives an empty optional, which is passed on unchanged. A chosen
            // C:\Out becomes C:\Out\, the form XCopy takes as a directory.
            const auto folder = FolderPrompt()(current);
            return folder ? IncludeTrailingPathDelimiter(*folder) : folder;
        });
        Note("(existing destination files will be overwritten)");

        Group("Logging");
        RadioGroup(&T::XCopyLogMode, {{"rbLogNormal", "Normal"}, {"rbLogQuiet", "Quiet"}, {"rbLogVerbose", "Verbose"}})
            .InRow();
        Group("Mode");
        RadioGroup(&T::XCopyMode, {{"rbNormal", "Normal file/directory copy mode"},
                                   {"rbRecursive", "Recursive file/directory copy mode"},
                                   {"rbTest", "Test mode (displays files that would be copied)"},
                                   {"rbDirStructure", "Create directory structure (does not copy files)"}});
    }

private:
    /// The menu fills the source, unless the user is in the destination.
    TEditControl& MenuTarget() const { return focusWidget() == FDestination->Widget() ? *FDestination : *FSource; }

    void ChooseFile()
    {
        // Settled once before the dialog opens, so the edit that supplies the starting text is
        // also the one that gets the result.
        TEditControl& target = MenuTarget();
        if (const auto file = FilePrompt("Select File", "All Files|*.*")(target.Text()))
            target.SetText(*file);
    }

    void ChooseFolder()
    {
        TEditControl& target = MenuTarget();
        if (const auto folder = FolderPrompt()(target.Text()))
            target.SetText(IncludeTrailingPathDelimiter(*folder) + (&target == FSource ? "*.*" : ""));
    }

    // Both pointers are set in the constructor and used without a null check by MenuTarget, so
    // neither edit may become optional.
    TEditControl* FSource = nullptr;
    TEditControl* FDestination = nullptr;
};

class TXCopyOptionsFrame : public TActionPage {
public:
    TXCopyOptionsFrame() : TActionPage("Options")
    {
        Group("Copy options");
        CheckBox("chkOnlyExisting", "Only copy files which already exist in destination",
                 &T::OnlyFilesThatAlreadyExist);
        CheckBox("chkShortNames", "Copy using short names", &T::CopyUsingShortNames);
        CheckBox("chkNetworked", "Copy networked files in restartable mode", &T::CopyNetworkedFiles);
        // Kept in a variable because the next check box names it as the choice it cannot be
        // combined with.
        auto& newer = CheckBox("chkNewer", "Only copy newer files", &T::CopyNewerFiles);
        CheckBox("chkChangedAfter", "Copy files changed after:", &T::CopyFilesChnagedAfter).Excludes(newer);
        DateEdit("dteFilesChangedAfterDate", &T::ChangedAfterDate).Beside();
        CheckBox("chkVerify", "Verify files after copying", &T::Verify);
        CheckBox("chkIgnoreErrors", "Continue copying if error occurs", &T::IgnoreErrors);
        CheckBox("chkEmptyDirs", "Copy empty directories (recursive copies only)", &T::CopyEmptyDirectories);
    }
};

class TXCopyAttribFrame : public TActionPage {
public:
    // Qt reads a single & in a caption as a shortcut marker, so it is doubled to show one.
    TXCopyAttribFrame() : TActionPage("Attributes && Security")
    {
        Group("Attributes");
        auto& archive = CheckBox("chkOnlyArchive", "Only copy files with the archive bit set", &T::OnlyArchiveFiles);
        CheckBox("chkTurnOffArchive", "and turn off archive bit of files copied", &T::TurnOffArchiveBit)
            .Indent()
            .EnabledBy(archive);
        CheckBox("chkHiddenAndSys", "Copy hidden and system files also", &T::CopyHiddenAndSys);
        CheckBox("chkOverwriteReadOnly", "Overwrite readOnly files", &T::OverwriteReadOnly);
        CheckBox("chkAttributes", "Copy attributes (normally read-only attributes will be reset)", &T::CopyAttributes);

        Group("Security");
        auto& ownership = CheckBox("chkOwnership", "Copy file ownership and ACL information", &T::CopyOwnershipAndACL);
        auto& audit = CheckBox("chkAudit", "Copy file audit settings", &T::CopyFileAuditSettings);
        // Ticking audit also ticks ownership. Because of the "or", unticking audit leaves
        // ownership as it was.
        audit.OnChange([&] { ownership.SetChecked(ownership.IsChecked() || audit.IsChecked()); });
        CheckBox("chkEncrypted", "Allow copying of encrypted files to destination that does not support encryption",
                 &T::CopyEncryptedIfNotSupportedInDest);
    }
};

class TJQXcopyExcludeFilesFrame : public TFilesAndDirListFrame {
public:
    TJQXcopyExcludeFilesFrame() : TFilesAndDirListFrame("Exclude Files", &T::ExcludeFiles)
    {
        setObjectName("ExcludeFiles");
        SetupDialog("Exclude Files", "", "");
    }

protected:
    // Offers to strip * from the file name, since XCopy matches exclusions as substrings. The
    // entry is edited in place. Only Cancel returns false; No keeps the entry as typed and still
    // accepts it.
    bool CheckFileName(QString& entry) override
    {
        const QString name = ExtractFileName(entry);
        // Only the part after the last folder is tested, and only for *, so most entries pass
        // without a question.
        if (!name.contains(u'*'))
            return true;
        const QString plain = QString(name).remove(u'*');
        const TMessageAnswer answer = HostDialogs()->MessageBox(
            {.Text = Format("Filename %s contains wildcard character *. \r\n\r\nXCopy does not support wildcards, only "
                            "substring matching. \r\n\r\nChange %s to %s?",
                            name, name, plain),
             .Title = "Invalid Wildcard",
             .Icon = TMessageIcon::Question,
             .Buttons = TMessageButtons::YesNoCancel});
        // Replaces just the name within the entry: C:\Src\*.obj has the name *.obj and becomes
        // C:\Src\.obj.
        if (answer == TMessageAnswer::Yes)
            entry.replace(entry.indexOf(name), name.size(), plain);
        return answer != TMessageAnswer::Cancel;
    }
};

} // namespace

// The frames are in an unnamed namespace, so other source files can reach them only through this
// function.
void RegisterXCopyDesign()
{
    RegisterPages<T, TXCopyMainFrame, TXCopyOptionsFrame, TXCopyAttribFrame, TJQXcopyExcludeFilesFrame>();
}

} // namespace Quillax
