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

/// Where `Next` stops doing no more than cut plain text into tokens. A 0 reads as the end.
bool EndsPlainText(char16_t character)
{
    return character == u'%' || character == u'$' || character == u'\r' || character == u'\n' || character == 0;
}

bool ContinuesText(char16_t character)
{
    return KindOf(character) == tkText || character == u'!';
}

/// The offset at which the last token in [from, end) of plain text starts, `from` being the start of a token.
int StartOfLastToken(QStringView text, int from, int end)
{
    const auto at = [&](int offset) { return text[offset - 1].unicode(); };
    int start = end - 1;
    if (start <= from)
        return from;
    if (KindOf(at(start)) == tkWhiteSpace) {
        while (start > from && KindOf(at(start - 1)) == tkWhiteSpace)
            --start;
        return start;
    }
    if (!ContinuesText(at(start)))
        return start;
    // A word runs back to the first letter after the exclamation marks before it, each of which is a token.
    while (start > from && ContinuesText(at(start - 1)))
        --start;
    while (start < end - 1 && at(start) == u'!')
        ++start;
    return start;
}

} // namespace

void TLumexaLexer::SkipPlainText()
{
    const QString& text = GetContent();
    const int from = GetOffset();
    int end = from;
    while (end >= 1 && end <= text.size() && !EndsPlainText(text[end - 1].unicode()))
        ++end;
    if (const int start = StartOfLastToken(text, from, end); start > from)
        SkipTo(start);
}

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
        Reader().ReadWhile(ContinuesText);
        return CreateToken(kind);
    default:
        return CreateToken(kind);
    }
}

} // namespace Quillax
