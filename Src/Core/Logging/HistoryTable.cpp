#include "Core/Logging/HistoryTable.h"

#include "Core/Logging/LogErrors.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

QStringList FirstColumnOf(TSqlCursor row)
{
    QStringList texts;
    while (row.Next())
        texts.append(row.Text(0));
    return texts;
}

TBuildHistoryRow LoadRow(TSqlDatabase& database, const QString& buildID)
{
    auto row = database.Query("SELECT count(*), BuildID, LogID, BuildTitle, StartTime, EndTime, Result, Deleted, "
                              "TotalActions, SuccessfulActions, SkippedActions, ErrorActions, IgnoredActions "
                              "FROM JQBuildHistory WHERE BuildID = ?",
                              StoredID(buildID));
    row.Next();
    if (row.Integer(0) != 1)
        throw EJQLogErrorException(
            Format("Invalid record count loading history item. BuildID:%s RecordCount: %d", buildID, row.Integer(0)));
    return {.BuildID = row.Text(1),
            .LogID = row.Integer(2),
            .Title = row.Text(3),
            .StartTime = row.DateTime(4),
            .EndTime = row.DateTime(5),
            .Result = row.Boolean(6),
            .Deleted = row.Boolean(7),
            .Actions = {row.Integer(8), row.Integer(9), row.Integer(10), row.Integer(11), row.Integer(12)}};
}

} // namespace

THistoryTable::THistoryTable(TSqlDatabase& database, TWeak<TJQLogArchive> archive)
    : FDatabase(database), FArchive(std::move(archive))
{}

int THistoryTable::GetBuildCount()
{
    // Only root rows have no parent, and that column has an index.
    return *FDatabase.QueryInteger("SELECT count(*) FROM JQLogItems WHERE ParentID IS NULL AND LogType = ?",
                                   TLogType::Run);
}

QStringList THistoryTable::GetBuildIDs(bool alsoGetDeletedBuilds, bool byDateDescending)
{
    QStringList ids = FirstColumnOf(FDatabase.Query(
        "SELECT BuildID FROM JQBuildHistory WHERE ? OR Deleted = 0 ORDER BY StartTime, rowid", alsoGetDeletedBuilds));
    if (byDateDescending)
        std::reverse(ids.begin(), ids.end());
    return ids;
}

TRef<TJQBuildHistoryItem> THistoryTable::GetBuildLogByBuildID(const QString& buildID)
{
    if (const auto cached = FBuildItemCache.find(buildID); cached != FBuildItemCache.end())
        return cached->second;
    const auto item = Create<TJQBuildHistoryItem>(LoadRow(FDatabase, buildID), FArchive);
    FBuildItemCache[buildID] = item;
    return item;
}

TRef<TJQBuildHistoryItem> THistoryTable::GetLatestBuildHistoryItem(const QString& serverProjectID)
{
    const QStringList ids = FirstColumnOf(
        FDatabase.Query("SELECT BuildID FROM JQBuildHistory WHERE Deleted = 0 AND (?1 IS NULL OR ServerProjectID = ?1) "
                        "ORDER BY LogID DESC LIMIT 1",
                        StoredID(serverProjectID)));
    return ids.isEmpty() ? nullptr : GetBuildLogByBuildID(ids.first());
}

int THistoryTable::GetActionCountOfLastGoodBuild()
{
    return FDatabase
        .QueryInteger("SELECT TotalActions FROM JQBuildHistory WHERE Result = 1 AND BuildStopped = 0 "
                      "ORDER BY LogID DESC, rowid DESC LIMIT 1")
        .value_or(0);
}

void THistoryTable::DeleteBuildLog(const QString& buildID)
{
    const auto id = StoredID(buildID);
    FDatabase.Atomically([&] {
        FDatabase.Execute("DELETE FROM JQMessages WHERE ParentID IN (SELECT LogID FROM JQLogItems WHERE BuildID = ?)",
                          id);
        FDatabase.Execute("DELETE FROM JQLogItems WHERE BuildID = ?", id);
        FDatabase.Execute("UPDATE JQBuildHistory SET Deleted = 1, LogID = 0 WHERE BuildID = ?", id);
    });
    DropFromCache(buildID);
}

void THistoryTable::DeleteAllData()
{
    FDatabase.Atomically([&] {
        FDatabase.Execute("DELETE FROM JQMessages");
        FDatabase.Execute("DELETE FROM JQLogItems");
        FDatabase.Execute("UPDATE JQBuildHistory SET Deleted = 1, LogID = 0");
    });
    ClearCache();
}

void THistoryTable::CheckMaximumBuilds(int maxBuildHistory)
{
    // By key and not by time: a clock that was put back must not cost the run that has just ended.
    const QStringList surplus = FirstColumnOf(FDatabase.Query(
        "SELECT BuildID FROM JQBuildHistory WHERE Deleted = 0 ORDER BY LogID DESC LIMIT -1 OFFSET ?", maxBuildHistory));
    for (const QString& buildID : surplus)
        DeleteBuildLog(buildID);
}

} // namespace Quillax
