#pragma once

#include "Platform/Text/Text.h"

namespace Quillax::Yaml {

inline bool IsAnyOf(QChar c, QStringView characters)
{
    return std::ranges::find(characters, c) != characters.end();
}

inline bool IsWhitespace(QChar c)
{
    return c == u' ' || c == u'\t';
}

inline bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

/// A blank, a line break or the end of the input: what makes "-" or ":" an indicator.
inline bool IsSeparator(QChar c)
{
    return IsWhitespace(c) || IsLineBreak(c) || c.isNull();
}

inline bool IsIdentifierChar(QChar c)
{
    return IsLetter(c) || IsDigit(c) || c == u'_' || c == u'-';
}

/// For a radix up to 16.
inline bool IsDigitOf(QChar c, int radix)
{
    return IsAnyOf(LowerCase(c.unicode()), QStringView(u"0123456789abcdef").first(radix));
}

/// 2, 8 or 16 for a text that has more after a leading "0b", "0o" or "0x", in either case; else 0.
int RadixOfPrefix(QStringView text);

/// Whether a text has so many symbols that the reader takes it only in quotes.
bool IsMostlySymbols(QStringView text);

/// A backslash, "u" and four upper-case digits.
QString UnicodeEscape(QChar c);
/// Without the enclosing quotes. Surrogates are escaped, so that lone ones survive every encoding.
QString EscapeStringForJSON(QStringView text);

/// The one-letter escapes of double-quoted text, and what each stands for.
inline constexpr QStringView EscapeLetters = u"0abtnvfre\"\\N_LP /";
inline constexpr QStringView EscapedCharacters{u"\0\a\b\t\n\v\f\r\x1B\"\\\x85\xA0\u2028\u2029 /", 17};

} // namespace Quillax::Yaml
