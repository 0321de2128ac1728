#include "Core/Utils/BufferedTextFileBuilder.h"

#include "Platform/Base/Finally.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/OSError.h"

namespace Quillax {

TBufferedTextFileBuilder::TBufferedTextFileBuilder(const TPath& fileName, TOpenMode openMode, int bufferSize,
                                                   bool deleteOnClose, TEncoding encoding)
    : FFileName(fileName), FFileStream(std::make_unique<TFileStream>(fileName, openMode)), FBufferSize(bufferSize),
      FDeleteOnClose(deleteOnClose), FEncoding(encoding)
{
    if (openMode != TOpenMode::Append || FFileStream->Seek(0, TSeekOrigin::End) == 0)
        Put(ByteOrderMark(encoding));
}

TBufferedTextFileBuilder::~TBufferedTextFileBuilder()
{
    try {
        Close();
    } catch (const EOSError&) {
    }
    if (FDeleteOnClose)
        TryDeleteFile(FFileName);
}

void TBufferedTextFileBuilder::Append(const QString& text)
{
    QString whole = FHalfCharacter.isEmpty() ? text : std::exchange(FHalfCharacter, {}) + text;
    if (!whole.isEmpty() && whole.back().isHighSurrogate()) {
        FHalfCharacter = whole.right(1);
        whole.chop(1);
    }
    Put(Encode(whole, FEncoding));
}

void TBufferedTextFileBuilder::AppendLine(const QString& text)
{
    Append(text + QStringLiteral("\r\n"));
}

bool TBufferedTextFileBuilder::IsEmpty()
{
    return GetPosition() == ByteOrderMark(FEncoding).size();
}

std::int64_t TBufferedTextFileBuilder::GetSize()
{
    return FFileStream ? std::max(FFileStream->Size(), GetPosition()) : FFileSize;
}

std::int64_t TBufferedTextFileBuilder::GetPosition()
{
    return OpenStream().Position() + FBuffer.size();
}

void TBufferedTextFileBuilder::SetPosition(std::int64_t position)
{
    EndText();
    OpenStream().SetPosition(position);
}

void TBufferedTextFileBuilder::Flush()
{
    if (!FFileStream)
        return;
    // After a failed write a part may be on disk, so the buffer is never written twice.
    const TFinally clear([&] { FBuffer.resize(0); });
    FFileStream->WriteBytes(FBuffer);
    FFileSize = FFileStream->Size();
}

void TBufferedTextFileBuilder::Close()
{
    if (!FFileStream)
        return;
    const TFinally close([&] { FFileStream.reset(); });
    EndText();
}

TFileStream& TBufferedTextFileBuilder::OpenStream()
{
    if (!FFileStream)
        throw Exception("File is Closed!");
    return *FFileStream;
}

void TBufferedTextFileBuilder::Put(QByteArrayView bytes)
{
    OpenStream();
    FBuffer.append(bytes);
    if (FBuffer.size() >= FBufferSize)
        Flush();
}

/// Writes everything, since nothing more will follow at this position.
void TBufferedTextFileBuilder::EndText()
{
    Put(Encode(std::exchange(FHalfCharacter, {}), FEncoding));
    Flush();
}

TRef<IBufferedTextFileBuilder> CreateBufferedTextFileBuilder(const TPath& fileName, TOpenMode openMode, int bufferSize,
                                                             bool deleteOnClose, TEncoding encoding)
{
    return Create<TBufferedTextFileBuilder>(fileName, openMode, bufferSize, deleteOnClose, encoding);
}

} // namespace Quillax
