#pragma once

#include <cstdint>

namespace Quillax {

/// Follows the escape sequences that a terminal acts on through a text read a character at a time, so that a stream
/// cut anywhere reads the same: a control sequence (ESC [ with its parameters and final), a string (ESC ] as a title
/// or a link, ESC P, ESC X, ESC ^, ESC _, up to BEL or ESC \) and the short ones (ESC with intermediates and a final).
/// A colour sequence is ESC and printable text, so a program's line shows without it only when it is taken out whole.
/// A line break ends any sequence, so that an unfinished one never swallows the lines after it.
class TEscapeSequenceReader {
public:
    /// With `readsC1Controls`, a C1 control begins the sequence that ESC and its 7-bit form begin (U+009B a control
    /// sequence, U+009D a title), as a terminal reads it. A child's lines keep their C1 controls, since output in
    /// another code page is split into lines before it is decoded; a search for a secret in them reads them so.
    explicit TEscapeSequenceReader(bool readsC1Controls = false) : FReadsC1Controls(readsC1Controls) {}

    /// Whether `c` belongs to an escape sequence. A character that ends one unfinished, such as a line break, does not.
    bool Takes(char16_t c);

    bool IsInSequence() const { return FState != EState::None; }

private:
    enum class EState : std::uint8_t { None, Escape, Intermediate, Control, String, StringEscape };

    /// Whether `c` begins a sequence, outside one or where it ends one unfinished.
    bool Begins(char16_t c);

    EState FState = EState::None;
    bool FReadsC1Controls;
};

} // namespace Quillax
