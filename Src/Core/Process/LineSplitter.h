#pragma once

#include "Platform/Text/Encoding.h"
#include "Platform/Text/EscapeSequence.h"

#include <functional>

namespace Quillax {

/// Receives one line, without its break. The view lasts only as long as the call.
using TProcessReadProc = std::function<void(QStringView line)>;

/// Turns a child's output, which arrives in arbitrary pieces, into lines. CR LF, LF and CR each end a line; a NUL
/// becomes a blank, an escape sequence (a colour, a title) is dropped whole, and the other control characters but the
/// tab are dropped.
class TLineSplitter {
public:
    TLineSplitter(TEncoding encoding, TProcessReadProc onLine) : FDecoder(encoding), FOnLine(std::move(onLine)) {}

    void Add(QByteArrayView bytes);
    /// Hands over a last line that has no break.
    void Finish();

private:
    void Split(QStringView text);
    void EndLine(QStringView tail);

    TDecoder FDecoder;
    TProcessReadProc FOnLine;
    QString FCurrentLine;
    bool FIsAfterCarriageReturn = false;
    TEscapeSequenceReader FSequence;
};

} // namespace Quillax
