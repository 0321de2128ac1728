#include "Core/Actions/FileSets/FileSetDeleteAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/TreeDeletion.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TJQFileSetDeleteAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.fileset.deletefiles").ActionName("FileSet Delete Files").Help(7570, "FileSets.html");
    type.Property("IgnoreDeleteFailures", &Self::IgnoreDeleteFailures)
        .Caption("Ignore delete failures")
        .Help("Do not fail the action or stop deleting files if a file fails to be deleted");
    type.Property("LogEachFileDelete", &Self::LogEachFileDelete)
        .Caption("Log each file deleted")
        .Help("Write the filename to the log for each file as it's being deleted");
    type.Property("FileSetName").Caption("FileSet name").Help("The name of the FileSet to use");
    type.Property("PurgeFolders", &Self::PurgeFolders);
}

bool TJQFileSetDeleteAction::DoFileSetOperation(IJQFileSet& fileSet)
{
    const auto files = fileSet.GetFileList();
    int count = 0;
    auto group = MessageGroup("Files deleted");
    for (const TFileRec& file : *files) {
        if (IsInterrupted())
            return Fail("Stop Requested");
        try {
            Delete(TPath::Literal(file.Path), count);
            LogEach("Deleted: " + ShownEscaped(file.Path));
        } catch (const EOSError& error) {
            const QString problem = Format("Delete failed (%s) : %s", error.Reason(), ShownEscaped(file.Path));
            if (!IgnoreDeleteFailures)
                return Fail(problem);
            LogInfo(problem);
        }
    }
    group.Close();
    return Succeed(Format("Deleted %d files.", count));
}

void TJQFileSetDeleteAction::Delete(const TPath& path, int& count)
{
    const auto status = PurgeFolders ? FindStatus(path.Trimmed(), TLinks::NoFollow) : std::nullopt;
    if (status && status->Kind == TFileKind::Folder)
        return Purge(path, count);
    DeleteFile(path.Trimmed());
    ++count;
}

void TJQFileSetDeleteAction::Purge(const TPath& folder, int& count)
{
    TTreeDeletion how;
    how.BeforeEntering = [&](const TPath& path) { LogEach("Recursing directory [" + path.Shown() + ']'); };
    how.BeforeRemovingFolder = [&](const TPath& path) { LogEach("Removing directory [" + path.Shown() + ']'); };
    how.BeforeDeletingFile = [&](const TPath&) {
        if (IsInterrupted())
            throw EFailAction("Stop Requested");
    };
    how.AfterDeletingFile = [&](const TPath& path) {
        LogEach("Deleted: " + path.Shown());
        ++count;
    };
    how.ShouldRetry = [&](const TPath&, int errorCode, int attempt) {
        if (attempt > 1)
            return false;
        LogWarning(SysErrorMessage(errorCode) + " : Retrying...");
        return Wait(std::chrono::seconds(1));
    };
    EmptyFolder(folder, how);
    RemoveDir(folder, TReadOnly::Ignore);
}

void TJQFileSetDeleteAction::LogEach(const QString& text)
{
    if (LogEachFileDelete)
        LogInfo(text);
}

} // namespace Quillax
