#include "Core/Logging/LineBatch.h"

#include "Platform/Base/Finally.h"

namespace Quillax {

namespace {

constexpr std::size_t BatchSize = 32;

std::string InsertStatement(std::size_t rows)
{
    std::string sql = "INSERT INTO JQMessages (ParentID, Message, Tag) VALUES (?, ?, ?)";
    while (--rows > 0)
        sql += ", (?, ?, ?)";
    return sql;
}

} // namespace

void TLineBatch::Add(int owner, const QString& text, TStatusTag tag)
{
    FDatabase.Begin();
    FLines.push_back({owner, text, tag});
    if (FLines.size() == BatchSize)
        Flush();
}

void TLineBatch::Flush()
{
    if (FLines.empty())
        return;
    const TFinally discard([this] { Discard(); });
    TSqlCursor insert = FDatabase.Query(InsertStatement(FLines.size()));
    for (const TLine& line : FLines)
        insert.BindNext(line.Owner, line.Text, line.Tag);
    insert.Next();
}

} // namespace Quillax
