#include "Core/Serialization/DSL/Lexer.h"

#include "Platform/Text/Text.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    if (offset < 1)
        return offset;
    const char16_t* const text = reader.GetOrigin();
    const char16_t* const end = text + reader.GetLength();
    const char16_t* at = text + offset - 1;
    while (at < end && test(*at))
        ++at;
    return int(at - text) + 1;
}

struct TQuotedTextEnd {
    int Offset; ///< Of the closing quote, or the one after the text.
    int Breaks; ///< The CRs before it.
};

constexpr bool IsPlainQuoted(char16_t c)
{
    return c > u'\\' || (c != 0 && c != u'\r' && c != u'"' && c != u'\\');
}

/// The first of the four characters that matter in a quoted text, or `end`. Most characters are none of them: eight at
/// a time are tested at once where the processor can.
const char16_t* SkipPlainQuoted(const char16_t* at, const char16_t* const end)
{
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i backslash = _mm_set1_epi16(u'\\');
    const __m128i carriageReturn = _mm_set1_epi16(u'\r');
    const __m128i null = _mm_setzero_si128();
    for (; end - at >= 8; at += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(eight, quote), _mm_cmpeq_epi16(eight, backslash)),
                         _mm_or_si128(_mm_cmpeq_epi16(eight, carriageReturn), _mm_cmpeq_epi16(eight, null)));
        if (const int mask = _mm_movemask_epi8(hits))
            return at + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    while (at < end && IsPlainQuoted(*at))
        ++at;
    return at;
}

/// Where the quoted text from `offset` ends: at the first quote that no backslash escapes, or a null character.
TQuotedTextEnd EndOfQuotedText(const TTextReader& reader, int offset)
{
    if (offset < 1)
        return {offset, 0};
    const char16_t* const text = reader.GetOrigin();
    const char16_t* const end = text + reader.GetLength();
    const char16_t* at = text + offset - 1;
    int breaks = 0;
    while ((at = SkipPlainQuoted(at, end)) < end && *at != 0 && *at != u'"') {
        breaks += *at == u'\r';
        // A backslash takes the character after it, whatever it is, but a null character ends the text even there.
        if (*at == u'\\' && at + 1 < end && at[1] != 0) {
            breaks += at[1] == u'\r';
            ++at;
        }
        ++at;
    }
    return {int(at - text) + 1, breaks};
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
    const auto [end, breaks] = EndOfQuotedText(Reader(), GetOffset());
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
