#include "PlugIns/FileAndMiscPackage/Directories/DeleteDirectoryAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Directories/Sweep.h"

#include <cerrno>

namespace Quillax {

namespace {

[[noreturn]] void RaiseNotRemoved(int errorCode)
{
    throw Exception(Format("Error deleting directory : [%s] ", SysErrorMessage(errorCode)));
}

} // namespace

void TDeleteDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.directory.delete").ActionName("Delete Directory").Keywords("Folder");
    type.Help(553, "Plugins/DeleteDirectory.html").Group("Delete Directory").Hide({"Force"});
    type.Property("FileOrDirectory")
        .Caption("Directory")
        .Help("The name of the directory to delete")
        .Required("Directory", "The directory to delete has not been set");
    type.Property("DeleteTree", &Self::DeleteTree)
        .Caption("Delete Tree")
        .Help("Set this if the directory is not empty and all files and subdirectories will also be deleted");
    type.Property("DeleteReadOnly", &Self::DeleteReadOnly)
        .Caption("Delete read only directories")
        .Help("Delete Read Only Files, only has any affect when Delete Tree is True");
    type.Property("DeleteHidden", &Self::DeleteHidden)
        .Caption("Delete hidden directories")
        .Help(
            "Hidden directories will usually cause the action to fail, setting this will force hidden directories to be deleted");
    type.Property("LogDeletedFiles", &Self::LogDeletedFiles)
        .Caption("Log Deleted Files")
        .Help("Records the name of each file and subdirectory deleted");
    type.Property("EnableDelay", &Self::EnableDelay);
    type.Property("FailIfNoDirectory", &Self::FailIfNoDirectory);
}

QString TDeleteDirectoryAction::GetFormattedDescription() const
{
    return Format("Delete %s [ %s ]", DeleteTree ? "Tree" : "Directory", FileOrDirectory);
}

bool TDeleteDirectoryAction::Execute()
{
    TPath folder;
    try {
        folder = ExpandExpression(FileOrDirectory);
        if (IsBlank(folder.Text()) || !DirectoryExists(folder)) {
            Succeed("Delete directory not necessary because directory does not exist: " + folder.Shown());
            return !FailIfNoDirectory;
        }
        if (DeleteTree && !IsLink(folder.Trimmed()))
            DelTree(folder);
        RemoveFolder(folder);
    } catch (const std::exception& error) {
        return Fail(MessageOf(error), "Failed to delete directory : " + folder.Shown());
    }
    return Succeed("Directory deleted: " + folder.Shown());
}

void TDeleteDirectoryAction::DelTree(const TPath& folder)
{
    // Such a folder could be emptied but never removed.
    if (folder.Name() == u"." || folder.Name() == u"..")
        RaiseNotRemoved(EINVAL);

    TTreeDeletion how = PatientDeletion(*this, EnableDelay);
    how.ReadOnly = ReadOnlyRule();
    if (LogDeletedFiles) {
        how.BeforeEntering = [&](const TPath& path) { LogInfo("Recursing directory " + path.Shown() + "/*.*..."); };
        how.BeforeDeletingFile = [&](const TPath& path) { LogInfo("Deleting " + path.Shown() + "..."); };
        how.BeforeRemovingFolder = [this, delay = how.BeforeRemovingFolder](const TPath& path) {
            LogInfo("Removing directory " + path.Shown());
            delay(path);
        };
    }
    try {
        EmptyFolder(folder, how);
    } catch (const ETreeDeletionError& error) {
        throw Exception(Format("Error deleting %s : [%s] \r\n%s", error.IsFolder() ? "directory" : "file",
                               ShownEscaped(error.Path()), error.Reason()));
    }
}

void TDeleteDirectoryAction::RemoveFolder(const TPath& folder)
{
    if (EnableDelay)
        Sleep(RemovalDelay);
    try {
        return RemoveDir(folder, ReadOnlyRule());
    } catch (const EOSError& error) {
        AwaitRetry(*this, error.ErrorCode(), 1500);
    }
    try {
        RemoveDir(folder, ReadOnlyRule());
    } catch (const EOSError& error) {
        if (EntryExists(folder.Trimmed()))
            RaiseNotRemoved(error.ErrorCode());
    }
}

} // namespace Quillax
