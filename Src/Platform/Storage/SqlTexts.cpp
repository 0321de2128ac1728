#include "Platform/Storage/SqlTexts.h"

#include "Platform/Text/Encoding.h"

namespace Quillax {

void TSqlTexts::Add(const QString& text)
{
    AppendUtf8(FBytes, text);
    FStarts.push_back(std::size_t(FBytes.size()));
    FNulls.push_back(false);
}

void TSqlTexts::Add(const std::optional<QString>& text)
{
    if (text)
        return Add(*text);
    FStarts.push_back(std::size_t(FBytes.size()));
    FNulls.push_back(true);
}

void TSqlTexts::Clear()
{
    FBytes.resize(0); // Keeps its room, where `clear` would free it.
    FStarts.resize(1);
    FNulls.clear();
}

std::optional<QByteArrayView> TSqlTexts::operator[](std::size_t index) const
{
    if (FNulls[index])
        return std::nullopt;
    return QByteArrayView(FBytes.constData() + FStarts[index], qsizetype(FStarts[index + 1] - FStarts[index]));
}

} // namespace Quillax
