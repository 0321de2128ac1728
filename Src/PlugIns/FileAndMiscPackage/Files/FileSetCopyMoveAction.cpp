/*
 * Copies or moves the files listed by a FileSet into a destination folder. `DoFileSetOperation`
 * refreshes the set if asked to, `TransferFiles` walks its list, and `DoFileOperation` takes one
 * file through making the folder, the overwrite check, the transfer and the clearing of
 * attributes. Progress is shown over the whole set, in a `TProgress` passed down to the transfer.
 * A file that fails raises `ECopyMoveError`, which ends the run and leaves the files already done
 * where they are, while a skipped file only returns false.
 */
#include "PlugIns/FileAndMiscPackage/Files/FileSetCopyMoveAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

namespace {

using enum TCopyOverwriteMode;

/// The failure of one file, which ends the run.
QUILLAX_EXCEPTION(ECopyMoveError, Exception);

/// Raises a refusal by the system as `ECopyMoveError`, with its reason after `introduction`.
void Attempt(const QString& introduction, const auto& step)
{
    // Only `EOSError` is translated. Other exceptions pass through to the handlers of
    // `DoFileSetOperation`.
    try {
        step();
    } catch (const EOSError& error) {
        throw ECopyMoveError(introduction + error.Reason());
    }
}

} // namespace

/// Over the bytes of the whole set.
struct TJQFileSetCopyMoveAction::TProgress {
    TTransferProgress Shown;
    // Taken from the set before any file is looked at. Skipped files are not added to `Done`, so a
    // run may end below this total.
    std::int64_t Total = 0;
    // Holds finished files only; the part done of the current file is added just for display, in
    // `Transfer`.
    std::int64_t Done = 0;
};

void TJQFileSetCopyMoveAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.fileset.copymove").ActionName("FileSet Copy/Move").Help(6330, "FileSets.html");
    type.Property("DestinationFolder", &Self::DestinationFolder)
        .Caption("Destination Folder")
        .Help("The new location to move or copy the files to");
    type.Property("RecreateHierarchy", &Self::RecreateHierarchy)
        .Caption("Recreate Hierarchy")
        .Help(
            "If this option is not set, then all the files in the FileSet (regardless of their path) will be placed in the destination directory");
    type.Property("Move", &Self::Move)
        .Caption("Move Files")
        .Help("Set this to Move files, otherwise a copy will be performed");
    type.Property("FailIfFileNotFound", &Self::FailIfFileNotFound)
        .Caption("Fail if file not found")
        .Help("The action will fail if any of the files in the FileSet are not found when performing the copy or move");
    type.Property("RefreshBefore", &Self::RefreshBefore)
        .Caption("Refresh before copy/move")
        .Help(
            "If this option is set the FileSet will be refreshed before this action runs.  This means it will be recreated by using the patterns/filters from the FileSet Define action.");
    type.Property("OverwriteMode", &Self::OverwriteMode)
        .Caption("Overwrite mode")
        .Help(
            "Select what you would like the action to do if files of the same name are found in the destination directory");
    type.Property("ClearAttributes", &Self::ClearAttributes)
        .Caption("Clear attributes")
        .Help(
            "This option removes the following flags from the newly created files: ReadOnly, System, Hidden, Archive");
    // Only texts are added here; the property itself comes from the base class.
    type.Property("FileSetName").Caption("FileSet name").Help("The name of the FileSet to use");
}

void TJQFileSetCopyMoveAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    // Termination is asked for between two files and, in a copy, also during one.
    SetCanTerminate(true);
}

QString TJQFileSetCopyMoveAction::GetFormattedDescription() const
{
    if (FileSetName.isEmpty())
        return Inherited::GetFormattedDescription();
    return Format("FileSet %s [ %s ]", Move ? "Move" : "Copy", FileSetName);
}

bool TJQFileSetCopyMoveAction::DoFileSetOperation(IJQFileSet& fileSet)
{
    try {
        if (RefreshBefore) {
            LogInfo("Refreshing file list...");
            fileSet.RefreshFileSet(*this);
            // The list of a refresh that was cut short is not the whole set.
            if (IsInterrupted())
                return false;
        }
        // After a termination `TransferFiles` gives false, and `&&` then keeps the success message
        // from being sent.
        return TransferFiles(fileSet, ExpandRequiredPath(*this, "Destination Folder", DestinationFolder)) &&
               Succeed(Format("Finished %s files in FileSet %s", GetVerb(), FileSetName));
    } catch (const EFailAction& error) {
        // The messages of this and the next exception are complete and are shown as they stand;
        // other errors get an introduction. The general handler has to stay last, or it would take
        // the errors derived from its type.
        return Fail(error.Message());
    } catch (const ECopyMoveError& error) {
        return Fail(error.Message());
    } catch (const std::exception& error) {
        return Fail("An error occurred : " + MessageOf(error));
    }
}

/// False when the action was terminated between two files.
bool TJQFileSetCopyMoveAction::TransferFiles(const IJQFileSet& fileSet, const TPath& destination)
{
    const TPath base = fileSet.GetExpandedBaseDirectory();
    const auto files = fileSet.GetFileList();
    TProgress progress{TTransferProgress(*this), fileSet.GetTotalSize()};

    auto group = MessageGroup(Format("%s %d files", GetVerb(), files->size()));
    group.SetTag(TStatusTag::Information);
    for (const TFileRec& file : *files) {
        if (IsTerminated())
            return false;
        const TPath source = TPath::Literal(file.Path);
        // The list may be older than the state of the disk, so each file is looked for just before
        // its turn.
        if (!FileExists(source)) {
            if (FailIfFileNotFound)
                throw ECopyMoveError("File not found : " + ShownEscaped(file.Path));
            LogWarning("Skipping file not found : " + ShownEscaped(file.Path));
        } else if (DoFileOperation(source, destination / PlaceOf(source, base), progress)) {
            // The size in the list is added once the file is through, which sets the starting
            // point for the progress of the next one.
            progress.Shown.Advance(progress.Done += file.Size, progress.Total);
        }
    }
    return true;
}

/// Where the file goes below the destination.
QString TJQFileSetCopyMoveAction::PlaceOf(const TPath& file, const TPath& base)
{
    // With the base `C:\Src`, the file `C:\Src\lib\a.txt` goes to `lib\a.txt` below the
    // destination. Without the hierarchy it is just `a.txt`, so files of the same name from
    // different folders share a target, and the second one meets `OverwriteMode`.
    if (RecreateHierarchy) {
        if (const auto place = PlaceBelow(file, base))
            return *place;
        LogWarning(
            "WARNING : File " + file.Shown() +
            " not contained within FileSet base directory. Cannot recreate hierarchy. File will be copied to root of target directory.");
    }
    return file.Name();
}

/// False when the file was skipped.
bool TJQFileSetCopyMoveAction::DoFileOperation(const TPath& source, const TPath& target, TProgress& progress)
{
    const QString text = Format("%s %s to %s...", GetVerb(), source.Shown(), target.Shown());
    LogInfo(text);
    progress.Shown.Announce(text);

    const TPath folder = target.Parent();
    // Done for every file, with or without the hierarchy, so the destination folder need not exist
    // beforehand.
    Attempt("Error : Unable to create directory " + folder.Shown() + " - ", [&] { ForceDirectories(folder); });
    if (!MayWrite(target))
        return false;

    // Used in `owReadOnly` alone: in `owOverwrite`, `MayWrite` has already raised for a read-only
    // target. It has to outlive the transfer, so it is declared outside the step.
    std::optional<TUnprotectedTarget> unprotected;
    if (OverwriteMode == owReadOnly)
        Attempt("Error : Unable to write to destination file " + target.Shown() + ". ",
                [&] { unprotected.emplace(Kind(), target); });
    Attempt("Error : Unable to copy file. Received ", [&] { Transfer(source, target, progress); });
    // Not reached when the transfer raised; the guard is then destroyed without being told of a
    // replacement.
    if (unprotected)
        unprotected->Replaced();
    // Comes last, when the file is already in place. A failure here still ends the run, and the
    // file stays at the destination.
    if (ClearAttributes)
        Attempt("Error : Could not clear attributes on destination file. Received ",
                [&] { ClearTargetAttributes(Kind(), target); });
    return true;
}

/// False for a target that is to be left alone; raises for one that fails the action.
bool TJQFileSetCopyMoveAction::MayWrite(const TPath& target)
{
    if (!FileExists(target))
        return true;
    if (OverwriteMode == owFail)
        throw ECopyMoveError("Error : Destination file " + target.Shown() + " already exists.");
    if (OverwriteMode == owIgnore) {
        LogWarning("(Destination file already exists. Skipping.)");
        return false;
    }
    // Only `owOverwrite` and `owReadOnly` get this far. The warning is logged before the read-only
    // check, so it can be followed by that error.
    LogWarning("Overwriting destination file " + target.Shown());
    if (OverwriteMode == owOverwrite && IsReadOnlyTarget(Kind(), target))
        throw ECopyMoveError("Error : Destination file " + target.Shown() + " is read only.");
    return true;
}

void TJQFileSetCopyMoveAction::Transfer(const TPath& source, const TPath& target, TProgress& progress)
{
    // In `owFail` and `owIgnore`, `MayWrite` lets a file through only if its target was free.
    // Refusing here covers a target that has appeared since.
    const bool mayReplace = OverwriteMode == owOverwrite || OverwriteMode == owReadOnly;
    const auto transfer = Move ? MoveFile : CopyFile;
    transfer(source, target, mayReplace ? TExisting::Replace : TExisting::Refuse, [&](std::int64_t done, std::int64_t) {
        // With 300 bytes of earlier files and 50 of this one, out of 1000, it shows 350 of 1000.
        // `Done` itself is left to `TransferFiles`, or these bytes would be counted twice.
        progress.Shown.Advance(progress.Done + done, progress.Total);
        // A false answer asks for the transfer to stop. A move is never asked to stop midway; a
        // termination then takes effect before the next file.
        return Move || !IsTerminated();
    });
}

} // namespace Quillax
