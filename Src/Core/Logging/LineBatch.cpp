/*
 * Holds log lines in memory until `Flush` writes them to JQMessages with a single INSERT. Each
 * line gets a number when it is added, and for a mark that number leads to its row's key after the
 * flush. A mark is thus changed through `Retag` while it is gathered and through `WrittenID`
 * afterwards.
 */
#include "Core/Logging/LineBatch.h"

#include "Platform/Base/Exception.h"
#include "Platform/Base/Finally.h"

#include <algorithm>
#include <iterator>

namespace Quillax {

TLineBatch::TLineBatch(TSqlDatabase& database)
    : FDatabase(database), FInsert("INSERT INTO JQMessages (ParentID, Message, Tag)", "(?, ?, ?)", 64)
{}

TLineBatch::TLineNumber TLineBatch::Add(std::int64_t owner, const QString& text, TStatusTag tag, bool isMark)
{
    FLines.push_back({owner, text, tag, FNextNumber, isMark});
    return FNextNumber++;
}

bool TLineBatch::HoldsMarks() const
{
    return std::any_of(FLines.begin(), FLines.end(), [](const TLine& line) { return line.IsMark; });
}

void TLineBatch::TakeFirst(TLineBatch& other, std::size_t count)
{
    Assert(FLines.empty(), "A batch takes over lines only when it holds none");
    count = std::min(count, other.FLines.size());
    // The lines keep the numbers that `other` gave them, so once written here their marks are
    // found in this batch under those numbers.
    std::move(other.FLines.begin(), other.FLines.begin() + std::ptrdiff_t(count), std::back_inserter(FLines));
    other.FLines.erase(other.FLines.begin(), other.FLines.begin() + std::ptrdiff_t(count));
}

bool TLineBatch::IsFull() const
{
    return FLines.size() >= FInsert.MaxRows();
}

void TLineBatch::Flush()
{
    if (FLines.empty())
        return;
    // Empties the batch on success and on an exception alike, so no line is inserted twice.
    const TFinally discard([this] { Discard(); });
    FTexts.Clear();
    for (const TLine& line : FLines)
        FTexts.Add(line.Text);
    TSqlCursor insert = FDatabase.Query(FInsert.For(FLines.size()));
    for (std::size_t index = 0; index < FLines.size(); ++index)
        insert.BindNext(FLines[index].Owner, *FTexts[index], FLines[index].Tag);
    insert.Next();
    // The rows of one statement get consecutive keys.
    const std::int64_t first = FDatabase.LastInsertID() - std::int64_t(FLines.size()) + 1;
    // Reached only after the insert succeeded, so a dropped mark never gets an ID. With three
    // lines and a last key of 12, `first` is 12 - 3 + 1 = 10, and the lines have the keys 10, 11
    // and 12.
    for (std::size_t index = 0; index < FLines.size(); ++index) {
        if (FLines[index].IsMark)
            FWrittenMarks[FLines[index].Number] = first + std::int64_t(index);
    }
}

bool TLineBatch::Retag(TLineNumber mark, TStatusTag tag)
{
    // Marks are few, and the one sought is usually among the last lines.
    const auto found =
        std::find_if(FLines.rbegin(), FLines.rend(), [&](const TLine& line) { return line.Number == mark; });
    if (found == FLines.rend())
        return false;
    found->Tag = tag;
    return true;
}

std::optional<std::int64_t> TLineBatch::WrittenID(TLineNumber mark) const
{
    const auto found = FWrittenMarks.find(mark);
    return found == FWrittenMarks.end() ? std::nullopt : std::optional(found->second);
}

} // namespace Quillax
