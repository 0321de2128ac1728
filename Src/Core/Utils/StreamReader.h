#pragma once

#include "Platform/Text/Encoding.h"

namespace Quillax {

class TStream;

/// Reads the text of a stream line by line, one buffer at a time. The stream must outlive it.
class TStreamReader {
public:
    /// With `detectMark`, a byte-order mark overrules `encoding`. A buffer has at least 128 bytes.
    explicit TStreamReader(TStream& stream, TEncoding encoding = TEncoding::Ansi, bool detectMark = true,
                           int bufferSize = 4096);

    TEncoding CurrentEncoding() const { return FEncoding; }
    bool EndOfStream() { return !Peek(); }
    /// The next character, which stays unread.
    std::optional<QChar> Peek();
    std::optional<QChar> Read();
    /// Without its CR, LF or CR LF. Empty at the end.
    QString ReadLine();
    QString ReadToEnd();

private:
    QStringView Take(qsizetype count);

    TStream& FStream;
    const int FBufferSize;
    TEncoding FEncoding;
    TDecoder FDecoder;
    QString FText;
    qsizetype FPosition = 0;
};

} // namespace Quillax
