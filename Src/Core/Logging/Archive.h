#pragma once

#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Logging/HistoryItem.h"
#include "Core/Logging/LogErrors.h"
#include "Core/Logging/Stats.h"
#include "Core/Messaging/Messages.h"
#include "Platform/Files/LockFile.h"
#include "Platform/Threads/Wait.h"

#include <atomic>
#include <mutex>

namespace Quillax {

class TJQLogArchiveDBImpl;
class TRunWriter;
struct TLogExport;

/// The file that holds every run of a project. Any thread may call it. While it is closed, operations do nothing and
/// give empty answers. A query that finds no item gives null, not an empty collection.
class TJQLogArchive : public TObject {
public:
    TJQLogArchive();
    ~TJQLogArchive() override;

    /// Creates or upgrades the file, and moves a broken one aside. When false, `GetErrorMessage` says why.
    bool Open(const QString& fileName, bool readOnly, const TDBProgressCallback& progress = {});
    void Close();
    /// Goes on in a copy of the file. Given its own name it only closes. A failure raises, with the old file open.
    bool SaveAs(const QString& fileName, bool overwriteExisting);
    bool GetIsOpen() const;
    QString GetFileName() const;
    QString GetErrorMessage() const;
    /// The last open failed for want of room on the disk; its error message then names the file and says so.
    bool GetFailedForFullDisk() const;
    /// Reports the error. When it shows that the file is broken, moves that aside and answers whether a new one opened.
    bool RecoverFromBrokenLogFile(const std::exception& error);

    /// How many runs keep their rows when a run ends; at least 1.
    int GetMaxEntries() const { return FMaxEntries; }
    void SetMaxEntries(int maxEntries);
    void WaitForBuildFinish();

    // The run history. A deleted run loses its rows and lines, and stays in the history.
    int GetLogCount();
    QStringList GetBuildHistoryIDs(bool getDeletedBuilds, bool byDateDescending);
    /// Raises for an identifier that is no run's, as do all operations that take one.
    TRef<IJQBuildHistoryItem> GetBuildHistoryItemByID(const QString& buildID);
    TRef<IJQBuildHistoryItem> GetLatestBuildHistoryItem();
    int GetActionCountOfLastGoodBuild();
    /// A date of zero sets no limit. The whole day of `toDate` counts.
    TBuildSuccessRatio GetBuildSuccessRatio(TDateTime fromDate = {}, TDateTime toDate = {});
    TStatsList GetBuildHistoryStats(TBuildStatsType type, bool showSuccess, bool showFail, TDateTime fromDate = {},
                                    TDateTime toDate = {});
    void DeleteBuildLog(const QString& buildID);
    void Clear();
    void PackLogfile(const TDBProgressCallback& progress = {});

    // The items of one run.
    TRef<IJQLogItemCollection> GetLogItems(const QString& buildID, int parentLogID, bool includeHidden);
    std::optional<TJQLogItem> GetLogEntry(const QString& buildID, int logID);
    TRef<IJQLogMessagesCollection> GetMessagesForLogItem(const QString& buildID, int logID);
    /// A limit of 0 gives all, 1 the last, and a higher one the first so many.
    TRef<IJQLogItemCollection> GetActionsInError(const QString& buildID, int limit);
    TRef<IJQLogItemCollection> GetLastErrorAction(const QString& buildID);
    TRef<IJQLogItemCollection> GetIgnoredActionsInError(const QString& buildID);
    TRef<IJQLogItemCollection> GetLogsForAction(const QString& buildID, const QString& actionID);
    /// Searches titles and lines; only one of them when the text starts with "action:" or "message:".
    TRef<IJQLogItemCollection> FindActionsWithDescription(const QString& buildID, const QString& searchText);

    // Exports as XML or text. For XML an empty `outputFileName` is given the name of a new temporary file.
    bool ExportBuildLog(TExportFormat format, const QString& buildID, const QString& logTitle,
                        const QString& projectFileName, QString& outputFileName, TJQLogExportOptions options);
    bool ExportBuildLogTarget(TExportFormat format, const QString& buildID, const QString& logTitle,
                              const QString& projectFileName, const QString& targetID, QString& outputFileName,
                              TJQLogExportOptions options);
    bool ExportBuildLogAction(TExportFormat format, const QString& buildID, const QString& logTitle,
                              const QString& projectFileName, const QString& actionID, bool recurse,
                              QString& outputFileName, TJQLogExportOptions options);

    // The writers. Once one has failed, the others do nothing until the next run starts.
    /// See `TRunWriter::StartBuild`: a receiver that calls `Receiver_CaughtUp` whenever it has written all that was
    /// posted lets the start's commit wait for more of the run.
    void Receiver_StartBuild(const TCoreBuildStartMessage& message, bool commitsWhenCaughtUp = false);
    void Receiver_CaughtUp();
    void Receiver_EndBuild(const TCoreBuildEndMessage& message);
    void Receiver_SetLogTitle(const TCoreBuildSetLogTitleMessage& message);
    void Receiver_StartActionList(const TCoreActionListStartMessage& message);
    void Receiver_EndActionList(const TCoreActionListEndMessage& message);
    void Receiver_LogTargetMessage(const TCoreTargetStatusMessage& message);
    void Receiver_StartAction(const TCoreActionStartMessage& message);
    /// The end of a group only sets the end time.
    void Receiver_EndAction(const TCoreActionEndMessage& message, bool isGroup = false);
    void Receiver_ActionChildrenDone(const TCoreActionChildrenDoneMessage& message);
    void Receiver_SetActionLogTitle(const TCoreActionSetLogTitleMessage& message);
    void Receiver_LogMessage(const TCoreActionStatusMessage& message);
    void Receiver_StartMessageGroup(const TCoreActionStartMessageGroupMessage& message);
    void Receiver_EndMessageGroup(const TCoreActionEndMessageGroupMessage& message);
    void Receiver_CommitLog();
    /// Records that the run was killed.
    void Receiver_TerminateBuildNOW();

private:
    /// Calls `operation` with the open database, under the lock.
    template <class TOperation>
    auto WithDatabase(TOperation operation);
    /// Calls `query` with the items of a run, under the lock.
    template <class TQuery, class... TArguments>
    auto WithItemsOf(const QString& buildID, TQuery query, const TArguments&... arguments);
    /// Calls one of the run writer's operations, unless the writers are silent.
    template <class TWriter, class... TArguments>
    void Write(TWriter writer, const TArguments&... arguments);
    /// The same while the writer answers `has`: the end of a run is written even when its log was lost.
    template <class TWriter, class... TArguments>
    void WriteWhile(bool (TRunWriter::*has)() const, TWriter writer, const TArguments&... arguments);
    bool Export(const QString& buildID, const TLogExport& request, QString& outputFileName);
    void CheckBeforeExport(TJQLogArchiveDBImpl& file);
    void WritePendingForReader();

    // These expect the lock to be held.
    void InternalOpen(const QString& fileName, bool readOnly, const TDBProgressCallback& progress);
    bool TryOpen(const QString& fileName, bool readOnly, const TDBProgressCallback& progress, QStringList& report);
    bool ReplaceBrokenFile(const std::exception& error, QStringList& report);
    void CopyClosedFile(const QString& target, bool overwriteExisting);
    void CloseDatabase();
    void WriteFailed();
    /// Keeps room on the disk in the lock file, for the end of a run whose log fills the disk.
    void ReserveSpaceForRunEnd();

    void SetErrorMessage(const QString& message, bool isDiskFull = false);
    void SetBuildRunning(bool running);

    /// Guards the file. Re-entrant, for progress callbacks that ask the archive.
    std::recursive_mutex FLock;
    TLockFile FLockFile;
    std::unique_ptr<TJQLogArchiveDBImpl> FDatabase;
    bool FReadOnly = false;
    int FDBErrorCount = 0;

    /// Guards what can be asked while the file is busy. Taken after `FLock`.
    mutable std::mutex FStateMutex;
    TCondition FStateChanged;
    QString FFileName;
    QString FErrorMessage;
    bool FFailedForFullDisk = false;
    bool FIsOpen = false;
    bool FBuildRunning = false;

    std::atomic<int> FMaxEntries = 25;
};

} // namespace Quillax
