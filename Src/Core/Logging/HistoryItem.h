#pragma once

#include "Core/Logging/LogItem.h"

namespace Quillax {

class TJQLogArchive;

/// How the actions of one run ended.
struct TActionCounters {
    int Total = 0;
    int Successful = 0;
    int Skipped = 0;
    int Errors = 0;
    int Ignored = 0;
};

/// What the run history holds about one run.
struct TBuildHistoryRow {
    QString BuildID;
    int LogID = 0;
    QString Title;
    TDateTime StartTime;
    TDateTime EndTime;
    bool Result = false;
    bool Deleted = false;
    TActionCounters Actions;
};

/// One run, as it stood when the item was made.
class TJQBuildHistoryItem : public TObject {
public:
    TJQBuildHistoryItem(TBuildHistoryRow row, TWeak<TJQLogArchive> archive);

    const QString& GetBuildID() const { return FRow.BuildID; }
    const QString& GetBuildTitle() const { return FRow.Title; }
    TDateTime GetStartTime() const { return FRow.StartTime; }
    /// Zero while it runs.
    TDateTime GetEndTime() const { return FRow.EndTime; }
    TDateTime GetRunTime() const { return RunTimeOf(FRow.StartTime, FRow.EndTime); }
    bool GetResult() const { return FRow.Result; }
    /// The parent of the run's outermost action lists; 0 once its rows are deleted.
    int GetLogID() const { return FRow.LogID; }
    bool GetDeleted() const { return FRow.Deleted; }
    int GetTotalActions() const { return FRow.Actions.Total; }
    int GetErrorActions() const { return FRow.Actions.Errors; }
    int GetSuccessfulActions() const { return FRow.Actions.Successful; }
    int GetSkippedActions() const { return FRow.Actions.Skipped; }
    int GetIgnoredErrors() const { return FRow.Actions.Ignored; }

    // The archive's queries and exports (see Archive.h) for this run. They are empty once the archive has gone.
    TRef<IJQLogItemCollection> GetLogItems(int parentLogID, bool includeHidden) const;
    std::optional<TJQLogItem> GetLogItem(int logID) const;
    TRef<IJQLogMessagesCollection> GetMessagesForLogItem(int logID) const;
    TRef<IJQLogItemCollection> GetLastErrorAction() const;
    TRef<IJQLogItemCollection> GetActionsInError(int limit) const;
    TRef<IJQLogItemCollection> GetIgnoredActionsInError() const;
    TRef<IJQLogItemCollection> FindActionsWithDescription(const QString& searchText) const;
    TRef<IJQLogItemCollection> GetLogsForAction(const QString& actionID) const;
    bool ExportBuildLog(TExportFormat format, const QString& logTitle, const QString& projectFileName,
                        QString& outputFileName, TJQLogExportOptions options) const;
    bool ExportBuildLogTarget(TExportFormat format, const QString& logTitle, const QString& projectFileName,
                              const QString& targetID, QString& outputFileName, TJQLogExportOptions options) const;
    bool ExportBuildLogAction(TExportFormat format, const QString& logTitle, const QString& projectFileName,
                              const QString& actionID, bool recurse, QString& outputFileName,
                              TJQLogExportOptions options) const;

private:
    TBuildHistoryRow FRow;
    TWeak<TJQLogArchive> FArchive;
};

using IJQBuildHistoryItem = TJQBuildHistoryItem;
using IJQBuildHistoryItemPrivate = TJQBuildHistoryItem;

} // namespace Quillax
