#include "Core/Logging/InterruptedRuns.h"

#include "Platform/Files/MachineLock.h"

#include <map>

namespace Quillax {

namespace {

constexpr const char* InterruptedText = "RUN INTERRUPTED";

struct TInterruptedRun {
    QString BuildID;
    std::int64_t LogID = 0;
    /// Its log had failed before, so it may well have gone on to an end that was lost: it is not told as stopped.
    bool LogWasIncomplete = false;

    bool Stopped() const { return !LogWasIncomplete; }
    QString LastError() const { return LogWasIncomplete ? IncompleteLogText : InterruptedText; }
};

std::vector<TInterruptedRun> FindInterruptedRuns(TSqlDatabase& database)
{
    std::vector<TInterruptedRun> runs;
    for (auto row = database.Query("SELECT BuildID, LogID, LastError IS ? FROM JQBuildHistory WHERE EndTime IS NULL",
                                   QString(IncompleteLogText));
         row.Next();)
        if (!TMachineLock::Exists(RunLockName(row.Text(0))))
            runs.push_back({row.Text(0), row.Int64(1), row.Integer(2) != 0});
    return runs;
}

void MarkInFile(TSqlDatabase& database, const std::vector<TInterruptedRun>& runs)
{
    database.Atomically([&] {
        for (const TInterruptedRun& run : runs) {
            database.Execute("UPDATE JQBuildHistory SET EndTime = ?, Result = 0, BuildStopped = ?, LastError = ? "
                             "WHERE BuildID = ? AND EndTime IS NULL",
                             UnendedRunEndTime(), run.Stopped(), run.LastError(), run.BuildID);
            database.Execute("UPDATE JQLogItems SET Result = 0 WHERE LogID = ? AND ParentID IS NULL", run.LogID);
        }
    });
}

QStringList ColumnsOf(TSqlDatabase& database, const QString& table)
{
    QStringList names;
    for (auto row = database.Query("SELECT name FROM pragma_table_info(?, 'main')", table); row.Next();)
        names.append(row.Text(0));
    return names;
}

/// The table's columns in their order, those in `replaced` taken from the expression that it gives for them.
std::string SelectList(TSqlDatabase& database, const QString& table, const std::map<QString, QString>& replaced)
{
    QStringList columns;
    for (const QString& column : ColumnsOf(database, table)) {
        const auto found = replaced.find(column);
        columns.append((found == replaced.end() ? "t." + column : found->second) + " AS " + column);
    }
    return columns.join(", ").toStdString();
}

/// SQLite looks for an unqualified name in the temporary schema first, so every query of this connection reads these
/// views in place of the tables, and the file stays as it is.
void ShowAsEnded(TSqlDatabase& database, const std::vector<TInterruptedRun>& runs)
{
    database.Execute("CREATE TEMP TABLE InterruptedRuns (BuildID TEXT PRIMARY KEY, LogID INTEGER, EndTime REAL, "
                     "BuildStopped INTEGER, LastError TEXT)");
    for (const TInterruptedRun& run : runs)
        database.Execute("INSERT INTO temp.InterruptedRuns VALUES (?, ?, ?, ?, ?)", run.BuildID, run.LogID,
                         UnendedRunEndTime(), run.Stopped(), run.LastError());
    const auto ended = [](const QString& value, const QString& column) {
        return "CASE WHEN i.BuildID IS NULL THEN t." + column + " ELSE " + value + " END";
    };
    database.Execute("CREATE TEMP VIEW JQBuildHistory AS SELECT t.rowid AS rowid, " +
                     SelectList(database, "JQBuildHistory",
                                {{"EndTime", ended("i.EndTime", "EndTime")},
                                 {"Result", ended("0", "Result")},
                                 {"BuildStopped", ended("i.BuildStopped", "BuildStopped")},
                                 {"LastError", ended("i.LastError", "LastError")}}) +
                     " FROM main.JQBuildHistory t LEFT JOIN temp.InterruptedRuns i ON i.BuildID = t.BuildID");
    // No join here: the queries of this large table keep its indexes.
    database.Execute("CREATE TEMP VIEW JQLogItems AS SELECT " +
                     SelectList(database, "JQLogItems",
                                {{"Result", "CASE WHEN t.ParentID IS NULL AND t.LogID IN (SELECT LogID FROM "
                                            "temp.InterruptedRuns) THEN 0 ELSE t.Result END"}}) +
                     " FROM main.JQLogItems t");
}

} // namespace

QString RunLockName(const QString& buildID)
{
    return "quillax-run " + buildID;
}

void EndInterruptedRuns(TSqlDatabase& database, bool readOnly)
{
    const auto runs = FindInterruptedRuns(database);
    if (runs.empty())
        return;
    if (readOnly)
        return ShowAsEnded(database, runs);
    try {
        MarkInFile(database, runs);
    } catch (const ESqlError& error) {
        // On a full disk the runs stay as they are, for the next writer to mark. Views would stand in for the tables
        // that this connection writes.
        if (!error.IsEnvironmental())
            throw;
    }
}

} // namespace Quillax
