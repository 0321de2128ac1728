/*
 * Builds the pages of the actions that create, delete, clean, move and rename directories, and
 * registers them. Creating and deleting share a base page that supplies the folder edit, and each
 * adds its own options after it. The other three bind members of their own actions directly. Three
 * of the actions also get a folder editor for their path property.
 */
#include "Core/Design/Page.h"
#include "PlugIns/FileAndMiscPackage/Design/Registration.h"
#include "PlugIns/FileAndMiscPackage/Directories/CleanDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/CreateDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/DeleteDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/MoveDirectoryAction.h"
#include "PlugIns/FileAndMiscPackage/Directories/RenameDirAction.h"

namespace Quillax {

namespace {

// Meant only as a base, hence the protected constructor. The edit is bound to a member of
// TFileOrDirectoryAction, so a derived page must serve an action that inherits from it.
class TFileOrDirFrame : public TActionPage {
protected:
    TFileOrDirFrame(const QString& heading, const QString& label) : TActionPage("Details")
    {
        Group(heading);
        FolderEdit("txtFileOrDir", &TFileOrDirectoryAction::FileOrDirectory).LabelAbove(label).Hint("Directory");
    }
};

class TCreateDirectoryFrame : public TFileOrDirFrame {
public:
    // The base constructor runs first, so the check box lands below the folder edit, in the group
    // the base opened.
    TCreateDirectoryFrame() : TFileOrDirFrame("Create directory", "New directory name")
    {
        CheckBox("chkForce", "Force directories", &TCreateDirectoryAction::Force);
        Note("Use force directories to create a directory and all parent directories that do not already exist.")
            .Indent()
            .Disabled();
    }
};

class TDeleteDirFrame : public TFileOrDirFrame {
public:
    TDeleteDirFrame() : TFileOrDirFrame("Delete directory", "Directory:")
    {
        using T = TDeleteDirectoryAction;
        // Opens a new group; without it the boxes would join the one begun by the base page.
        Group("Options");
        CheckBox("chkDelTree", "Delete all files in all subdirectories (\"Delete tree\")", &T::DeleteTree);
        CheckBox("chkDeleteReadOnly", "Delete read only directories", &T::DeleteReadOnly);
        CheckBox("chkDeleteHidden", "Delete hidden directories", &T::DeleteHidden);
        CheckBox("cbLog", "Log each file and directory deleted", &T::LogDeletedFiles);
        CheckBox("cbFailIfNoDir", "Fail if directory does not exist", &T::FailIfNoDirectory);
    }
};

class TCleanDirectoryFrame : public TActionPage {
public:
    TCleanDirectoryFrame() : TActionPage("Details")
    {
        using T = TCleanDirectoryAction;
        Group("Clean directory");
        FolderEdit("txtDirectory", &T::Directory).Hint("Directory");
        Group("Options");
        CheckBox("cbFailIfNoDir", "Fail if directory does not exist", &T::FailIfNoDirectory);
    }
};

class TMoveDirectoryFrame : public TActionPage {
public:
    TMoveDirectoryFrame() : TActionPage("Move Directory")
    {
        using T = TJQMoveDirectoryAction;
        Group("Source");
        FolderEdit("txtDirectory", &T::Directory).Hint("Directory");
        Group("Destination");
        FolderEdit("txtDestinationDirectory", &T::DestinationDirectory).Hint("Directory");
    }
};

class TRenameDirFrame : public TActionPage {
public:
    TRenameDirFrame() : TActionPage("Rename File or Directory")
    {
        using T = TRenameDirAction;
        Group("Source");
        // The group is filled button by button, so that each path edit can be placed beneath its
        // own button. The values are explicit: true stands for a directory and false for a file.
        auto& kind = RadioGroup(&T::RenameDir);
        kind.Add("rbDir", "Rename directory", true);
        FolderEdit("txtDir", &T::SourceDirectory, "Select the folder to rename").Indent();
        auto& isFile = kind.Add("rbFile", "Rename file", false);
        FileEdit("txtFile", &T::SourceFile, "Select File", "").Indent();
        Group("New name");
        // One edit takes the new name for both kinds, although the member is named after
        // directories.
        Edit("txtNewDirName", &T::NewDirName);
        // Overwriting applies only to files, so the box is disabled while a directory is being
        // renamed.
        CheckBox("chkOverwrite", "Overwrite Existing File", &T::OverWriteExisting).EnabledBy(isFile);
    }
};

} // namespace

// The editors are tied to a property by its name as text. The compiler does not check that text,
// so renaming a property means changing it here too.
void RegisterDirectoriesDesign()
{
    RegisterEditor<TCreateDirectoryAction, TSelectDirectoryEditor>("FileOrDirectory");
    RegisterPages<TCreateDirectoryAction, TCreateDirectoryFrame>();
    RegisterEditor<TDeleteDirectoryAction, TSelectDirectoryEditor>("FileOrDirectory");
    RegisterPages<TDeleteDirectoryAction, TDeleteDirFrame>();
    RegisterEditor<TCleanDirectoryAction, TSelectDirectoryEditor>("Directory");
    RegisterPages<TCleanDirectoryAction, TCleanDirectoryFrame>();
    // Moving and renaming get pages only, with no separate editor for their path properties.
    RegisterPages<TJQMoveDirectoryAction, TMoveDirectoryFrame>();
    RegisterPages<TRenameDirAction, TRenameDirFrame>();
}

} // namespace Quillax
