/*
 * Decodes a stream into text one buffer at a time. After the constructor's first read, Peek alone
 * refills FText, so the other readers call it before they Take characters from the buffer.
 */
#include "Core/Utils/StreamReader.h"

#include "Platform/Files/Stream.h"

namespace Quillax {

TStreamReader::TStreamReader(TStream& stream, TEncoding encoding, bool detectMark, int bufferSize)
    : FStream(stream), FBufferSize(std::max(bufferSize, 128)), FEncoding(encoding)
{
    const QByteArray bytes = FStream.ReadBytes(FBufferSize);
    const std::optional<TEncoding> marked = EncodingOfMark(bytes);
    if (marked && detectMark)
        FEncoding = *marked;
    FDecoder = TDecoder(FEncoding);
    // A mark that equals the encoding in use is skipped even when detectMark is off; a different
    // one is then decoded as text.
    FText = FDecoder.Decode(bytes.sliced(marked == FEncoding ? ByteOrderMark(FEncoding).size() : 0));
}

std::optional<QChar> TStreamReader::Peek()
{
    // This is a loop because a read may yield no character yet, as when a buffer ends inside one.
    while (FPosition == FText.size()) {
        const QByteArray bytes = FStream.ReadBytes(FBufferSize);
        FText = bytes.isEmpty() ? FDecoder.Finish() : FDecoder.Decode(bytes);
        FPosition = 0;
        if (bytes.isEmpty() && FText.isEmpty())
            return std::nullopt;
    }
    return FText.at(FPosition);
}

std::optional<QChar> TStreamReader::Read()
{
    return Peek() ? std::optional(Take(1).front()) : std::nullopt;
}

QString TStreamReader::ReadLine()
{
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    QString line;
    while (Peek() && !isBreak(*Peek())) {
        const auto start = FText.cbegin() + FPosition;
        line += Take(std::find_if(start, FText.cend(), isBreak) - start);
    }
    // Peek refills the buffer if needed, so a CR LF split over two buffers still counts as one
    // break.
    if (Read() == u'\r' && Peek() == u'\n')
        Read();
    return line;
}

QString TStreamReader::ReadToEnd()
{
    QString text;
    while (Peek())
        text += Take(FText.size() - FPosition);
    return text;
}

// The view points into FText and is valid only until the next refill.
QStringView TStreamReader::Take(qsizetype count)
{
    return QStringView(FText).sliced(std::exchange(FPosition, FPosition + count), count);
}

} // namespace Quillax
