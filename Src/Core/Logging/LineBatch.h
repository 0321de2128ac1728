#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Platform/Storage/SqlRowsInsert.h"
#include "Platform/Storage/SqlTexts.h"
#include "Platform/Storage/Sqlite.h"

namespace Quillax {

/// Gathers lines of the log and inserts them with one statement, which costs a quarter of what single rows do. Its
/// owner decides when, since the rows that the lines belong to may have to go first.
class TLineBatch {
public:
    explicit TLineBatch(TSqlDatabase& database);

    void Add(std::int64_t owner, const QString& text, TStatusTag tag);
    /// As many lines as one statement takes.
    bool IsFull() const;
    std::size_t Size() const { return FLines.size(); }
    /// Inserts what has gathered. A failure drops it.
    void Flush();
    void KeepFirst(std::size_t count) { FLines.resize(std::min(count, FLines.size())); }
    void Discard() { FLines.clear(); }

private:
    struct TLine {
        std::int64_t Owner;
        QString Text;
        TStatusTag Tag;
    };

    TSqlDatabase& FDatabase;
    std::vector<TLine> FLines;
    TSqlRowsInsert FInsert;
    TSqlTexts FTexts;
};

} // namespace Quillax
