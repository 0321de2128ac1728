#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Platform/Storage/SqlRowsInsert.h"
#include "Platform/Storage/SqlTexts.h"
#include "Platform/Storage/Sqlite.h"

#include <unordered_map>

namespace Quillax {

/// Gathers lines of the log and inserts them with one statement, which costs a quarter of what single rows do. Its
/// owner decides when, since the rows that the lines belong to may have to go first.
///
/// A line added as a mark, such as the start of a group, may get another tag later. While it is gathered that costs
/// nothing; once it is written its owner updates the row, whose ID the batch keeps until the mark is forgotten.
class TLineBatch {
public:
    /// Counts every line ever added, so that a mark stays known after the lines before it are written.
    using TLineNumber = std::uint64_t;

    explicit TLineBatch(TSqlDatabase& database);

    /// In the run's transaction, which the caller begins.
    TLineNumber Add(std::int64_t owner, const QString& text, TStatusTag tag, bool isMark = false);
    /// As many lines as one statement takes.
    bool IsFull() const;
    std::size_t Size() const { return FLines.size(); }
    bool HoldsMarks() const;
    /// Takes over the first `count` lines of `other`, which keeps the rest, to write them in its place. This batch
    /// holds none before.
    void TakeFirst(TLineBatch& other, std::size_t count);
    /// Inserts what has gathered. A failure drops it.
    void Flush();
    void KeepFirst(std::size_t count) { FLines.resize(std::min(count, FLines.size())); }
    void Discard() { FLines.clear(); }

    /// Gives a mark that is still gathered its new tag, and answers whether it was.
    bool Retag(TLineNumber mark, TStatusTag tag);
    /// The row of a mark that has been written; none for one that is gathered, forgotten or was dropped.
    std::optional<std::int64_t> WrittenID(TLineNumber mark) const;
    void Forget(TLineNumber mark) { FWrittenMarks.erase(mark); }
    void ForgetMarks() { FWrittenMarks.clear(); }

private:
    struct TLine {
        std::int64_t Owner;
        QString Text;
        TStatusTag Tag;
        TLineNumber Number;
        bool IsMark;
    };

    TSqlDatabase& FDatabase;
    std::vector<TLine> FLines;
    TLineNumber FNextNumber = 0;
    std::unordered_map<TLineNumber, std::int64_t> FWrittenMarks;
    TSqlRowsInsert FInsert;
    TSqlTexts FTexts;
};

} // namespace Quillax
