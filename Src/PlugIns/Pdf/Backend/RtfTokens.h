#pragma once

#include <QByteArray>

#include <optional>
#include <string_view>

namespace Quillax {

/// One piece of rich text as it stands in the file.
struct TRtfToken {
    enum TKind { GroupStart, GroupEnd, Word, Symbol, HexByte, Text, Binary, End };
    TKind Kind = End;
    /// The control word without its backslash, or the symbol's one character.
    std::string_view Name;
    std::optional<int> Parameter;
    /// A run of plain bytes, the bytes of \bin, or the one byte of \'hh.
    std::string_view Bytes;
};

/// Splits rich text into tokens. Line breaks in the file are no text; a run of text ends at any of "\{}", CR and LF.
class TRtfTokens {
public:
    explicit TRtfTokens(const QByteArray& rtf) : FText(rtf.constData(), std::size_t(rtf.size())) {}

    TRtfToken Next();
    /// The raw bytes that follow \binN.
    TRtfToken Binary(int length);

private:
    TRtfToken ControlWord();
    TRtfToken ControlSymbol();

    std::string_view FText;
    std::size_t FAt = 0;
    char FHexByte = 0;
};

} // namespace Quillax
