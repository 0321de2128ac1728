#pragma once

#include "Core/Lumexa/Parsing/BaseLexer.h"

namespace Quillax {

enum class TTokenKind : std::uint8_t {
    tkText,
    tkSingleQuote,
    tkDoubleQuote,
    tkPercent,
    tkDollar,
    tkOpenBracket,
    tkCloseBracket,
    tkOpenParenthesis,
    tkCloseParenthesis,
    tkDot,
    tkComma,
    tkExclamation,
    tkEscape,
    tkWhiteSpace,
    tkLineEnd,
    tkEOF,
};

/// Cuts a text into the tokens of the expression language. It never fails.
class TLumexaLexer final : public TBaseLexer<TTokenKind> {
public:
    using TBaseLexer::TBaseLexer;

    bool IsNewLineToken(TTokenKind kind) const override { return kind == TTokenKind::tkLineEnd; }
    TTokenKind GetEndTokenID() const override { return TTokenKind::tkEOF; }
    TToken<TTokenKind> Next() override;
    /// Passes over the plain text that follows, up to a character that may begin a reference, a line end or the end.
    /// The last token before it is left to `Next`, so that the token before a reference is still the one it was.
    void SkipPlainText();
};

} // namespace Quillax
