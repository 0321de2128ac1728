/*
 * Creates the tables of a log file, or brings those of an older file up to date. Both ways work
 * from `LatestTables` and `Indexes`, so a new and an upgraded file get the same columns and
 * indexes. `EnsureLatestSchema` reads the version, has `UpgradeDatabase` add what is missing and
 * fill the history from the run rows, and then checks the columns again. `GroupNameOf` and
 * `StoredID` hold the rules for how marker lines and identifiers are stored.
 */
#include "Core/Logging/Schema.h"

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Logging/LogErrors.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

namespace {

// `Type` is pasted behind the name both in CREATE TABLE and in ALTER TABLE, so it may carry
// constraints. SQLite cannot add a column that is a PRIMARY KEY, or NOT NULL without a default, so
// a column meant for existing files must be neither.
struct TColumn {
    std::string Name;
    std::string Type;
};

struct TTable {
    std::string Name;
    std::vector<TColumn> Columns;
};

// Creating, upgrading and checking all read this list. A column added here needs a higher
// `LogSchemaVersion` too: a file that already has the current version skips the upgrade, and would
// then be refused for the missing column.
std::vector<TTable> LatestTables()
{
    // With AUTOINCREMENT, SQLite does not give the key of a deleted row to a new one, so ordering
    // by LogID or MessageID is ordering by insertion.
    const std::string key = "INTEGER PRIMARY KEY AUTOINCREMENT", integer = "INTEGER", text = "TEXT", time = "REAL";
    // clang-format off
    return {
        {"JQLogItems", {
            {"LogID", key}, {"ParentID", integer}, {"BuildID", text}, {"ActionID", text}, {"OriginalActionID", text},
            {"Instance", integer}, {"LogType", integer}, {"StartTime", time}, {"EndTime", time}, {"Result", integer},
            {"ItemName", text}, {"ActionName", text}, {"ActionType", text}, {"Status", integer}, {"Hidden", integer},
            {"HasChildErrors", integer}}},
        {"JQMessages", {{"MessageID", key}, {"ParentID", integer}, {"Message", text}, {"Tag", integer}}},
        {"JQAdmin", {{"Property", text}, {"IntValue", integer}}},
        {"JQBuildHistory", {
            {"BuildID", "TEXT NOT NULL"}, {"LogID", integer}, {"StartTime", time}, {"EndTime", time},
            {"Result", integer}, {"Deleted", integer}, {"BuildAutoStarted", integer}, {"BuildStopped", integer},
            {"StartedBy", text}, {"BuildTitle", text}, {"UserNotes", text}, {"ErrorActionID", text},
            {"LastError", text}, {"TotalActions", integer}, {"SuccessfulActions", integer},
            {"SkippedActions", integer}, {"ErrorActions", integer}, {"IgnoredActions", integer},
            {"ServerProjectID", text}}}};
    // clang-format on
}

/// Every row of an action goes into each index of its table. So a look-up by BuildID uses the first column of the
/// unique index, and one by ParentID the composite index that starts with it (an index holds the key of its rows
/// anyway). A parent's rows all belong to its run, so a look-up by ParentID and BuildID needs nothing more. Files of
/// earlier versions may hold an index of each column and one of ParentID and BuildID too, which costs them only time.
constexpr const char* Indexes[] = {
    R"(CREATE UNIQUE INDEX IF NOT EXISTS "Xref BuildID ActionID Instance" ON JQLogItems (BuildID, ActionID, Instance))",
    R"(CREATE INDEX IF NOT EXISTS "Composite ParentID and LogID" ON JQLogItems (ParentID, LogID))",
    R"(CREATE INDEX IF NOT EXISTS "JQMessages ParentID Index" ON JQMessages (ParentID))",
    R"(CREATE INDEX IF NOT EXISTS "JQBuildHistory BuildID Index" ON JQBuildHistory (BuildID))"};

/// Empty when there is no such table.
QStringList ColumnsOf(TSqlDatabase& database, const std::string& table)
{
    QStringList names;
    for (auto row = database.Query("SELECT name FROM pragma_table_info(?)", QString::fromStdString(table)); row.Next();)
        names.append(row.Text(0));
    return names;
}

std::vector<TColumn> MissingColumns(TSqlDatabase& database, const TTable& table)
{
    const QStringList present = ColumnsOf(database, table.Name);
    std::vector<TColumn> missing = table.Columns;
    // SQLite ignores case in column names. A column present as "logid" must count as LogID, or
    // adding it would fail as a duplicate.
    std::erase_if(missing, [&](const TColumn& column) {
        return present.contains(QString::fromStdString(column.Name), Qt::CaseInsensitive);
    });
    return missing;
}

// For JQAdmin this runs "CREATE TABLE JQAdmin (Property TEXT, IntValue INTEGER)". There is no IF
// NOT EXISTS, so a table that is already there raises an error.
void CreateTable(TSqlDatabase& database, const TTable& table)
{
    std::string columns;
    for (const TColumn& column : table.Columns)
        columns += (columns.empty() ? "" : ", ") + column.Name + ' ' + column.Type;
    database.Execute("CREATE TABLE " + table.Name + " (" + columns + ')');
}

// Only adds: columns that are no longer listed stay, and a column of another type is left as it
// is.
void AddWhatIsMissing(TSqlDatabase& database)
{
    for (const TTable& table : LatestTables()) {
        // A table created here is complete, so the loop below finds nothing to add to it.
        if (ColumnsOf(database, table.Name).isEmpty())
            CreateTable(database, table);
        for (const TColumn& column : MissingColumns(database, table))
            database.Execute("ALTER TABLE " + table.Name + " ADD COLUMN " + column.Name + ' ' + column.Type);
    }
    // The indexes come last because they name columns that may have been added just now. The
    // unique one cannot be made while two rows share BuildID, ActionID and Instance; rows whose
    // ActionID is NULL do not collide.
    for (const char* index : Indexes)
        database.Execute(index);
}

void BackFillCounters(TSqlDatabase& database, const QString& buildID)
{
    using enum TJQActionStatus;
    // `total` gives 0 where `sum` would give NULL, so a run without actions gets zeros. Each
    // comparison yields 1 or 0: two completed rows and one failed row give 2, 1, 0, 0 and a total
    // of 3. Rows of any other status are not in the total.
    database.Execute("UPDATE JQBuildHistory SET (SuccessfulActions, ErrorActions, SkippedActions, IgnoredActions, "
                     "TotalActions) = (SELECT total(Status = ?2), total(Status = ?3), total(Status = ?4), "
                     "total(Status = ?5), total(Status IN (?2, ?3, ?4, ?5)) FROM JQLogItems WHERE BuildID = ?1) "
                     "WHERE BuildID = ?1",
                     buildID, bsCompleted, bsError, bsSkipped, bsErrorIgnored);
}

void BackFillError(TSqlDatabase& database, const QString& buildID)
{
    // The highest LogID is the failed row that was inserted last.
    auto action = database.Query("SELECT LogID, ActionID, ActionName, ItemName FROM JQLogItems "
                                 "WHERE BuildID = ? AND Status = ? ORDER BY LogID DESC LIMIT 1",
                                 buildID, TJQActionStatus::bsError);
    // A run can fail without a failed row; its error columns then stay NULL.
    if (!action.Next())
        return;
    QString text = "Action Type: " + action.Text(2) + ", Action Name: " + action.Text(3) + CRLF + "Error Details:";
    auto line = database.Query("SELECT Message FROM JQMessages WHERE ParentID = ? ORDER BY MessageID", action.Int64(0));
    while (line.Next())
        text += CRLF + line.Text(0);
    database.Execute("UPDATE JQBuildHistory SET ErrorActionID = ?, LastError = ? WHERE BuildID = ?",
                     StoredID(action.Text(1)), text, buildID);
}

/// The oldest files had no history.
void BackFillHistory(TSqlDatabase& database)
{
    // The cursor stays open while the loop writes, which is possible because the loop changes
    // JQBuildHistory only, not the table being read.
    auto run = database.Query("SELECT BuildID, LogID, Result FROM JQLogItems WHERE LogType = ?", TLogType::Run);
    while (run.Next()) {
        const QString buildID = run.Text(0);
        // A run that has a history row keeps it untouched, with its counters and error text.
        if (database.QueryInteger("SELECT 1 FROM JQBuildHistory WHERE BuildID = ?", buildID))
            continue;
        // Copying inside SQL keeps a NULL as NULL, such as the end time of a run that never ended.
        // The title is cut to its first 400 characters.
        database.Execute("INSERT INTO JQBuildHistory (BuildID, LogID, StartTime, EndTime, Result, BuildTitle, Deleted) "
                         "SELECT BuildID, LogID, StartTime, EndTime, Result, substr(ItemName, 1, 400), 0 "
                         "FROM JQLogItems WHERE LogID = ?",
                         run.Int64(1));
        BackFillCounters(database, buildID);
        if (!run.Boolean(2))
            BackFillError(database, buildID);
    }
}

void UpgradeDatabase(TSqlDatabase& database, const TDBProgressCallback& progress)
{
    const QString caption = "Upgrading Log File...";
    if (progress)
        progress(caption, 0, false);
    // Reports the end on every way out, so that a failed upgrade does not leave the progress
    // display open.
    const TFinally closeProgress([&] {
        if (progress)
            progress(caption, 100, true);
    });
    // The tables must be complete before the history is filled, since JQBuildHistory may be one of
    // those just created. The version is raised in the same atomic step, so an upgrade that fails
    // leaves the old number and is tried again at the next opening.
    database.Atomically([&] {
        AddWhatIsMissing(database);
        BackFillHistory(database);
        database.Execute("UPDATE JQAdmin SET IntValue = ? WHERE Property = 'Version'", LogSchemaVersion);
    });
}

int GetTableVersion(TSqlDatabase& database)
{
    // An aggregate gives a row even when nothing matches, so the count is what reveals a missing
    // version. More than one version row is refused as well.
    auto row = database.Query("SELECT count(*), max(IntValue) FROM JQAdmin WHERE Property = 'Version'");
    if (!row.Next() || row.Integer(0) != 1)
        throw EBrokenLogFile("The log file has no version");
    return row.Integer(1);
}

} // namespace

std::optional<QString> GroupNameOf(const QString& line)
{
    // The 2 skips the digit and the "@" after it: "@STARTGROUP@1@Compile" gives "Compile". A
    // marker with no name gives an empty text, which still differs from no marker.
    return line.startsWith(StartGroupMarker) ? std::optional(line.mid(StartGroupMarker.size() + 2)) : std::nullopt;
}

std::optional<QString> StoredID(const QString& id)
{
    // NULL rather than an empty text lets several rows of one run go without an ActionID, as the
    // unique index treats NULLs as different.
    if (id.isEmpty())
        return std::nullopt;
    // IDs are upper case as a rule, and then this shares the text without a look at the case of each letter.
    const auto mayChange = [](QChar c) { return (c >= u'a' && c <= u'z') || c.unicode() >= 0x80; };
    return std::any_of(id.begin(), id.end(), mayChange) ? UpperCase(id) : id;
}

void BuildDatabase(TSqlDatabase& database)
{
    // Nothing is there yet, so nothing needs to be looked at first.
    database.Atomically([&] {
        for (const TTable& table : LatestTables())
            CreateTable(database, table);
        for (const char* index : Indexes)
            database.Execute(index);
        // Exactly one such row must exist, or `GetTableVersion` refuses the file.
        database.Execute("INSERT INTO JQAdmin (Property, IntValue) VALUES ('Version', ?)", LogSchemaVersion);
    });
}

void EnsureLatestSchema(TSqlDatabase& database, const TDBProgressCallback& progress)
{
    try {
        if (ColumnsOf(database, "JQLogItems").isEmpty())
            throw EBrokenLogFile("Table does not exist");
        // At version 109, a file of 108 is upgraded, while one of 109 or higher goes straight to
        // the column check.
        if (GetTableVersion(database) < LogSchemaVersion)
            UpgradeDatabase(database, progress);
        // Looks for missing columns only, so a file with additional ones still opens.
        for (const TTable& table : LatestTables())
            if (!MissingColumns(database, table).empty())
                throw EBrokenLogFile("Unable to open table " + QString::fromStdString(table.Name));
    } catch (const ESqlError& error) {
        // An environmental error does not show that the file is broken, so it reaches the caller
        // unchanged.
        if (error.IsEnvironmental())
            throw;
        throw EBrokenLogFile(error.Message());
    }
}

} // namespace Quillax
