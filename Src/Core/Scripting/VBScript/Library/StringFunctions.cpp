/*
 * Implements the text built-ins: searching, cutting, replacing, comparing, escaping and converting
 * between characters and codes. A table at the end gives each name its argument counts, its Null
 * rule and its body. Functions with the rule None see Null themselves, since they check other
 * arguments first or treat Null in their own way. Positions count from 1 in scripts and from 0 in
 * Qt, so the bodies shift them both ways. The variants ending in B work on the bytes of TByteText
 * instead of on characters.
 */
#include "Core/Scripting/VBScript/ByteText.h"
#include "Core/Scripting/VBScript/Library/Library.h"

#include "Platform/Text/Encoding.h"

namespace Quillax::VBScript {
namespace {

using enum TNullFrom;

TVariant InStr(const TCall& call)
{
    // The start position is optional but comes first, so three or more arguments move the two
    // texts along by one.
    const std::size_t first = call.Arguments.size() > 2;
    // The start is checked before the texts, so a start of 0 is an error even where a text is
    // Null.
    const int start = first ? call.Within(0, 1) : 1;
    if (call[first].IsNull() || call[first + 1].IsNull())
        return TVariant::Null();
    const QString text = call.Text(first);
    // A start past the end gives 0, even for an empty part; within the text an empty part is found
    // at the start itself. InStr(3, "abcabc", "a") searches from index 2, finds 3 and gives 4.
    return start > text.size() ? 0 : int(text.indexOf(call.Text(first + 1), start - 1, call.Comparison(3)) + 1);
}

/// With all four arguments a Null in any of them is an error; with fewer, a Null text gives Null.
TVariant InStrRev(const TCall& call)
{
    if (call.Arguments.size() == 4)
        call.RefuseNull({0, 1, 2, 3});
    if (call.AnyNull({0, 1}))
        return TVariant::Null();
    const QString text = call.Text(0);
    const QString part = call.Text(1);
    // Here -1 stands for the end of the text; any other position must be at least 1.
    const int end = call.Long(2, -1) == -1 ? int(text.size()) : call.Within(2, 1);
    if (end > text.size())
        return 0;
    // The text is cut at `end`, so a match has to lie wholly before that point. An empty part is
    // found at `end`, which is 0 for an empty text.
    return part.isEmpty() ? end : int(text.left(end).lastIndexOf(part, -1, call.Comparison(3)) + 1);
}

/// The result begins at the start position.
TVariant Replace(const TCall& call)
{
    // What precedes the start is dropped and not copied: Replace("abcabc", "a", "x", 4) gives
    // "xbc".
    const QString text = call.Text(0).mid(call.Within(3, 1, INT32_MAX, 1) - 1);
    const QString part = call.Text(1);
    const QString replacement = call.Text(2);
    const Qt::CaseSensitivity comparison = call.Comparison(5);
    QString result;
    qsizetype done = 0;
    // A count of -1 is never lowered and so sets no limit, while 0 replaces nothing. An empty part
    // skips the loop, for it would be found at the same place again and again.
    for (int left = call.Within(4, -1, INT32_MAX, -1); left != 0 && !part.isEmpty(); left -= left > 0) {
        const qsizetype found = text.indexOf(part, done, comparison);
        if (found < 0)
            break;
        CheckTextLength(result.size() + replacement.size());
        result.append(QStringView(text).mid(done, found - done)).append(replacement);
        // The search goes on behind the part, so an inserted replacement is not searched again.
        done = found + part.size();
    }
    return result.append(QStringView(text).mid(done));
}

QChar FirstCharacter(const QString& text)
{
    // An empty text has no first character, which makes it an error for Asc, AscW and String.
    if (text.isEmpty())
        Raise(TError::InvalidCall);
    return text.front();
}

/// Chr and Asc count in Windows-1252, as scripts written elsewhere expect.
QString CharacterOf(int code)
{
    // Code 128 gives the euro sign, not U+0080. The code must fit in a byte; Chr checks that and
    // String masks it.
    return Decode(QByteArray(1, char(code)), TEncoding::Windows1252);
}

QString Repeated(const QString& character, int count)
{
    // The length is checked before the memory is taken. The count must not be negative, which the
    // callers ensure. An empty `character` raises an error even for a count of 0.
    CheckTextLength(count);
    return QString(count, FirstCharacter(character));
}

QString WithoutBlanks(QStringView text, bool leading, bool trailing)
{
    // Just the space character is removed; tabs and line breaks stay. The view is narrowed step by
    // step and copied once at the end.
    while (leading && text.startsWith(u' '))
        text = text.mid(1);
    while (trailing && text.endsWith(u' '))
        text.chop(1);
    return text.toString();
}

/// The functions whose names end in B see a text as its bytes, which may end in half a character.
QByteArray BytesOf(const TCall& call, std::size_t index)
{
    return TByteText::Of(call[index]).Bytes();
}

TVariant TextOfBytes(QByteArrayView bytes)
{
    return TByteText::FromBytes(bytes).ToVariant();
}

TVariant InStrB(const TCall& call)
{
    const std::size_t first = call.Arguments.size() > 2;
    // Positions are in bytes, two to a character: InStrB("ab", "b") is 3.
    return int(BytesOf(call, first).indexOf(BytesOf(call, first + 1), first ? call.Within(0, 1) - 1 : 0) + 1);
}

TVariant AscB(const TCall& call)
{
    const QByteArray bytes = BytesOf(call, 0);
    if (bytes.isEmpty())
        Raise(TError::InvalidCall);
    // Read as unsigned, so that a byte such as 0xE9 gives 233 and not a negative number.
    return std::uint8_t(bytes.front());
}

QString Escape(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        // Other characters become two hex digits below 256 and four after "%u" from there on: a
        // space gives "%20", the euro sign "%u20AC".
        if (IsLetter(c) || IsDigit(c) || QStringView(u"@*_+-./").contains(c))
            result += c;
        else
            result += QString::asprintf(c.unicode() < 256 ? "%%%02X" : "%%u%04X", c.unicode());
    }
    return result;
}

QString Unescape(QStringView text)
{
    QString result;
    while (!text.isEmpty()) {
        const bool wide = text.startsWith(u"%u");
        const qsizetype length = wide ? 6 : 3;
        // The size is tested first, because taking the first `length` characters needs that many.
        // The conversion then clears `escaped` if the digits are not hexadecimal.
        bool escaped = text.startsWith(u'%') && text.size() >= length;
        const char16_t code = escaped ? text.first(length).mid(1 + wide).toUShort(&escaped, 16) : 0;
        result += escaped ? QChar(code) : text.front();
        // A "%" that begins no valid escape is copied alone, and reading resumes right behind it,
        // so "100%" comes through unchanged.
        text = text.mid(escaped ? length : 1);
    }
    return result;
}

/// The start and the length are checked before the text, which may be Null.
TVariant Mid(const TCall& call)
{
    call.RefuseNull({1, 2});
    const int start = call.Within(1, 1);
    // A length that was left out reaches to the end of the text. Mid("abcdef", 3, 2) takes two
    // characters from index 2, "cd".
    const int length = call.Within(2, 0, INT32_MAX, INT32_MAX);
    return call[0].IsNull() ? TVariant::Null() : TVariant(call.Text(0).mid(start - 1, length));
}

TVariant Right(const TCall& call)
{
    // Read before the test for Null, so a negative length is an error even then.
    const int length = call.Within(1, 0);
    return call[0].IsNull() ? TVariant::Null() : TVariant(call.Text(0).right(length));
}

TVariant StrReverse(const TCall& call)
{
    QString text = call.Text(0);
    std::reverse(text.begin(), text.end());
    return text;
}

/// In the binary comparison a text that ends in half a character compares as its bytes, as `=` compares it.
TVariant StrComp(const TCall& call)
{
    const Qt::CaseSensitivity comparison = call.Comparison(2);
    // Half a character cannot be seen in the QString, so such texts have to be compared as bytes.
    if (comparison == Qt::CaseSensitive && (call[0].OddByte() || call[1].OddByte()))
        return std::int16_t(TByteText::Of(call[0]).CompareBytes(TByteText::Of(call[1])));
    // Qt may return any negative or positive number, while scripts expect exactly -1, 0 or 1.
    return std::int16_t(std::clamp(call.Text(0).compare(call.Text(1), comparison), -1, 1));
}

TVariant String(const TCall& call)
{
    // A text gives its first character. A number gives the character of its low byte: 321 & 0xFF
    // is 65, so String(3, 321) is "AAA".
    return Repeated(call[1].IsString() ? call.Text(1) : CharacterOf(call.Long(1) & 0xFF), call.Within(0, 0));
}

// clang-format off
constexpr TFunction Functions[] = {
    {"Len", 1, 1, First, QUILLAX_FUNCTION { return int(call.Text(0).size()); }},
    {"Left", 2, 2, First, QUILLAX_FUNCTION { return call.Text(0).left(call.Within(1, 0)); }},
    {"Right", 2, 2, None, Right},
    {"Mid", 2, 3, None, Mid},
    {"Trim", 1, 1, First, QUILLAX_FUNCTION { return WithoutBlanks(call.Text(0), true, true); }},
    {"LTrim", 1, 1, First, QUILLAX_FUNCTION { return WithoutBlanks(call.Text(0), true, false); }},
    {"RTrim", 1, 1, First, QUILLAX_FUNCTION { return WithoutBlanks(call.Text(0), false, true); }},
    {"LCase", 1, 1, First, QUILLAX_FUNCTION { return call.Text(0).toLower(); }},
    {"UCase", 1, 1, First, QUILLAX_FUNCTION { return call.Text(0).toUpper(); }},
    {"InStr", 2, 4, None, InStr},
    {"InStrRev", 2, 4, None, InStrRev},
    {"Replace", 3, 6, None, Replace},
    {"StrComp", 2, 3, FirstTwo, StrComp},
    {"StrReverse", 1, 1, None, StrReverse},
    {"String", 2, 2, FirstTwo, String},
    {"Space", 1, 1, None, QUILLAX_FUNCTION { return Repeated(" ", call.Within(0, 0)); }},
    {"Chr", 1, 1, None, QUILLAX_FUNCTION { return CharacterOf(call.Within(0, 0, 255)); }},
    {"ChrW", 1, 1, None, QUILLAX_FUNCTION { return QString(QChar(char16_t(call.Within(0, INT16_MIN, UINT16_MAX)))); }},
    {"Asc", 1, 1, None, QUILLAX_FUNCTION {
        return std::int16_t(std::uint8_t(Encode(QString(FirstCharacter(call.Text(0))), TEncoding::Windows1252).at(0))); }},
    {"AscW", 1, 1, None, QUILLAX_FUNCTION { return std::int16_t(FirstCharacter(call.Text(0)).unicode()); }},
    {"Escape", 1, 1, None, QUILLAX_FUNCTION { return Escape(call.Text(0)); }},
    {"Unescape", 1, 1, None, QUILLAX_FUNCTION { return Unescape(call.Text(0)); }},
    {"LenB", 1, 1, First, QUILLAX_FUNCTION { return int(TByteText::Of(call[0]).ByteCount()); }},
    {"LeftB", 2, 2, First, QUILLAX_FUNCTION { return TextOfBytes(BytesOf(call, 0).left(call.Within(1, 0))); }},
    {"RightB", 2, 2, First, QUILLAX_FUNCTION { return TextOfBytes(BytesOf(call, 0).right(call.Within(1, 0))); }},
    {"MidB", 2, 3, First, QUILLAX_FUNCTION {
        return TextOfBytes(BytesOf(call, 0).mid(call.Within(1, 1) - 1, call.Within(2, 0, INT32_MAX, INT32_MAX))); }},
    {"InStrB", 2, 4, FirstThree, InStrB},
    {"ChrB", 1, 1, None, QUILLAX_FUNCTION {
        return TVariant::TextWithOddByte({}, std::uint8_t(ToWhole(call[0], 0, UINT8_MAX))); }},
    {"AscB", 1, 1, None, AscB},
};
// clang-format on

} // namespace

std::span<const TFunction> StringFunctions()
{
    return Functions;
}

} // namespace Quillax::VBScript
