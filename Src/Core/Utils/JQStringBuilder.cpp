#include "Core/Utils/JQStringBuilder.h"

#include "Core/Utils/Files.h"

#include <algorithm>

namespace Quillax {
namespace {

constexpr int InitialCapacity = 1024;

} // namespace

void TJQStringBuilder::SetBufferLength(int length)
{
    FBuffer.resize(std::max(length, 0), QChar());
    SetActualLength(FActualLength);
}

void TJQStringBuilder::SetActualLength(int length)
{
    FActualLength = std::clamp(length, 0, GetBufferLength());
}

void TJQStringBuilder::AddString(QStringView text)
{
    const qsizetype needed = FActualLength + text.size();
    if (needed > FBuffer.size())
        FBuffer.resize(std::max(needed, 2 * FBuffer.size()), QChar());
    std::ranges::copy(text, FBuffer.begin() + FActualLength);
    FActualLength = int(needed);
}

void TJQStringBuilder::AddLine(const QString& text)
{
    AddString(text);
    AddString(CRLF);
}

QString TJQStringBuilder::AsString()
{
    FBuffer.truncate(FActualLength);
    return FBuffer;
}

void TJQStringBuilder::Reset()
{
    FBuffer = QString(InitialCapacity, QChar());
    FActualLength = 0;
}

void TJQStringBuilder::SaveToFile(const QString& fileName, TEncoding encoding)
{
    SaveToFile(fileName, true, encoding);
}

void TJQStringBuilder::SaveToFile(const QString& fileName, bool writeBOM, TEncoding encoding)
{
    TFileWriter::SaveToFile(fileName, AsString(), writeBOM, encoding);
}

TRef<IJQStringBuilder> CreateStringBuilder()
{
    return Create<TJQStringBuilder>();
}

} // namespace Quillax
