#include "Platform/Storage/SqlTexts.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

void TSqlTexts::Add(const QString& text)
{
    const std::size_t start = FBytes.size();
    AppendUtf8(FBytes, text);
    FEntries.push_back({start, FBytes.size() - start, false});
}

void TSqlTexts::Add(const std::optional<QString>& text)
{
    if (text)
        return Add(*text);
    FEntries.push_back({FBytes.size(), 0, true});
}

void TSqlTexts::Repeat(std::size_t back)
{
    Assert(back > 0 && back <= FEntries.size(), "No such text to repeat");
    FEntries.push_back(FEntries[FEntries.size() - back]);
}

void TSqlTexts::Clear()
{
    FBytes.clear();
    FEntries.clear();
}

std::optional<QByteArrayView> TSqlTexts::operator[](std::size_t index) const
{
    const TEntry& entry = FEntries[index];
    if (entry.IsNull)
        return std::nullopt;
    return QByteArrayView(FBytes.data() + entry.Start, qsizetype(entry.Size));
}

} // namespace Quillax
