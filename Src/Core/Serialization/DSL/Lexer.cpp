#include "Core/Serialization/DSL/Lexer.h"

#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

using enum TDSLTokenKind;

constexpr bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t';
}

constexpr bool EndsLine(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == 0;
}

/// The offset of the first character at or after `offset` that fails the test, or the one after the text. Reads the
/// text itself: a project has millions of characters, and each read through the reader checks its bounds twice.
template <class TTest>
int EndOfRun(const TTextReader& reader, int offset, TTest test)
{
    const char16_t* const text = reader.GetOrigin();
    const int length = reader.GetLength();
    while (offset >= 1 && offset <= length && test(text[offset - 1]))
        ++offset;
    return offset;
}

} // namespace

TDSLToken TDSLLexer::Next()
{
    if (Reader().Peek() == 0)
        return CreateToken(tkEOF);
    switch (const char16_t first = Reader().Read()) {
    case u' ':
    case u'\t':
        Reader().SetOffset(EndOfRun(Reader(), GetOffset(), IsSpace));
        return CreateToken(tkWhiteSpace, false, "White Space");
    case u'\r':
    case u'\n':
        return ScanLineEnd(first);
    case u'"':
        return FReadingScript ? ScanWord() : ScanQuotedText();
    case u'+':
        return CreateToken(tkPlus);
    case u'=':
        return CreateToken(tkEquals);
    case u'>':
        return CreateToken(tkGreaterThan);
    default:
        return ScanWord();
    }
}

TDSLToken TDSLLexer::PeekNext()
{
    const TFinally restore([this, reading = FReadingScript] { FReadingScript = reading; });
    return TBaseLexer::PeekNext();
}

TDSLToken TDSLLexer::ScanLineEnd(char16_t first)
{
    if (first == u'\r' && Reader().Peek() == u'\n')
        Reader().Read();
    return CreateToken(tkLineEnd, true, "CRLF");
}

TDSLToken TDSLLexer::ScanWord()
{
    const int start = GetOffset() - 1;
    Reader().SetOffset(
        EndOfRun(Reader(), GetOffset(), [](char16_t c) { return c > u' ' || !(IsSpace(c) || EndsLine(c)); }));
    const TDSLTokenKind kind = GetKeyword({Reader().GetOrigin() + start - 1, GetOffset() - start}, start == 1);
    if (kind == tkBeginScript || kind == tkEndScript)
        FReadingScript = kind == tkBeginScript;
    return CreateToken(kind);
}

TDSLToken TDSLLexer::ScanQuotedText()
{
    // Neither quote belongs to a token.
    IncTokenStart();
    bool escaped = false;
    int breaks = 0;
    const int end = EndOfRun(Reader(), GetOffset(), [&](char16_t c) {
        if (c == 0 || (c == u'"' && !escaped))
            return false;
        escaped = c == u'\\' && !escaped;
        breaks += c == u'\r';
        return true;
    });
    Reader().SetOffset(end);
    Reader().SetLine(Reader().GetLine() + breaks);
    const TDSLToken token = CreateToken(tkQuotedText);
    if (Reader().Peek() == u'"') {
        Reader().Read();
        IncTokenStart();
    }
    return token;
}

QString TDSLLexer::ReadScript(int indent)
{
    const QString prefix(qMax(0, indent - 1), u' ');
    QStringList lines;
    while (Reader().Peek() != 0) {
        const int start = GetOffset();
        Reader().ReadWhile([](char16_t c) { return !EndsLine(c); });
        const QString line = SubString(start, GetOffset() - start);
        if (StartsText(u"endscript", TrimView(line))) {
            Reader().SetOffset(start);
            break;
        }
        lines.append(line.startsWith(prefix) ? line.mid(prefix.size()) : line);
        // The line goes into this token, so that the next one starts in the right place.
        if (Reader().Peek() != 0)
            ScanLineEnd(Reader().Read());
    }
    return lines.join(CRLF);
}

} // namespace Quillax
