#include "Core/Logging/LineBatch.h"

#include "Platform/Base/Finally.h"

namespace Quillax {

TLineBatch::TLineBatch(TSqlDatabase& database)
    : FDatabase(database), FInsert("INSERT INTO JQMessages (ParentID, Message, Tag)", "(?, ?, ?)", 64)
{}

void TLineBatch::Add(std::int64_t owner, const QString& text, TStatusTag tag)
{
    FDatabase.Begin();
    FLines.push_back({owner, text, tag});
}

bool TLineBatch::IsFull() const
{
    return FLines.size() >= FInsert.MaxRows();
}

void TLineBatch::Flush()
{
    if (FLines.empty())
        return;
    const TFinally discard([this] { Discard(); });
    FTexts.Clear();
    for (const TLine& line : FLines)
        FTexts.Add(line.Text);
    TSqlCursor insert = FDatabase.Query(FInsert.For(FLines.size()));
    for (std::size_t index = 0; index < FLines.size(); ++index)
        insert.BindNext(FLines[index].Owner, *FTexts[index], FLines[index].Tag);
    insert.Next();
}

} // namespace Quillax
