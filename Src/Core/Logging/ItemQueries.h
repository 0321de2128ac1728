#pragma once

#include "Core/Logging/LogItem.h"
#include "Core/Logging/Schema.h"

namespace Quillax {

/// The questions that a log view asks about one run. Archive.h says what each answers.
class TItemQueries {
public:
    TItemQueries(TSqlDatabase& database, QString buildID) : FDatabase(database), FBuildID(std::move(buildID)) {}

    std::optional<TJQLogItem> GetLogItem(int logID) const;
    TRef<TJQLogItemCollection> GetLogItems(int parentLogID, bool includeHidden) const;
    TRef<TJQLogItemCollection> GetActionsInError(int limit) const;
    TRef<TJQLogItemCollection> GetIgnoredActionsInError() const;
    TRef<TJQLogItemCollection> GetLogsForAction(const QString& actionID) const;
    TRef<TJQLogItemCollection> FindActionsWithDescription(const QString& searchText) const;
    TRef<TJQLogMessagesCollection> GetMessagesForLogItem(int logID) const;

private:
    /// The rows of the run that meet `condition`, whose parameters start at ?2.
    template <class... TValues>
    TRef<TJQLogItemCollection> Select(const std::string& condition, const TValues&... values) const;

    TSqlDatabase& FDatabase;
    const QString FBuildID;
};

/// The columns that `ReadLogItem` expects, and their number.
inline const std::string LogItemColumns =
    "LogID, ParentID, LogType, ItemName, ActionID, ActionType, Instance, StartTime, EndTime, Result, Status";
inline constexpr int LogItemColumnCount = 11;
TJQLogItem ReadLogItem(const TSqlCursor& row);

/// The text and the tag of each line of an item, in order.
TSqlCursor QueryMessages(TSqlDatabase& database, int logID);

} // namespace Quillax
