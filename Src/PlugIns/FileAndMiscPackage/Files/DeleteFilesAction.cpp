/*
 * Deletes the files that match a file spec and stops at the first one that cannot be deleted.
 * `Execute` expands and trims the spec, and `DeleteMatches` refuses one without a folder before
 * any search starts. Each match has to pass `IsDeletable` before it is deleted and counted in
 * `FFilesAffected`. `Execute` then makes the result from that count and from how the search ended.
 */
#include "PlugIns/FileAndMiscPackage/Files/DeleteFilesAction.h"

#include "Platform/Files/Attributes.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

namespace {

/// The root does not count: it is what "%Folder%/*" comes to when the variable is empty.
bool HasFolderPart(const QString& specification)
{
    // `C:\Temp\*.log` has a folder part, while `*.log` and `\*.log` have none. `all_of` is true
    // for an empty text, so a bare name is refused along with the root.
    return !std::ranges::all_of(ExtractFilePath(specification), IsPathDelimiter);
}

bool IsDeletable(const TFileMatch& match)
{
    // A link is accepted before any attributes are read, so the System attribute does not hold it
    // back. A file that has it is passed over without a message or an error.
    return match.CountsAsFileOrLink() &&
           (match.IsLink || !GetFileAttributes(match.Path).Contains(TFileAttribute::System));
}

} // namespace

void TDeleteFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.delete").ActionName("Delete File(s)");
    type.Help(550, "Plugins/DeleteFiles.html").Group("Delete Files");
    type.Property("FileSpec", &Self::FileSpec)
        .Caption("File specification")
        .Help("Either specify the name/path of a file, or use a file specification that includes wild cards (* or ?)")
        .Required("File Spec", "The file spec has not been set");
    type.Property("FilesAffected", &Self::GetFilesAffected).Public();
    type.Property("DeleteReadOnly", &Self::DeleteReadOnly)
        .Caption("Delete read only files")
        .Help("Force deletion of files marked as Read Only");
    type.Property("DeleteHidden", &Self::DeleteHidden)
        .Caption("Delete hidden files")
        .Help("Force deletion of files marked as Hidden");
    type.Property("FailIfNoFile", &Self::FailIfNoFile)
        .Caption("Fail if no file")
        .Help("Force the action to fail if no files are deleted");
    type.Property("LogFilesDeleted", &Self::LogFilesDeleted)
        .Public()
        .Caption("Log deleted files")
        .Help("Log each file that is actually deleted");
}

QString TDeleteFilesAction::GetFormattedDescription() const
{
    return Format("%s [ %s ]", GetActionName(), FileSpec);
}

bool TDeleteFilesAction::Execute()
{
    FFilesAffected = 0;
    QString specification;
    try {
        specification = TrimPath(ExpandExpression(FileSpec));
    } catch (const std::exception& error) {
        return Fail("Unable to delete file: " + FileSpec, "Error: " + MessageOf(error));
    }
    // A spec that expands to nothing is not searched for. It counts as finding no file, so
    // `FailIfNoFile` alone decides the result.
    if (specification.isEmpty())
        return !FailIfNoFile;

    const bool succeeded = DeleteMatches(specification);
    // This also follows a failure on the very first file, whose own error has then been reported
    // already.
    if (FFilesAffected == 0 && FailIfNoFile)
        return Fail("Failing because 0 files deleted.");
    // After a failure the files deleted before it stay deleted, but no success message is given.
    return succeeded &&
           Succeed(FFilesAffected == 1 ? u"1 file deleted."_s : Format("%d files deleted.", FFilesAffected));
}

bool TDeleteFilesAction::DeleteMatches(const QString& specification)
{
    if (!HasFolderPart(specification))
        return Fail("Unable to delete files: " + ShownEscaped(specification), "File spec must include a path");

    LogInfo("Deleting files matching filespec: " + TPath(specification).Shown());
    // The callback returns true to go on, also past a match that is left alone, and the false of
    // `Fail` at the first error.
    return ForEachMatch(*this, specification, {}, [&](const TFileMatch& match) {
        if (!IsDeletable(match))
            return true;
        try {
            DeleteFile(match.Path, DeleteReadOnly ? TReadOnly::Ignore : TReadOnly::Refuse);
        } catch (const EOSError& error) {
            return Fail("Error deleting file : " + match.Path.Shown(), "Error Reason: " + error.Reason());
        }
        // Only reached when `DeleteFile` did not raise, so the count holds real deletions.
        ++FFilesAffected;
        if (LogFilesDeleted)
            LogInfo("Deleted file: " + match.Path.Shown());
        return true;
    });
}

} // namespace Quillax
