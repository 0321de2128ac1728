#include "Core/Logging/ActionRowBatch.h"

#include "Core/Logging/LogUtils.h"
#include "Core/Logging/Schema.h"
#include "Platform/Base/Exception.h"
#include "Platform/Base/Finally.h"

#include <algorithm>
#include <iterator>

namespace Quillax {

namespace {

constexpr const char* Columns = "JQLogItems (LogID, ParentID, BuildID, ActionID, OriginalActionID, Instance, LogType, "
                                "StartTime, EndTime, Result, ItemName, ActionName, ActionType, Status, Hidden)";
constexpr const char* RowParameters = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
/// BuildID, ActionID, OriginalActionID, ItemName, ActionName and ActionType.
constexpr std::size_t TextsInRow = 6;
/// The key that follows the largest in the table.
constexpr const char* AboveLargestKey = "SELECT coalesce(max(LogID), 0) + 1 FROM JQLogItems";

const std::string& InsertOne()
{
    static const std::string sql = "INSERT INTO " + std::string(Columns) + " VALUES " + RowParameters;
    return sql;
}

} // namespace

TActionRowBatch::TActionRowBatch(TSqlDatabase& database, TLineBatch& lines)
    // A refused row stops OR FAIL and leaves the rows before it, as single statements would have done, and so SQLite
    // keeps no journal for undoing the statement, which would cost more than the statement saves.
    : FDatabase(database), FLines(lines), FInsert("INSERT OR FAIL INTO " + std::string(Columns), RowParameters, 32)
{}

std::int64_t TActionRowBatch::NextLogID()
{
    if (!FRows.empty())
        return FRows.back().LogID + 1;
    if (FNextKey)
        return *FNextKey;
    // What the table's AUTOINCREMENT would choose: above every key that it has ever given. A table that was made
    // without it, by another program, has no sequence, and its keys follow the largest.
    try {
        return *FDatabase.QueryInteger("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = "
                                       "'JQLogItems'), 0), coalesce((SELECT max(LogID) FROM JQLogItems), 0)) + 1");
    } catch (const ESqlError&) {
        return *FDatabase.QueryInteger(AboveLargestKey);
    }
}

std::int64_t TActionRowBatch::Add(TRow row)
{
    Assert(!IsFull(), "A full batch is handed on before a row is added");
    row.LogID = NextLogID();
    FRows.push_back(std::move(row));
    return FRows.back().LogID;
}

void TActionRowBatch::TakeFrom(TActionRowBatch& other, bool keepNewest, std::size_t linesTaken)
{
    Assert(FRows.empty(), "A batch takes over rows only when it holds none");
    const auto taken = std::max(std::ptrdiff_t(other.FRows.size()) - (keepNewest ? 1 : 0), std::ptrdiff_t(0));
    std::move(other.FRows.begin(), other.FRows.begin() + taken, std::back_inserter(FRows));
    other.FRows.erase(other.FRows.begin(), other.FRows.begin() + taken);
    // Even where no row goes along, lines may: those that stay count from the first of them.
    for (TRow& row : other.FRows)
        row.LinesBefore -= std::min(row.LinesBefore, linesTaken);
    if (other.FRows.empty() && !FRows.empty())
        other.FNextKey = FRows.back().LogID + 1;
}

void TActionRowBatch::Keep(TRow row)
{
    Assert(FRows.empty(), "A batch keeps a row again only when it holds none");
    FRows.push_back(std::move(row));
}

TActionRowBatch::TRow* TActionRowBatch::FindNewest(std::optional<int> logID)
{
    return logID && !FRows.empty() && FRows.back().LogID == *logID ? &FRows.back() : nullptr;
}

void TActionRowBatch::Flush()
{
    FNextKey.reset();
    if (FRows.empty())
        return;
    const TFinally discard([this] { Discard(); });
    try {
        InsertTogether();
    } catch (const ESqlError& error) {
        if (!error.IsConstraint()) {
            FLines.KeepFirst(FRows.front().LinesBefore);
            RaiseFailedChange(error, FInsert.For(FRows.size()).c_str());
        }
        InsertOneByOne(*FDatabase.QueryInteger(AboveLargestKey));
    }
}

void TActionRowBatch::InsertTogether()
{
    Insert(FInsert.For(FRows.size()), FRows);
}

void TActionRowBatch::AddTexts(const TRow& row, const TRow* previous)
{
    // Rows side by side usually share their run, name and type, and an action the ID of its original.
    FTexts.Add(row.BuildID, previous ? &previous->BuildID : nullptr, TextsInRow);
    FTexts.Add(row.ActionID);
    FTexts.Add(row.OriginalActionID, &row.ActionID, 1);
    FTexts.Add(row.ItemName);
    FTexts.Add(row.ActionName, previous ? &previous->ActionName : nullptr, TextsInRow);
    FTexts.Add(row.ActionType, previous ? &previous->ActionType : nullptr, TextsInRow);
}

void TActionRowBatch::Insert(std::string_view sql, std::span<const TRow> rows)
{
    FTexts.Clear();
    for (std::size_t index = 0; index < rows.size(); ++index)
        AddTexts(rows[index], index > 0 ? &rows[index - 1] : nullptr);
    TSqlCursor insert = FDatabase.Query(sql);
    std::size_t text = 0;
    for (const TRow& row : rows) {
        insert.BindNext(row.LogID, row.ParentID, FTexts[text], FTexts[text + 1], FTexts[text + 2], row.Instance,
                        TLogType::Action, row.StartTime, row.EndTime, row.Result, FTexts[text + 3], FTexts[text + 4],
                        FTexts[text + 5], row.Status, row.Hidden);
        text += TextsInRow;
    }
    insert.Next();
}

/// After a refused row: the statement has left the rows before it but not counted their keys as given.
void TActionRowBatch::InsertOneByOne(std::int64_t firstMissing)
{
    FDatabase.Execute("UPDATE sqlite_sequence SET seq = ?1 WHERE name = 'JQLogItems' AND seq < ?1", firstMissing - 1);
    for (const TRow& row : FRows) {
        if (row.LogID < firstMissing)
            continue;
        try {
            Insert(InsertOne(), {&row, 1});
        } catch (const ESqlError& error) {
            FLines.KeepFirst(row.LinesBefore);
            RaiseFailedChange(error, InsertOne().c_str());
        }
    }
}

} // namespace Quillax
