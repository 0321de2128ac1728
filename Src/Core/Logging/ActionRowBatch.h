#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Logging/LineBatch.h"
#include "Platform/Storage/SqlRowsInsert.h"
#include "Platform/Storage/SqlTexts.h"
#include "Platform/Storage/Sqlite.h"

#include <span>

namespace Quillax {

/// Holds back the rows of actions that have started, so that an action that ends before anyone reads its row is
/// written once, finished, together with its neighbours. The rows are numbered here, as the table would number them,
/// so that lines and children can point to them meanwhile.
class TActionRowBatch {
public:
    /// An action row of the current run. Its `LogType` is always `Action` and `HasChildErrors` NULL.
    struct TRow {
        std::int64_t LogID = 0;
        std::int64_t ParentID = 0;
        QString BuildID;
        std::optional<QString> ActionID;
        std::optional<QString> OriginalActionID;
        int Instance = 0;
        TDateTime StartTime;
        std::optional<TDateTime> EndTime;
        bool Result = true;
        QString ItemName;
        QString ActionName;
        QString ActionType;
        TJQActionStatus Status = TJQActionStatus::bsReady;
        bool Hidden = false;
        /// How many of the held lines had come before the row.
        std::size_t LinesBefore = 0;
    };

    TActionRowBatch(TSqlDatabase& database, TLineBatch& lines);

    /// Gives the row the key that the table would give it next, and keeps it, in the run's transaction, which the
    /// caller begins. The batch is not full: the caller writes a full one, or hands it on, first.
    std::int64_t Add(TRow row);
    bool IsFull() const { return FRows.size() >= FInsert.MaxRows(); }
    /// Takes over the rows of `other`, but for its newest when `keepNewest`, to write them in its place, and the first
    /// `linesTaken` of the lines went the same way. This batch holds none before. Until `ForgetNextKey`, `other`
    /// numbers its next row as though the rows taken were written: nothing else may change the table meanwhile.
    void TakeFrom(TActionRowBatch& other, bool keepNewest, std::size_t linesTaken);
    void ForgetNextKey() { FNextKey.reset(); }
    /// The newest row, which may still change, or null when `logID` names no such row.
    TRow* FindNewest(std::optional<int> logID);
    /// Null without rows.
    const TRow* Newest() const { return FRows.empty() ? nullptr : &FRows.back(); }
    /// Holds a row again, key and all, that was held before a failure took the rows since. This batch holds none.
    void Keep(TRow row);

    /// Inserts the rows. A row that the table refuses raises what it would have raised alone, and takes the rows and
    /// lines that came after it along; any other failure drops all the rows and the lines that came after the first.
    void Flush();
    void Discard()
    {
        FRows.clear();
        FNextKey.reset();
    }

private:
    std::int64_t NextLogID();
    void InsertTogether();
    void AddTexts(const TRow& row, const TRow* previous);
    void Insert(std::string_view sql, std::span<const TRow> rows);
    void InsertOneByOne(std::int64_t firstMissing);

    TSqlDatabase& FDatabase;
    TLineBatch& FLines;
    std::vector<TRow> FRows;
    /// The key after those of the rows that another batch took over.
    std::optional<std::int64_t> FNextKey;
    TSqlRowsInsert FInsert;
    TSqlTexts FTexts;
};

} // namespace Quillax
