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
};

} // namespace Quillax
