#include "Core/Logging/RunWriter.h"

#include "Core/Logging/InterruptedRuns.h"
#include "Core/Logging/LogErrors.h"
#include "Core/Logging/LogUtils.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Guid.h"

namespace Quillax {

namespace {

constexpr TMilliseconds CommitInterval(2000);
/// About as many as a dispatcher hands over at once.
constexpr int StartCommitWaits = 20;
constexpr int MaxNameLength = 400;
constexpr int MaxTypeLength = 100;
constexpr int MaxUserLength = 255;
constexpr int LinesInLastError = 20;
/// A line of a million characters, such as the list of a large file set.
constexpr qsizetype LongLine = qsizetype(1) << 20;

[[noreturn]] void RaiseMissingParent(const QString& actionID, const QString& details)
{
    throw EJQLogErrorException("Unable to find parent id of action. ActionID: " + actionID + ' ' + details +
                               " PLEASE REPORT THIS ERROR WITH AS MUCH INFORMATION AS POSSIBLE");
}

/// Writes the end of a run through `execute`, which runs a statement.
template <class TExecute>
void WriteRunEnd(const TExecute& execute, const QString& buildID, int logID, const auto& end,
                 const TActionCounters& counters)
{
    execute("UPDATE JQLogItems SET EndTime = ?, Result = ? WHERE LogID = ?", end.RootEndTime, end.Result, logID);
    execute("UPDATE JQBuildHistory SET EndTime = ?, Result = ?, BuildStopped = ?, ErrorActionID = ?, LastError = ?, "
            "TotalActions = ?, SuccessfulActions = ?, SkippedActions = ?, ErrorActions = ?, IgnoredActions = ? "
            "WHERE BuildID = ?",
            end.HistoryEndTime, end.Result, end.Stopped, StoredID(end.ErrorActionID), end.LastError, counters.Total,
            counters.Successful, counters.Skipped, counters.Errors, counters.Ignored, buildID);
}

} // namespace

struct TRunWriter::TRunEnd {
    TDateTime RootEndTime;
    TDateTime HistoryEndTime;
    bool Result = false;
    bool Stopped = false;
    QString ErrorActionID;
    QString LastError;
};

TRunWriter::TRunWriter(TSqlDatabase& database, THistoryTable& history)
    : FDatabase(database), FHistory(history), FLines(database), FActionRows(database, FLines), FAheadLines(database),
      FAheadRows(database, FAheadLines)
{}

TRunWriter::~TRunWriter()
{
    try {
        Settle();
    } catch (const std::exception&) {
        // The archive has left the run before, and reported what failed then.
    }
}

void TRunWriter::Settle()
{
    FActionRows.ForgetNextKey();
    if (!FAhead)
        return;
    TAhead<bool> ahead = std::move(*FAhead);
    FAhead.reset();
    const std::optional<TActionRowBatch::TRow> heldBack = std::exchange(FHeldBackAtHandOver, std::nullopt);
    try {
        ahead.Take();
    } catch (const std::exception&) {
        FActionRows.Discard();
        // Written at once, the row held back would have gone in along with the others, as it was then, and only then
        // would the lines have failed.
        if (FAheadRowsWritten && heldBack)
            FActionRows.Keep(*heldBack);
        FLines.Discard();
        FLines.TakeFirst(FAheadLines, FAheadLines.Size());
        throw;
    }
}

void TRunWriter::WriteAhead()
{
    Settle();
    // The row of a written mark is looked up on this thread. Lines alone cost this thread so little that handing them
    // over would only make it wait for the other one.
    const TActionRowBatch::TRow* const newest = FActionRows.Newest();
    if (FLines.HoldsMarks() || !newest)
        return WritePending();
    const bool keepsNewest = newest->LinesBefore * 2 >= FLines.Size();
    const std::size_t lines = keepsNewest ? newest->LinesBefore : FLines.Size();
    FAheadLines.TakeFirst(FLines, lines);
    FAheadRows.TakeFrom(FActionRows, keepsNewest, lines);
    FHeldBackAtHandOver = keepsNewest ? std::optional(*FActionRows.Newest()) : std::nullopt;
    FAheadRowsWritten = false;
    if (!FAheadThread)
        FAheadThread.emplace(1);
    FAhead.emplace(*FAheadThread, [this] {
        FAheadRows.Flush();
        FAheadRowsWritten = true;
        FAheadLines.Flush();
        return true;
    });
}

void TRunWriter::BeginUnlessAhead()
{
    if (!FAhead)
        FDatabase.Begin();
}

template <class... TValues>
std::int64_t TRunWriter::Change(const char* sql, const TValues&... values)
{
    WriteHeldRows();
    try {
        FDatabase.Begin();
        FDatabase.Execute(sql, values...);
    } catch (const ESqlError& error) {
        RaiseFailedChange(error, sql);
    }
    return FDatabase.LastInsertID();
}

void TRunWriter::WriteHeldRows()
{
    Settle();
    FActionRows.Flush();
}

void TRunWriter::WritePending()
{
    // Lines may belong to rows that are held back, and a refused row takes the lines after it along.
    WriteHeldRows();
    FLines.Flush();
}

void TRunWriter::Commit()
{
    FStartWaits = 0;
    WritePending();
    // The engine's error goes on as it is, as a failed insert's does: a disk that fills at a commit is told as one that
    // fills at an insert, whichever the moment.
    FDatabase.Commit();
    FLastCommit = TClock::CoarseNow();
}

void TRunWriter::CheckTransaction()
{
    if ((FStartWaits > 0 && --FStartWaits == 0) || TClock::CoarseNow() - FLastCommit > CommitInterval)
        Commit();
}

void TRunWriter::CaughtUp()
{
    if (FStartWaits > 0)
        Commit();
}

void TRunWriter::StartBuild(const TCoreBuildStartMessage& message, bool commitsWhenCaughtUp)
{
    // A build server goes on with a run that it has not ended.
    const bool keepsRun = IsWriting() && !message.ServerProjectID.isEmpty();
    WriteHeldRows();
    FServerProjectID = message.ServerProjectID;
    // A run whose end never came keeps its incomplete log.
    FLostRun.reset();
    FLogIDCache.Clear();
    FCounters = {};
    FLastCommit = TClock::CoarseNow();
    if (message.IsRestart) {
        ContinueRun();
    } else if (!keepsRun) {
        InsertRun(message);
        // On a disk that fills up during the run, the run is then in the history at least. Where more of the run is
        // at hand already, the commit takes that along a moment later: the whole of a short run, with one sync.
        if (commitsWhenCaughtUp)
            FStartWaits = StartCommitWaits;
        else
            Commit();
    }
}

void TRunWriter::InsertRun(const TCoreBuildStartMessage& message)
{
    FCurrentBuildID = NewGuidText();
    FRunLock.Acquire(RunLockName(FCurrentBuildID));
    FRunStart = message;
    const auto change = [this](const char* sql, const auto&... values) { return Change(sql, values...); };
    FCurrentBuildLogID = InsertRunRows(change, FCurrentBuildID, message);
}

template <class TExecute>
int TRunWriter::InsertRunRows(const TExecute& execute, const QString& buildID, const TCoreBuildStartMessage& message)
{
    const int logID =
        int(execute("INSERT INTO JQLogItems (BuildID, LogType, StartTime, ItemName, Result) VALUES (?, ?, ?, ?, 1)",
                    buildID, TLogType::Run, message.MessageDateTime, message.ProjectFile));
    execute("INSERT INTO JQBuildHistory (BuildID, LogID, ServerProjectID, StartTime, BuildTitle, BuildAutoStarted, "
            "StartedBy, Deleted, Result) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1)",
            buildID, logID, StoredID(message.ServerProjectID), message.MessageDateTime,
            message.ProjectFile.left(MaxNameLength), message.IsAutoStart, message.StartedBy.left(MaxUserLength));
    return logID;
}

void TRunWriter::ContinueRun()
{
    const auto latest = FHistory.GetLatestBuildHistoryItem(FServerProjectID);
    FHistory.ClearCache();
    FCurrentBuildID = latest ? latest->GetBuildID() : QString();
    // A run that another process still writes keeps that process's lock, and this one does not wait for it.
    if (!FCurrentBuildID.isEmpty())
        FRunLock.Acquire(RunLockName(FCurrentBuildID), TDeadline(TMilliseconds(0)));
    // The "+" has SQLite look among the runs' roots, not among all the rows of the run.
    auto root = FDatabase.Query("SELECT count(*), LogID FROM JQLogItems WHERE ParentID IS NULL AND +BuildID = ?",
                                FCurrentBuildID);
    if (!root.Next() || root.Integer(0) != 1)
        throw EJQLogErrorException("Unable to find LogID of inserted record in StartBuild");
    FCurrentBuildLogID = root.Integer(1);
}

void TRunWriter::SetLogTitle(const TCoreBuildSetLogTitleMessage& message)
{
    const QString title = SafeSQLString(message.LogTitle);
    Change("UPDATE JQLogItems SET ItemName = ? WHERE LogID = ?", title, FCurrentBuildLogID);
    Change("UPDATE JQBuildHistory SET BuildTitle = ? WHERE BuildID = ?", title.left(MaxNameLength), FCurrentBuildID);
    FHistory.DropFromCache(FCurrentBuildID);
}

void TRunWriter::EndBuild(const TCoreBuildEndMessage& message, int maxEntries)
{
    const bool writing = IsWriting();
    EndRun({.RootEndTime = message.MessageDateTime,
            .HistoryEndTime = message.MessageDateTime,
            .Result = message.BuildResult,
            .Stopped = message.BuildStopped,
            .ErrorActionID = message.ErrorActionID},
           [&] { return GetLastActionErrorText(message.ErrorActionID, message.ErrorActionInstance); });
    if (writing)
        FHistory.CheckMaximumBuilds(maxEntries);
}

void TRunWriter::TerminateBuild()
{
    EndRun({.HistoryEndTime = UnendedRunEndTime(), .Stopped = true, .LastError = "BUILD TERMINATED"});
}

void TRunWriter::EndRun(TRunEnd end, const std::function<QString()>& lastError)
{
    if (FLostRun)
        return EndLostRun(end);
    try {
        if (lastError)
            end.LastError = lastError();
        FinishRun(end);
    } catch (const std::exception&) {
        // A run that was no longer being written has nothing left to lose, nor an end to write alone.
        LoseLog();
        if (FLostRun)
            EndLostRun(end);
        throw;
    }
}

void TRunWriter::FinishRun(const TRunEnd& end)
{
    const auto change = [this](const char* sql, const auto&... values) { Change(sql, values...); };
    WriteRunEnd(change, FCurrentBuildID, FCurrentBuildLogID, end, FCounters);
    Assert(FDatabase.ChangedRows() > 0, "The run is missing from the history");
    Commit();
    ForgetRun();
}

void TRunWriter::LoseLog()
{
    if (!IsWriting())
        return;
    TLostRun run{FCurrentBuildID, FCurrentBuildLogID, std::move(FRunLock)};
    AbandonBuild();
    WriteAlone([&] {
        // The start of a run may wait for its commit, and then goes with what failed.
        if (!FDatabase.QueryInteger("SELECT count(*) FROM JQBuildHistory WHERE BuildID = ?", run.BuildID).value_or(0)) {
            const auto execute = [this](const char* sql, const auto&... values) {
                FDatabase.Execute(sql, values...);
                return FDatabase.LastInsertID();
            };
            run.LogID = InsertRunRows(execute, run.BuildID, FRunStart);
        }
        FDatabase.Execute("UPDATE JQBuildHistory SET LastError = ? WHERE BuildID = ? AND EndTime IS NULL",
                          QString(IncompleteLogText), run.BuildID);
    });
    FLostRun = std::move(run);
}

/// The run's lock goes only once its end is in the file, or could not be put there.
void TRunWriter::EndLostRun(const TRunEnd& end)
{
    const TLostRun run = std::move(*FLostRun);
    FLostRun.reset();
    WriteAlone([&] {
        const auto execute = [this](const char* sql, const auto&... values) { FDatabase.Execute(sql, values...); };
        WriteRunEnd(execute, run.BuildID, run.LogID, end, FCounters);
    });
}

void TRunWriter::WriteAlone(const std::function<void()>& change)
{
    for (const bool withReserve : {false, true}) {
        if (withReserve && FReleaseReserve)
            FReleaseReserve();
        try {
            FDatabase.Rollback();
            FDatabase.Atomically(change);
            return;
        } catch (const ESqlError& error) {
            if (!error.IsEnvironmental())
                return;
        } catch (const std::exception&) {
            return;
        }
    }
}

void TRunWriter::AbandonBuild()
{
    try {
        Settle();
    } catch (const std::exception&) {
        // The failure that led here is the one to report.
    }
    ForgetRun();
    // A failure that has rolled the transaction back may have taken the lines' owners with it.
    if (!FDatabase.InTransaction()) {
        FActionRows.Discard();
        FLines.Discard();
    }
    try {
        Commit();
    } catch (const Exception&) {
        // The failure that led here is the one to report.
    }
    // What could not be written belongs to no run any more.
    FActionRows.Discard();
    FLines.Discard();
}

void TRunWriter::ForgetRun()
{
    FStartWaits = 0;
    FHistory.DropFromCache(std::exchange(FCurrentBuildID, {}));
    FRunLock.Release();
    FCurrentBuildLogID = -1;
    // The thread of the batches written ahead is there after a long run, and idle once the run is committed.
    FLogIDCache.Clear(FAheadThread ? &*FAheadThread : nullptr);
    FMessageGroupStacks.clear();
    FLines.ForgetMarks();
}

QString TRunWriter::GetLastActionErrorText(const QString& actionID, int instance)
{
    const auto logID = GetLogIDofAction(actionID, instance);
    WritePending();
    auto action = FDatabase.Query("SELECT ItemName, ActionName FROM JQLogItems WHERE LogID = ?", logID);
    if (!action.Next())
        return {};
    QStringList lines;
    auto line = FDatabase.Query("SELECT Message FROM JQMessages WHERE ParentID = ? ORDER BY MessageID DESC LIMIT ?",
                                logID, LinesInLastError);
    while (line.Next())
        lines.prepend(line.Text(0));
    lines.prepend(Format("Action \"%s\" [%s] failed.", action.Text(0), action.Text(1)));
    return lines.join(CRLF);
}

std::optional<int> TRunWriter::GetLogIDofAction(const QString& id, int instance)
{
    auto logID = FLogIDCache.TestCache(id, instance);
    if (logID || id.isEmpty() || instance < 0)
        return logID;
    const char* sql = "SELECT LogID FROM JQLogItems WHERE BuildID = ? AND ActionID = ? AND Instance = ?";
    WriteHeldRows();
    try {
        logID = FDatabase.QueryInteger(sql, FCurrentBuildID, StoredID(id), instance);
    } catch (const ESqlError& error) {
        throw ESqlError(error.Code(), error.Message() + " : " + sql, error.Reason());
    }
    if (logID)
        FLogIDCache.Add(id, instance, *logID);
    return logID;
}

void TRunWriter::StartActionList(const TCoreActionListStartMessage& message)
{
    const int parent =
        GetLogIDofAction(message.ParentActionID, message.ParentActionInstance).value_or(FCurrentBuildLogID);
    const auto logID = Change("INSERT INTO JQLogItems (BuildID, ActionID, Instance, ParentID, LogType, StartTime, "
                              "ItemName, Result) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                              FCurrentBuildID, StoredID(message.TargetCurrentID), message.ActionListInstance, parent,
                              TLogType::ActionList, message.MessageDateTime, message.ActionListName);
    FLogIDCache.Add(message.TargetCurrentID, message.ActionListInstance, int(logID));
    CheckTransaction();
}

void TRunWriter::EndActionList(const TCoreActionListEndMessage& message)
{
    Change("UPDATE JQLogItems SET EndTime = ?, Result = ? WHERE LogID = ? AND LogType = ?", message.MessageDateTime,
           message.ActionListResult, GetLogIDofAction(message.TargetCurrentID, message.ActionListInstance),
           TLogType::ActionList);
}

int TRunWriter::ParentOf(const TCoreActionStartMessage& message)
{
    if (const auto action = GetLogIDofAction(message.ParentActionID, message.ParentActionInstance))
        return *action;
    if (const auto list = GetLogIDofAction(message.TargetCurrentID, message.TargetInstance))
        return *list;
    if (message.ParentActionID.isEmpty())
        return FCurrentBuildLogID;
    RaiseMissingParent(message.ActionID,
                       Format("ActionListID: %s ParentActionID: %s ActionName: %s ActionType: %s ActionStatus: %d "
                              "Instance: %d Parent Instance: %d ActionList Instance: %d Message: %s DateTime: %s",
                              message.TargetCurrentID, message.ParentActionID, message.ActionName,
                              message.ActionClassName, int(message.ActionStatus), message.ActionInstance,
                              message.ParentActionInstance, message.TargetInstance, message.ActionLogTitle,
                              DateTimeToStr(message.MessageDateTime)));
}

void TRunWriter::StartAction(const TCoreActionStartMessage& message)
{
    auto actionID = StoredID(message.ActionID);
    // Most actions are their own original.
    auto originalID = message.OriginalActionID == message.ActionID ? actionID : StoredID(message.OriginalActionID);
    const int parentID = ParentOf(message);
    // Only now, so that the newest row may still end before it is written.
    if (FActionRows.IsFull())
        WriteAhead();
    BeginUnlessAhead();
    const auto logID = FActionRows.Add({.ParentID = parentID,
                                        .BuildID = FCurrentBuildID,
                                        .ActionID = std::move(actionID),
                                        .OriginalActionID = std::move(originalID),
                                        .Instance = message.ActionInstance,
                                        .StartTime = message.MessageDateTime,
                                        .ItemName = message.ActionLogTitle,
                                        .ActionName = message.ActionName.left(MaxNameLength),
                                        .ActionType = message.ActionClassName.left(MaxTypeLength),
                                        .Status = message.ActionStatus,
                                        .Hidden = message.ActionHidden,
                                        .LinesBefore = FLines.Size()});
    FLogIDCache.Add(message.ActionID, message.ActionInstance, int(logID));
    CheckTransaction();
}

void TRunWriter::Count(TJQActionStatus status)
{
    using enum TJQActionStatus;
    ++FCounters.Total;
    FCounters.Successful += status == bsCompleted;
    FCounters.Skipped += status == bsSkipped || status == bsCompletedSkipped;
    FCounters.Errors += status == bsError;
    FCounters.Ignored += status == bsErrorIgnored;
}

void TRunWriter::EndAction(const TCoreActionEndMessage& message, bool isGroup)
{
    if (FLostRun) {
        if (!isGroup)
            Count(message.ActionStatus);
        return;
    }
    const auto logID = GetLogIDofAction(message.ActionID, message.ActionInstance);
    if (!isGroup)
        Count(message.ActionStatus);
    if (auto* row = FActionRows.FindNewest(logID)) {
        row->EndTime = message.MessageDateTime;
        if (!isGroup) {
            row->Result = message.ActionResult;
            row->Status = message.ActionStatus;
        }
    } else if (isGroup) {
        Change("UPDATE JQLogItems SET EndTime = ? WHERE LogID = ? AND LogType = ?", message.MessageDateTime, logID,
               TLogType::Action);
    } else {
        Change("UPDATE JQLogItems SET EndTime = ?, Result = ?, Status = ? WHERE LogID = ? AND LogType = ?",
               message.MessageDateTime, message.ActionResult, message.ActionStatus, logID, TLogType::Action);
    }
    if (!isGroup && !message.ActionResult)
        Change("UPDATE JQLogItems SET Result = 0 WHERE LogID = ? AND LogType = ?",
               GetLogIDofAction(message.TargetCurrentID, message.ActionListInstance), TLogType::ActionList);
    CheckTransaction();
    if (const auto open = logID ? FMessageGroupStacks.find(*logID) : FMessageGroupStacks.end();
        open != FMessageGroupStacks.end()) {
        for (const auto start : open->second)
            FLines.Forget(start);
        FMessageGroupStacks.erase(open);
    }
}

void TRunWriter::ActionChildrenDone(const TCoreActionChildrenDoneMessage& message)
{
    if (message.HasChildErrors)
        Change("UPDATE JQLogItems SET HasChildErrors = 1 WHERE LogID IN (?, ?)",
               GetLogIDofAction(message.ActionID, message.ActionInstance),
               GetLogIDofAction(message.TargetCurrentID, message.ActionListInstance));
    CheckTransaction();
}

void TRunWriter::SetActionLogTitle(const TCoreActionSetLogTitleMessage& message)
{
    const QString title = SafeSQLString(message.LogTitle);
    if (message.ActionInstance < 0) {
        Change("UPDATE JQLogItems SET ItemName = ? WHERE BuildID = ? AND ActionID = ? AND LogType = ?", title,
               FCurrentBuildID, StoredID(message.ActionID), TLogType::Action);
        return;
    }
    const auto logID = GetLogIDofAction(message.ActionID, message.ActionInstance);
    if (auto* row = FActionRows.FindNewest(logID))
        row->ItemName = title;
    else
        Change("UPDATE JQLogItems SET ItemName = ? WHERE LogID = ? AND LogType = ?", title, logID, TLogType::Action);
}

TLineBatch::TLineNumber TRunWriter::AddLine(std::int64_t owner, const QString& text, TStatusTag tag, bool isMark)
{
    BeginUnlessAhead();
    const auto number = FLines.Add(owner, text, tag, isMark);
    // A long line takes a while to write, which had better not wait for the end of its action or run.
    if (text.size() >= LongLine)
        WritePending();
    else if (FLines.IsFull())
        WriteAhead();
    return number;
}

void TRunWriter::LogTargetMessage(const TCoreTargetStatusMessage& message)
{
    const auto caller = GetLogIDofAction(message.ParentTargetID, message.ParentTargetInstance);
    AddLine(caller.value_or(FCurrentBuildLogID), message.MessageText, message.Status);
}

void TRunWriter::LogMessage(const TCoreActionStatusMessage& message)
{
    const auto owner = GetLogIDofAction(message.ActionID, message.ActionInstance);
    if (!owner)
        RaiseMissingParent(message.ActionID, Format("Instance: %d Message: %s DateTime: %s", message.ActionInstance,
                                                    message.MessageText, DateTimeToStr(message.MessageDateTime)));
    AddLine(*owner, message.MessageText, message.Status);
    CheckTransaction();
}

void TRunWriter::StartMessageGroup(const TCoreActionStartMessageGroupMessage& message)
{
    const auto owner = GetLogIDofAction(message.ActionID, message.ActionInstance);
    if (!owner)
        RaiseMissingParent(message.ActionID,
                           Format("Instance: %d Group: %s", message.ActionInstance, message.MessageGroupName));
    const QString marker = Format("%s%d@%s", StartGroupMarker, int(message.MessageGroupType), message.MessageGroupName);
    // The start takes the tag of the end, which most groups reach before the lines are written.
    FMessageGroupStacks[*owner].push_back(AddLine(*owner, marker, message.Status, true));
    CheckTransaction();
}

void TRunWriter::EndMessageGroup(const TCoreActionEndMessageGroupMessage& message)
{
    const auto owner = GetLogIDofAction(message.ActionID, message.ActionInstance);
    if (!owner)
        RaiseMissingParent(message.ActionID, Format("Instance: %d", message.ActionInstance));
    AddLine(*owner, EndGroupMarker.toString(), message.Status);
    if (auto& open = FMessageGroupStacks[*owner]; !open.empty()) {
        const auto start = open.back();
        open.pop_back();
        if (!FLines.Retag(start, message.Status)) {
            if (const auto written = FLines.WrittenID(start))
                Change("UPDATE JQMessages SET Tag = ? WHERE MessageID = ?", message.Status, *written);
        }
        FLines.Forget(start);
    }
    CheckTransaction();
}

} // namespace Quillax
