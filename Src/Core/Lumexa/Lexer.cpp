#include "Core/Lumexa/Lexer.h"

#include <array>

namespace Quillax {

using enum TTokenKind;

namespace {

constexpr auto AsciiKinds = [] {
    std::array<TTokenKind, 128> kinds{};
    kinds[0] = tkEOF;
    kinds['\t'] = kinds[' '] = tkWhiteSpace;
    kinds['\r'] = kinds['\n'] = tkLineEnd;
    kinds['\''] = tkSingleQuote;
    kinds['"'] = tkDoubleQuote;
    kinds['%'] = tkPercent;
    kinds['$'] = tkDollar;
    kinds['['] = tkOpenBracket;
    kinds[']'] = tkCloseBracket;
    kinds['('] = tkOpenParenthesis;
    kinds[')'] = tkCloseParenthesis;
    kinds['.'] = tkDot;
    kinds[','] = tkComma;
    kinds['!'] = tkExclamation;
    kinds['\\'] = tkEscape;
    return kinds;
}();

TTokenKind KindOf(char16_t character)
{
    return character < AsciiKinds.size() ? AsciiKinds[character] : tkText;
}

} // namespace

TToken<TTokenKind> TLumexaLexer::Next()
{
    const char16_t first = Reader().Read();
    const TTokenKind kind = KindOf(first);
    switch (kind) {
    case tkEOF:
        return CreateToken(kind, false, "EOF");
    case tkWhiteSpace:
        Reader().ReadWhile([](char16_t next) { return KindOf(next) == tkWhiteSpace; });
        return CreateToken(kind, false, " ");
    case tkLineEnd:
        if (first == u'\r' && Reader().Peek() == u'\n')
            Reader().Read();
        return CreateToken(kind, true, "CRLF");
    case tkText:
        Reader().ReadWhile([](char16_t next) { return KindOf(next) == tkText || next == u'!'; });
        return CreateToken(kind);
    default:
        return CreateToken(kind);
    }
}

} // namespace Quillax
