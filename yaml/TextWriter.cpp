/*
 * Encodes text into a byte buffer and passes it to the stream once 8192 bytes have gathered or
 * `Flush` is called.
 */
#include "yaml/TextWriter.h"

#include "Platform/Files/Stream.h"

namespace Quillax {

constexpr qsizetype BufferSize = 8192;

void TYAMLWriter::WriteLine(const TTextArg& text)
{
    Write(text);
    Write(NewLine);
}

TYAMLStreamWriter::TYAMLStreamWriter(TStream& stream, bool writeBOM, TEncoding encoding)
    : FStream(stream), FEncoding(encoding), FBuffer(writeBOM && stream.Position() == 0 ? ByteOrderMark(encoding) : QByteArray())
{}

void TYAMLStreamWriter::Write(const TTextArg& text)
{
    FBuffer += Encode(text, FEncoding);
    if (FBuffer.size() >= BufferSize)
        Flush();
}

void TYAMLStreamWriter::Flush()
{
    // The buffer is emptied before the write starts, so bytes whose write raises are not sent
    // again by the next `Flush`.
    FStream.WriteBytes(std::exchange(FBuffer, {}));
}

} // namespace Quillax
