/*
 * Encodes text and gathers the bytes in a buffer, which goes to the stream when it reaches its
 * size, on request, or when the writer closes. The constructor for a file name passes through the
 * owning one to the one that borrows a stream, which does the set-up for all three.
 */
#include "yaml/TextWriter.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/Stream.h"

namespace Quillax {

constexpr int LeastBufferSize = 128;

void TYAMLWriter::WriteLine(const TTextArg& text)
{
    Write(text);
    Write(NewLine);
}

TYAMLStreamWriter::TYAMLStreamWriter(TStream& stream, bool writeBOM, TEncoding encoding, int bufferSize)
    : FStream(&stream), FEncoding(encoding), FBufferSize(std::max(bufferSize, LeastBufferSize))
{
    if (writeBOM && stream.Position() == 0)
        FBuffer = ByteOrderMark(encoding);
}

TYAMLStreamWriter::TYAMLStreamWriter(std::unique_ptr<TStream> stream, bool writeBOM, TEncoding encoding, int bufferSize)
    : TYAMLStreamWriter(*stream, writeBOM, encoding, bufferSize)
{
    // The pointer that the delegated constructor took stays valid: the move changes the owner, not
    // the object.
    FOwnedStream = std::move(stream);
}

TYAMLStreamWriter::TYAMLStreamWriter(const TPath& fileName, bool writeBOM, TEncoding encoding, int bufferSize)
    : TYAMLStreamWriter(std::make_unique<TFileStream>(fileName, TOpenMode::Create), writeBOM, encoding, bufferSize)
{}

TYAMLStreamWriter::~TYAMLStreamWriter()
{
    try {
        TYAMLStreamWriter::Flush();
    } catch (const std::exception&) {
        // Whoever needs to know has called `Close`.
    }
}

void TYAMLStreamWriter::Write(const TTextArg& text)
{
    WriteBytes(Encode(text, FEncoding));
}

void TYAMLStreamWriter::WriteBytes(QByteArrayView bytes)
{
    Assert(FStream != nullptr, "The writer has been closed");
    FBuffer.append(bytes);
    if (AutoFlush || FBuffer.size() >= FBufferSize)
        Flush();
}

void TYAMLStreamWriter::Flush()
{
    // The buffer is emptied before the stream is called, so the destructor does not send the bytes
    // of a failed write again.
    if (!FBuffer.isEmpty())
        FStream->WriteBytes(std::exchange(FBuffer, {}));
}

void TYAMLStreamWriter::Close()
{
    Flush();
    // A borrowed stream stays attached, so writing may go on after this.
    if (FOwnedStream) {
        FStream = nullptr;
        FOwnedStream.reset();
    }
}

} // namespace Quillax
