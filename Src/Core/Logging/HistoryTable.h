#pragma once

#include "Core/Logging/HistoryItem.h"
#include "Core/Logging/Schema.h"

namespace Quillax {

/// The runs of an open log file, and their deletion. It hands out one item for a run until that run changes.
class THistoryTable {
public:
    /// The items that it makes refer to `archive`.
    THistoryTable(TSqlDatabase& database, TWeak<TJQLogArchive> archive);

    int GetBuildCount();
    QStringList GetBuildIDs(bool alsoGetDeletedBuilds, bool byDateDescending);
    TRef<TJQBuildHistoryItem> GetBuildLogByBuildID(const QString& buildID);
    /// Of that server project, when one is given. Null when there is none.
    TRef<TJQBuildHistoryItem> GetLatestBuildHistoryItem(const QString& serverProjectID);
    int GetActionCountOfLastGoodBuild();

    void DeleteBuildLog(const QString& buildID);
    void DeleteAllData();
    /// Deletes all but the newest runs.
    void CheckMaximumBuilds(int maxBuildHistory);

    void DropFromCache(const QString& buildID) { FBuildItemCache.erase(buildID); }
    void ClearCache() { FBuildItemCache.clear(); }

private:
    TSqlDatabase& FDatabase;
    const TWeak<TJQLogArchive> FArchive;
    TNameMap<TRef<TJQBuildHistoryItem>> FBuildItemCache;
};

} // namespace Quillax
