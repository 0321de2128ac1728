// The archive's queries and writers: each takes the lock and hands over to the open file.

#include "Core/Logging/Archive.h"

#include "Core/Logging/ArchiveDB.h"
#include "Core/Logging/Export.h"
#include "Core/Logging/PageCheck.h"
#include "Core/Logging/ItemQueries.h"
#include "Core/Logging/StatsQueries.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Sqlite.h"

namespace Quillax {

// What the writers hold back is written before `FDatabase` is tested, because recovering from a
// failure there can replace the open file or leave none. A closed archive answers with a
// value-initialised result of the operation's own type: 0 for a count, an empty list, a null
// reference, false. The lock must be re-entrant, since `Write` takes it again on this thread.
template <class TOperation>
auto TJQLogArchive::WithDatabase(TOperation operation)
{
    const std::lock_guard lock(FLock);
    WritePendingForReader();
    return FDatabase ? operation(*FDatabase) : decltype(operation(*FDatabase))();
}

/// What the writers hold back fails here only because a reader came first: it is reported and recovered from as the
/// receiver does, and the reader reads what there is.
void TJQLogArchive::WritePendingForReader()
{
    try {
        // By the time an error arrives here, `WriteWhile` has counted it and silenced the writers.
        // Errors of another kind than SQL pass on to the reader.
        Write(&TRunWriter::WritePending);
    } catch (const ESqlError& error) {
        RecoverFromBrokenLogFile(error);
    }
}

void TJQLogArchive::SetMaxEntries(int maxEntries)
{
    // Zero and negative numbers become 1, so -5 keeps one run. The value is atomic, so setting it
    // does not wait for a busy file.
    FMaxEntries = std::max(maxEntries, 1);
}

void TJQLogArchive::SetBuildRunning(bool running)
{
    // Takes the state lock alone, so it may be called with or without `FLock` held, and the order
    // of the two locks stays the same.
    const std::lock_guard lock(FStateMutex);
    FBuildRunning = running;
    FStateChanged.NotifyAll();
}

void TJQLogArchive::WaitForBuildFinish()
{
    // Waits without `FLock`, which the writers need to finish the run. Closing the archive also
    // ends the wait, as no end of the run can be expected in a file that is gone. The thread that
    // delivers the run's messages must not call this: it would wait for itself.
    std::unique_lock lock(FStateMutex);
    FStateChanged.Wait(lock, [this] { return !FBuildRunning || !FIsOpen; });
}

int TJQLogArchive::GetLogCount()
{
    return WithDatabase([](auto& file) { return file.History.GetBuildCount(); });
}

QStringList TJQLogArchive::GetBuildHistoryIDs(bool getDeletedBuilds, bool byDateDescending)
{
    return WithDatabase([&](auto& file) {
        // After a failed write the list stays empty until the next run starts or a file is opened,
        // while the other queries go on answering.
        return FDBErrorCount > 0 ? QStringList() : file.History.GetBuildIDs(getDeletedBuilds, byDateDescending);
    });
}

TRef<IJQBuildHistoryItem> TJQLogArchive::GetBuildHistoryItemByID(const QString& buildID)
{
    return WithDatabase([&](auto& file) { return file.History.GetBuildLogByBuildID(buildID); });
}

TRef<IJQBuildHistoryItem> TJQLogArchive::GetLatestBuildHistoryItem()
{
    return WithDatabase(
        [](auto& file) { return file.History.GetLatestBuildHistoryItem(file.Writer.GetServerProjectID()); });
}

int TJQLogArchive::GetActionCountOfLastGoodBuild()
{
    return WithDatabase([](auto& file) { return file.History.GetActionCountOfLastGoodBuild(); });
}

TBuildSuccessRatio TJQLogArchive::GetBuildSuccessRatio(TDateTime fromDate, TDateTime toDate)
{
    // The empty first field sets no condition on the result, so good and failed runs both count.
    return WithDatabase([&](auto& file) { return CountResults(file.Connection, {{}, fromDate, toDate}); });
}

TStatsList TJQLogArchive::GetBuildHistoryStats(TBuildStatsType type, bool showSuccess, bool showFail,
                                               TDateTime fromDate, TDateTime toDate)
{
    // One flag alone selects its result: success without fail gives true, fail without success
    // gives false. Two equal flags give no filter, so asking for neither counts the same runs as
    // asking for both.
    const auto result = showSuccess != showFail ? std::optional(showSuccess) : std::nullopt;
    return WithDatabase([&](auto& file) { return CountResultsBy(file.Connection, type, {result, fromDate, toDate}); });
}

void TJQLogArchive::DeleteBuildLog(const QString& buildID)
{
    WithDatabase([&](auto& file) {
        // Asks the file's present state, so a file marked read-only after it was opened is spared
        // too. The caller is not told that nothing was deleted.
        if (!file.IsReadOnly())
            file.History.DeleteBuildLog(buildID);
    });
}

void TJQLogArchive::Clear()
{
    WithDatabase([](auto& file) {
        if (!file.IsReadOnly())
            file.History.DeleteAllData();
    });
}

void TJQLogArchive::PackLogfile(const TDBProgressCallback& progress)
{
    // The rows held back have been written by now, so the commit in `PackLogfile` includes them;
    // SQLite refuses to VACUUM inside a transaction. `progress` is called with the lock held: it
    // may ask the archive on this thread, while other threads wait.
    WithDatabase([&](auto& file) { file.PackLogfile(progress); });
}

// The run is looked up before its items, so an unknown identifier raises instead of giving an
// empty answer. The query then uses the identifier that the found run reports, not the one passed
// in. While the archive is closed the lookup is skipped, and no identifier raises.
template <class TQuery, class... TArguments>
auto TJQLogArchive::WithItemsOf(const QString& buildID, TQuery query, const TArguments&... arguments)
{
    return WithDatabase([&](auto& file) {
        const TItemQueries items(file.Connection, file.History.GetBuildLogByBuildID(buildID)->GetBuildID());
        return (items.*query)(arguments...);
    });
}

TRef<IJQLogItemCollection> TJQLogArchive::GetLogItems(const QString& buildID, int parentLogID, bool includeHidden)
{
    return WithItemsOf(buildID, &TItemQueries::GetLogItems, parentLogID, includeHidden);
}

std::optional<TJQLogItem> TJQLogArchive::GetLogEntry(const QString& buildID, int logID)
{
    return WithItemsOf(buildID, &TItemQueries::GetLogItem, logID);
}

TRef<IJQLogMessagesCollection> TJQLogArchive::GetMessagesForLogItem(const QString& buildID, int logID)
{
    return WithItemsOf(buildID, &TItemQueries::GetMessagesForLogItem, logID);
}

TRef<IJQLogItemCollection> TJQLogArchive::GetActionsInError(const QString& buildID, int limit)
{
    return WithItemsOf(buildID, &TItemQueries::GetActionsInError, limit);
}

TRef<IJQLogItemCollection> TJQLogArchive::GetLastErrorAction(const QString& buildID)
{
    // The limit of 1 is the special case that picks the last action in error; 2 would give the
    // first two.
    return GetActionsInError(buildID, 1);
}

TRef<IJQLogItemCollection> TJQLogArchive::GetIgnoredActionsInError(const QString& buildID)
{
    return WithItemsOf(buildID, &TItemQueries::GetIgnoredActionsInError);
}

TRef<IJQLogItemCollection> TJQLogArchive::GetLogsForAction(const QString& buildID, const QString& actionID)
{
    return WithItemsOf(buildID, &TItemQueries::GetLogsForAction, actionID);
}

TRef<IJQLogItemCollection> TJQLogArchive::FindActionsWithDescription(const QString& buildID, const QString& searchText)
{
    return WithItemsOf(buildID, &TItemQueries::FindActionsWithDescription, searchText);
}

/// An export of a damaged file would leave out, without a word, whatever stood on the damaged pages.
void TJQLogArchive::CheckBeforeExport(TJQLogArchiveDBImpl& file)
{
    try {
        // Checks at every export, where opening for writing asks for `BeforeWriting`.
        file.CheckPages(TPageCheckTime::Always);
    } catch (const std::exception& damage) {
        // Damage is only reported here: the file stays open and in its place, and is not moved
        // aside as after a failed write. An error that does not point to a broken file passes on
        // unchanged.
        if (!ShowsBrokenLogFile(damage))
            throw;
        throw EJQLogErrorException("The run's log cannot be exported: the log file " + ExtractFileName(GetFileName()) +
                                   " is corrupt (" + MessageOf(damage) + ")");
    }
}

bool TJQLogArchive::Export(const QString& buildID, const TLogExport& request, QString& outputFileName)
{
    return WithDatabase([&](auto& file) {
        CheckBeforeExport(file);
        // An unknown run raises here, before the output file is touched.
        const auto run = file.History.GetBuildLogByBuildID(buildID);
        // Writing the export over the log would destroy the file that it is being read from.
        if (IsSameFile(outputFileName, GetFileName()))
            RaiseCannotReplaceExport(outputFileName);
        ExportRun(file.Connection, *run, request, outputFileName);
        // False therefore means that the archive was closed; failures raise.
        return true;
    });
}

bool TJQLogArchive::ExportBuildLog(TExportFormat format, const QString& buildID, const QString& logTitle,
                                   const QString& projectFileName, QString& outputFileName, TJQLogExportOptions options)
{
    return Export(buildID, {format, logTitle, projectFileName, options}, outputFileName);
}

bool TJQLogArchive::ExportBuildLogTarget(TExportFormat format, const QString& buildID, const QString& logTitle,
                                         const QString& projectFileName, const QString& targetID,
                                         QString& outputFileName, TJQLogExportOptions options)
{
    // The type tells the export what kind of item the identifier names: an action list for a
    // target, an action in `ExportBuildLogAction`.
    return Export(buildID, {format, logTitle, projectFileName, options, TLogType::ActionList, targetID},
                  outputFileName);
}

bool TJQLogArchive::ExportBuildLogAction(TExportFormat format, const QString& buildID, const QString& logTitle,
                                         const QString& projectFileName, const QString& actionID, bool recurse,
                                         QString& outputFileName, TJQLogExportOptions options)
{
    return Export(buildID, {format, logTitle, projectFileName, options, TLogType::Action, actionID, recurse},
                  outputFileName);
}

/// Giving up the run's log silences the writers: a broken file costs one failure, and not one for each message.
void TJQLogArchive::WriteFailed()
{
    // Expects `FDatabase` to be set. Its callers come here from a writer that has thrown, which
    // takes an open file. The count also empties `GetBuildHistoryIDs`.
    ++FDBErrorCount;
    FDatabase->Writer.LoseLog();
}

template <class TWriter, class... TArguments>
void TJQLogArchive::WriteWhile(bool (TRunWriter::*has)() const, TWriter writer, const TArguments&... arguments)
{
    // The error is rethrown as it was, once the writers are silenced, so that the caller can tell
    // a broken file from a full disk and choose whether to recover.
    const std::lock_guard lock(FLock);
    try {
        if (FDatabase && (FDatabase->Writer.*has)())
            (FDatabase->Writer.*writer)(arguments...);
    } catch (const std::exception&) {
        WriteFailed();
        throw;
    }
}

template <class TWriter, class... TArguments>
void TJQLogArchive::Write(TWriter writer, const TArguments&... arguments)
{
    // `IsWriting` stops being true once the log is lost, whereas `HasRun` lets the end of the run
    // through.
    WriteWhile(&TRunWriter::IsWriting, writer, arguments...);
}

void TJQLogArchive::ReserveSpaceForRunEnd()
{
    constexpr std::int64_t RunEndSpace = 64 * 1024;
    // Without the reserve the run goes on all the same, but has nothing to release at its end. The
    // callback keeps `this` and is held by the writer; `FLockFile` is declared before `FDatabase`,
    // so it is still there while the database is destroyed.
    if (FDatabase && !FDatabase->IsReadOnly() && FLockFile.ReserveSpace(RunEndSpace))
        FDatabase->Writer.SetReserveRelease([this] { FLockFile.FreeReservedSpace(); });
}

void TJQLogArchive::Receiver_StartBuild(const TCoreBuildStartMessage& message, bool commitsWhenCaughtUp)
{
    const std::lock_guard lock(FLock);
    // Set before anything can fail, and also for a closed or read-only file, so waiting and
    // `SaveAs` see the run even when none of it is logged. A failed start leaves it set until the
    // run's end or termination arrives.
    SetBuildRunning(true);
    // Clears the failure of an earlier run, and the reserve is renewed below because that run may
    // have used it up.
    FDBErrorCount = 0;
    ReserveSpaceForRunEnd();
    try {
        // Abandoning drops any run the writer still has, so that later messages find none to write
        // to. `WriteWhile` does not fit here, as there is no run yet for its condition to find.
        if (FDatabase && FDatabase->IsReadOnly())
            FDatabase->Writer.AbandonBuild();
        else if (FDatabase)
            FDatabase->Writer.StartBuild(message, commitsWhenCaughtUp);
    } catch (const std::exception&) {
        WriteFailed();
        throw;
    }
}

void TJQLogArchive::Receiver_EndBuild(const TCoreBuildEndMessage& message)
{
    // Declared first, so it runs last: waiters wake after the end has been written and `FLock`
    // released, and they wake even when writing it fails or no file is open.
    const TFinally finished([this] { SetBuildRunning(false); });
    // The limit is read now, so a change made during the run still counts.
    WriteWhile(&TRunWriter::HasRun, &TRunWriter::EndBuild, message, GetMaxEntries());
}

void TJQLogArchive::Receiver_TerminateBuildNOW()
{
    const TFinally finished([this] { SetBuildRunning(false); });
    // Passes `HasRun`, so that a run whose log was lost is still recorded as killed.
    WriteWhile(&TRunWriter::HasRun, &TRunWriter::TerminateBuild);
}

void TJQLogArchive::Receiver_CommitLog()
{
    Write(&TRunWriter::Commit);
}

void TJQLogArchive::Receiver_CaughtUp()
{
    Write(&TRunWriter::CaughtUp);
}

void TJQLogArchive::Receiver_EndAction(const TCoreActionEndMessage& message, bool isGroup)
{
    // Goes by `HasRun`, unlike the start of an action: an end still reaches the writer after the
    // log was lost.
    WriteWhile(&TRunWriter::HasRun, &TRunWriter::EndAction, message, isGroup);
}

void TJQLogArchive::Receiver_SetLogTitle(const TCoreBuildSetLogTitleMessage& message)
{
    Write(&TRunWriter::SetLogTitle, message);
}

void TJQLogArchive::Receiver_StartActionList(const TCoreActionListStartMessage& message)
{
    Write(&TRunWriter::StartActionList, message);
}

void TJQLogArchive::Receiver_EndActionList(const TCoreActionListEndMessage& message)
{
    Write(&TRunWriter::EndActionList, message);
}

void TJQLogArchive::Receiver_LogTargetMessage(const TCoreTargetStatusMessage& message)
{
    Write(&TRunWriter::LogTargetMessage, message);
}

void TJQLogArchive::Receiver_StartAction(const TCoreActionStartMessage& message)
{
    // After a failed write the start is dropped here without an error, since the failure itself
    // has been raised once already.
    Write(&TRunWriter::StartAction, message);
}

void TJQLogArchive::Receiver_ActionChildrenDone(const TCoreActionChildrenDoneMessage& message)
{
    Write(&TRunWriter::ActionChildrenDone, message);
}

void TJQLogArchive::Receiver_SetActionLogTitle(const TCoreActionSetLogTitleMessage& message)
{
    Write(&TRunWriter::SetActionLogTitle, message);
}

void TJQLogArchive::Receiver_LogMessage(const TCoreActionStatusMessage& message)
{
    // A line that the writer holds back is not hidden from readers: `WithDatabase` has it written
    // before the next query.
    Write(&TRunWriter::LogMessage, message);
}

void TJQLogArchive::Receiver_StartMessageGroup(const TCoreActionStartMessageGroupMessage& message)
{
    Write(&TRunWriter::StartMessageGroup, message);
}

void TJQLogArchive::Receiver_EndMessageGroup(const TCoreActionEndMessageGroupMessage& message)
{
    Write(&TRunWriter::EndMessageGroup, message);
}

} // namespace Quillax
