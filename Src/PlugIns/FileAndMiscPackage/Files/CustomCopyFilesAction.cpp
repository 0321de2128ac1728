/*
 * Copies or moves the files that match a file spec, leaving only the transfer of a single file to
 * `DoCopyMove`. `Execute` expands the spec and the target, and `DoRecursiveCopyMove` sends each
 * match through `ProcessFile`. Copies into a folder are queued there to run ahead, while a move,
 * or a copy to one target file, goes through `ProcessInTurn`. `Finish` reports queued copies in
 * order, and a copy that failed ahead turns the rest of the run to one file at a time. A file that
 * cannot be transferred raises `ECopyFilesError`, which ends the search and which `Execute` turns
 * into log lines and a failed result.
 */
#include "PlugIns/FileAndMiscPackage/Files/CustomCopyFilesAction.h"

#include "Platform/Base/Finally.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Wildcard.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

namespace {

/// Ends the search, and carries its error lines out of the message group.
class ECopyFilesError : public Exception {
public:
    explicit ECopyFilesError(QStringList lines) : Exception(lines.join(CRLF)), Lines(std::move(lines)) {}

    // Kept apart as well as joined, so that `Execute` can log each line as an error of its own.
    QStringList Lines;
};

} // namespace

void TCustomCopyFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("FileSpec", &Self::GetFileSpec, &Self::SetFileSpec)
        .Required("File Spec", "The file spec has not been set");
    type.Property("Target", &Self::Target).Required("Target", "The target file/directory has not been set");

    type.Group([](Self& action) { return action.Verb() + " Files"; });
    type.Property("Force", &Self::Force)
        .Caption("Force Directories")
        .Help("Use force directories to create a directory and all parent directories that do not already exist.");
    // Named again without a member: this adds texts to the property bound above, as
    // `DescribeWithVerb` does for the help that depends on the verb.
    type.Property("FileSpec").Caption("File Specification");
    type.Property("Target").Caption("Destination").Help("The destination file or directory");
    type.Property("TargetIsDir", &Self::GetTargetIsDir, &Self::SetTargetIsDir)
        .Caption("Destination is a directory")
        .Help("Specifies that the destination is a directory");
    type.Property("FailIfExists", &Self::FailIfExists)
        .Caption("Fail if file exists")
        .Help("Fail if the target file exists");
    type.Property("Overwrite", &Self::Overwrite);
    type.Property("OverwriteReadOnly", &Self::OverwriteReadOnly)
        .Caption("Overwrite read only")
        .Help("Overwrite read only files");
    type.Property("Recurse", &Self::GetRecurse, &Self::SetRecurse).Public().Caption("Recurse subdirectories");
    type.Property("ClearAttributes", &Self::ClearAttributes).Caption("Clear attributes");
    type.Property("FailIfZeroFiles", &Self::FailIfZeroFiles).Caption("Fail if zero files affected");
    type.Hide({"ErrorCount"});
    type.Property("FilesAffected", &Self::FFilesAffected).ReadOnly().Hidden();

    type.Group("Logging");
    type.Property("LogFilesAffected", &Self::LogFilesAffected).Caption("Log each file affected");
}

void TCustomCopyFilesAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    SetCanTerminate(true);
}

void TCustomCopyFilesAction::SetFileSpec(const QString& specification)
{
    // `std::exchange` stores the new spec and hands back the old one, so only a real change to a
    // spec with wildcards raises the folder flag. Setting "*.txt" a second time leaves a flag that
    // was turned off in between as it is.
    if (std::exchange(FFileSpec, specification) != specification && HasWildcards(specification))
        FTargetIsDir = true;
}

void TCustomCopyFilesAction::SetTargetIsDir(bool isFolder)
{
    FTargetIsDir = isFolder;
    // One target file cannot hold a tree, so clearing the folder flag clears recursion too.
    // Setting the flag leaves recursion as it was.
    FRecurse = FRecurse && isFolder;
}

void TCustomCopyFilesAction::SetRecurse(bool recurse)
{
    FRecurse = recurse;
    // The counterpart of the rule in `SetTargetIsDir`. Turning recursion off does not clear the
    // folder flag, since a flat copy may still go into a folder.
    FTargetIsDir = FTargetIsDir || recurse;
}

QString TCustomCopyFilesAction::GetFormattedDescription() const
{
    return Format("%s [ %s -> %s ]", GetActionName(), FFileSpec, Target);
}

bool TCustomCopyFilesAction::Execute()
{
    // Each execution starts from zero, because the count decides the result and, in a move to one
    // target file, whether that target may still be replaced.
    FFilesAffected = 0;
    const TExpandedText specification = ExpandRequired("Source File Spec", FFileSpec);
    const QString source = TrimPath(specification.Value);
    const TPath target = TrimPath(ExpandRequiredPath(*this, "Target File Spec", Target));
    // Made a path, a password would no longer be found to be masked.
    const QString shownSource = TPath(TrimPath(specification.Masked)).Shown();
    LogInfo(Format("%s files: %s -> %s", VerbTrans(), shownSource, target.Shown()));

    const QString verb = LowerCase(VerbPast());
    try {
        auto group = MessageGroupIf(LogFilesAffected, "Files " + VerbPast());
        group.SetTag(TStatusTag::Information);
        const bool matched = DoRecursiveCopyMove(source, target);
        // Closed by hand so that the error below is logged outside the group. When an exception
        // ends the block, the group is left before the handler logs its lines.
        group.Close();
        if (!matched && FailIfZeroFiles && !FRecurse)
            LogError(Format("File not found \"%s\"", shownSource));
    } catch (const ECopyFilesError& error) {
        for (const QString& line : error.Lines)
            LogError(line);
        // With nothing done before the failure, the lines above say it all and the result is just
        // false. After three copied files, "3 files copied before error occurred" is added.
        return FFilesAffected > 0 && Fail(Format("%d files %s before error occurred", FFilesAffected, verb));
    }
    // Files skipped because their target exists are not counted, so a run that skipped all its
    // matches fails here as well.
    if (FailIfZeroFiles && FFilesAffected == 0)
        return Fail("Failing because zero files " + verb);
    return Succeed(Format("%d files %s", FFilesAffected, verb));
}

/// Says whether anything matched; raises for the first file that fails.
bool TCustomCopyFilesAction::DoRecursiveCopyMove(const QString& specification, const TPath& target)
{
    bool matched = false;
    // Unset differs from every place, an empty one included, so the first file gets its folder
    // made.
    std::optional<QString> createdPlace;
    // Files copied into a folder have a target each, so several may be copied at once. Failing in between abandons
    // the copies that were ahead.
    std::optional<TCopyQueue> ahead;
    if (!IsMove() && FTargetIsDir)
        ahead.emplace([this] { return IsTerminated(); });
    // `FCopiesAhead` points at a local of this call, so it has to be cleared on every way out,
    // exceptions included. Declared after `ahead`, this guard runs before the queue is destroyed.
    const TFinally leave([&] { FCopiesAhead = nullptr; });
    FCopiesAhead = ahead ? &*ahead : nullptr;
    FOneByOne = false;
    const TFileSearch search{.Recurse = FRecurse, .Avoid = target, .BeforeWarning = [this] { CatchUp(); }};
    ForEachMatch(*this, specification, search, [&](const TFileMatch& match) {
        // Set before the kind of match is checked: it says that the spec matched something, not
        // that a file was transferred.
        matched = true;
        if (!(IsMove() ? match.CountsAsFileOrLink() : match.CountsAsFile()))
            return true;
        // With the target `D:\Out`, the place `sub\` and the name `a.txt`, the file goes to
        // `D:\Out\sub\a.txt`. Without the folder flag every match has the same target.
        const TPath file = FTargetIsDir ? target / (match.Place + match.Name) : target;
        // The files of a folder come one after another.
        if (Force && std::exchange(createdPlace, match.Place) != match.Place)
            CreateFolderOf(file);
        ProcessFile(match.Path, file);
        return true;
    });
    // The last copies may still be in the queue. They have to be finished while it exists, and
    // before `Execute` judges the run by `FFilesAffected`.
    CatchUp();
    return matched;
}

void TCustomCopyFilesAction::CreateFolderOf(const TPath& file)
{
    try {
        PrepareFolderOf(file);
    } catch (const EOSError& error) {
        // Files found earlier are counted and logged before this failure is raised. If one of them
        // fails in turn, its error is raised instead.
        CatchUp();
        throw ECopyFilesError({Format("Failed to create directory structure for directory \"%s\". %s",
                                      ShownEscaped(ExtractFilePath(file.Text())), error.Reason())});
    }
}

void TCustomCopyFilesAction::ProcessFile(const TPath& source, const TPath& target)
{
    // Not even the target is looked at first: the copy itself finds a name that is taken, and then the file is
    // done again in its turn.
    if (FCopiesAhead && !FOneByOne) {
        if (const auto oldest = FCopiesAhead->Add(source, target))
            Finish(*oldest);
        return;
    }
    // After a copy has failed ahead, the queue can still hold later ones. They are finished first,
    // so that files are reported in the order in which they were found.
    CatchUp();
    ProcessInTurn(source, target);
}

void TCustomCopyFilesAction::ProcessInTurn(const TPath& source, const TPath& target)
{
    // Replacing what this execution has just moved there would destroy that file.
    const bool holdsMovedFile = IsMove() && !FTargetIsDir && FFilesAffected > 0;
    // `FailIfExists` wins over `Overwrite`. When a.txt and b.txt are moved to one target file with
    // `Overwrite` set, a.txt may replace what was there. For b.txt the count is already 1, so it
    // fails with "File Already Exists!".
    const bool mayReplace = Overwrite && !FailIfExists && !holdsMovedFile;
    const bool exists = FileExists(target);
    if (exists) {
        if (!FailIfExists && !Overwrite)
            return LogInfo("Skipping existing file " + target.Shown());
        if (!mayReplace)
            RaiseFailure(source, target, "File Already Exists!");
        if (!OverwriteReadOnly && IsReadOnlyTarget(FKind, target))
            RaiseFailure(source, target, "File Already Exists and is marked as Read Only");
    }

    Transfer(source, target, mayReplace ? TExisting::Replace : TExisting::Refuse, exists);
    Transferred(source, target);
}

void TCustomCopyFilesAction::Transferred(const TPath& source, const TPath& target)
{
    // Counted before the attributes are cleared: the file has arrived by then, so a failure to
    // clear them is only a warning and the run goes on.
    ++FFilesAffected;
    try {
        if (ClearAttributes)
            ClearTargetAttributes(FKind, target);
    } catch (const EOSError& error) {
        LogWarning(error.Message());
    }
    if (LogFilesAffected)
        LogInfo(Format("%s %s to %s", VerbPast(), source.Shown(), target.Shown()));
}

void TCustomCopyFilesAction::Finish(const TCopyQueue::TOutcome& outcome)
{
    // A failure ahead is not yet a failure of the run. If the name was taken and `Overwrite` is
    // set, the second try may replace the file and the run goes on; with `FailIfExists` it raises.
    if (outcome.Failure) {
        // Whatever stood in its way, it now meets the checks and the failure that it would have met in its turn.
        // What follows most likely meets the same, so it waits for its turn too.
        FOneByOne = true;
        return ProcessInTurn(outcome.Source, outcome.Target);
    }
    // The progress that the copy would have shown on this thread.
    TTransferProgress progress(*this);
    progress.Announce(Format("%s File : %s to : %s", VerbTrans(), outcome.Source.Shown(), outcome.Target.Shown()));
    progress.Advance(outcome.Done, outcome.Total);
    Transferred(outcome.Source, outcome.Target);
}

void TCustomCopyFilesAction::CatchUp()
{
    // `Next` is dereferenced unchecked, which relies on the test for an empty queue. `Finish`
    // retries through `ProcessInTurn` and not `ProcessFile`, which would come back into this loop.
    while (FCopiesAhead && !FCopiesAhead->IsEmpty())
        Finish(*FCopiesAhead->Next());
}

void TCustomCopyFilesAction::Transfer(const TPath& source, const TPath& target, TExisting existing, bool exists)
{
    TTransferProgress progress(*this);
    progress.Announce(Format("%s File : %s to : %s", VerbTrans(), source.Shown(), target.Shown()));
    // The texts of the paths are compared, not the files that they lead to.
    if (IsMove() && source.Text() == target.Text())
        return LogInfo("Skipping same file " + source.Shown());
    try {
        // Only a target that is there can be protected.
        std::optional<TUnprotectedTarget> unprotected;
        if (exists)
            unprotected.emplace(FKind, target);
        DoCopyMove(source, target, existing, progress);
        // Reached only when the transfer did not raise. On an error the guard is destroyed without
        // this call, before the handler below runs.
        if (unprotected)
            unprotected->Replaced();
    } catch (const EOSError& error) {
        RaiseFailure(source, target, "Win32 Error : " + error.Reason());
    }
}

void TCustomCopyFilesAction::RaiseFailure(const TPath& source, const TPath& target, const QString& reason) const
{
    // The names and the reason are separate lines, which `Execute` logs one by one.
    throw ECopyFilesError(
        {Format("Failed to %s File : %s -> %s", LowerCase(Verb()), source.Shown(), target.Shown()), reason});
}

} // namespace Quillax
