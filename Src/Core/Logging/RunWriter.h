#pragma once

#include "Core/Logging/ActionRowBatch.h"
#include "Core/Logging/HistoryTable.h"
#include "Core/Logging/IdCache.h"
#include "Core/Logging/LineBatch.h"
#include "Core/Messaging/Messages.h"
#include "Platform/Files/MachineLock.h"
#include "Platform/Threads/Clock.h"
#include "Platform/Threads/WorkPool.h"

namespace Quillax {

/// Turns the messages of one run after another into rows. A run is one transaction, committed every two seconds.
/// All but `StartBuild` expect `IsWriting`; `EndBuild`, `TerminateBuild` and `EndAction` expect `HasRun`. Rows of
/// actions and lines are held back until a statement, a query or a commit needs them, and every change that is not held
/// back is made after those that are. A full batch is written on another thread while the next one gathers, and
/// whatever else uses the database waits for it first.
class TRunWriter {
public:
    TRunWriter(TSqlDatabase& database, THistoryTable& history);
    TRunWriter(const TRunWriter&) = delete;
    ~TRunWriter();

    bool IsWriting() const { return !FCurrentBuildID.isEmpty(); }
    /// Writing, or going on without a log until the run's end.
    bool HasRun() const { return IsWriting() || FLostRun.has_value(); }
    /// Called when the disk is full, to give back the space that was set aside for a run's end.
    void SetReserveRelease(std::function<void()> release) { FReleaseReserve = std::move(release); }
    /// That of the latest run that was started.
    const QString& GetServerProjectID() const { return FServerProjectID; }

    /// A writer that `commitsWhenCaughtUp` leaves the new run's commit to `CaughtUp` or to one of the next writes,
    /// which take along what follows: at the end of a short run, its end.
    void StartBuild(const TCoreBuildStartMessage& message, bool commitsWhenCaughtUp = false);
    /// All that was posted so far is written.
    void CaughtUp();
    void SetLogTitle(const TCoreBuildSetLogTitleMessage& message);
    /// Afterwards only the newest `maxEntries` runs have their rows. The end of a run whose log was lost, or could not
    /// be written with it, is written alone, and a failure is raised afterwards.
    void EndBuild(const TCoreBuildEndMessage& message, int maxEntries);
    void TerminateBuild();
    /// Keeps what can be kept of the run, if there is one, and leaves it without an end. Raises nothing.
    void AbandonBuild();
    /// The run goes on without its log, after a write that failed: the writer keeps what can be kept, the history
    /// says that the log is incomplete, and the run's end is still written there. Raises nothing.
    void LoseLog();
    void Commit();
    /// Until this is called, a query may miss the latest action rows and lines.
    void WritePending();

    void StartActionList(const TCoreActionListStartMessage& message);
    void EndActionList(const TCoreActionListEndMessage& message);
    void StartAction(const TCoreActionStartMessage& message);
    /// Of a run whose log was lost, only counts.
    void EndAction(const TCoreActionEndMessage& message, bool isGroup);
    void ActionChildrenDone(const TCoreActionChildrenDoneMessage& message);
    void SetActionLogTitle(const TCoreActionSetLogTitleMessage& message);

    void LogTargetMessage(const TCoreTargetStatusMessage& message);
    void LogMessage(const TCoreActionStatusMessage& message);
    void StartMessageGroup(const TCoreActionStartMessageGroupMessage& message);
    void EndMessageGroup(const TCoreActionEndMessageGroupMessage& message);

private:
    struct TRunEnd;

    /// Runs a statement in the run's transaction, after the rows held back, and gives the key of the row that was last
    /// inserted.
    template <class... TValues>
    std::int64_t Change(const char* sql, const TValues&... values);
    void CheckTransaction();
    /// Waits for the batch being written ahead. Its failure raises here, after it has taken along what was held
    /// back since, as it would have had it been written at once.
    void Settle();
    /// Writes the rows held back, after the batch being written ahead: a statement or a query of the table needs them.
    void WriteHeldRows();
    /// Hands the rows and lines held back to the other thread, but for the newest row, which may still end, with the
    /// lines after its start, where those are fewer than the rest. Lines without rows, or with marks, are written here.
    void WriteAhead();
    /// The run's transaction is open while a batch is being written.
    void BeginUnlessAhead();

    void InsertRun(const TCoreBuildStartMessage& message);
    /// The run's root row and history row, through `execute`, which runs a statement and gives the key it inserted.
    template <class TExecute>
    static int InsertRunRows(const TExecute& execute, const QString& buildID, const TCoreBuildStartMessage& message);
    void ContinueRun();
    struct TLostRun {
        QString BuildID;
        int LogID = -1;
        TMachineLock Lock;
    };

    /// Writes the end with the run, or where that cannot be done, alone. `lastError` is asked for the error text.
    void EndRun(TRunEnd end, const std::function<QString()>& lastError = {});
    void FinishRun(const TRunEnd& end);
    void EndLostRun(const TRunEnd& end);
    /// Makes `change` in a transaction of its own, after what failed has been rolled back: where the disk is full,
    /// once more with the space set aside. Raises nothing.
    void WriteAlone(const std::function<void()>& change);
    void ForgetRun();
    QString GetLastActionErrorText(const QString& actionID, int instance);

    /// The row of one instance of an action or action list in the current run.
    std::optional<int> GetLogIDofAction(const QString& id, int instance);
    int ParentOf(const TCoreActionStartMessage& message);
    void Count(TJQActionStatus status);
    TLineBatch::TLineNumber AddLine(std::int64_t owner, const QString& text, TStatusTag tag, bool isMark = false);

    TSqlDatabase& FDatabase;
    THistoryTable& FHistory;
    TLineBatch FLines;
    TActionRowBatch FActionRows;
    /// Those being written ahead, on a thread of their own that keeps the file's pages in its processor's cache.
    TLineBatch FAheadLines;
    TActionRowBatch FAheadRows;
    std::optional<TWorkPool> FAheadThread;
    std::optional<TAhead<bool>> FAhead;
    /// The newest row as it was when the batch went ahead without it, and whether the batch's rows went in: should its
    /// lines fail, that row had gone in with them when written at once.
    std::optional<TActionRowBatch::TRow> FHeldBackAtHandOver;
    bool FAheadRowsWritten = false;
    QString FServerProjectID;
    QString FCurrentBuildID;
    /// Held while the current run has no end, so that a reader can tell it from one whose process was killed.
    TMachineLock FRunLock;
    /// The start of the run that was last inserted.
    TCoreBuildStartMessage FRunStart;
    std::optional<TLostRun> FLostRun;
    std::function<void()> FReleaseReserve;
    int FCurrentBuildLogID = -1;
    TInstant FLastCommit;
    /// While the run's start waits for its commit, the writes that it may still wait for.
    int FStartWaits = 0;
    TActionCounters FCounters;
    TLogIdCache FLogIDCache;
    /// For each row, the start markers of its open groups.
    std::unordered_map<int, std::vector<TLineBatch::TLineNumber>> FMessageGroupStacks;
};

} // namespace Quillax
