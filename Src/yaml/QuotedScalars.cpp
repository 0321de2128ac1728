/*
 * Turns quoted strings and block scalars into their final text, moving the shared FReader forward
 * as it goes. The quoted readers begin at the opening quote and end behind the closing one, and
 * both hand a backslash before a line break to AcceptLineContinuation. A block scalar takes three
 * steps: its header is read, ReadBlockLines strips the indentation, and Chomp, after Fold for the
 * folded style, joins the lines with CRLF. FJSONMode narrows what the quoted readers accept.
 */
#include "Platform/Base/Finally.h"
#include "yaml/Characters.h"
#include "yaml/Lexer.h"

namespace Quillax {

using namespace Yaml;

namespace {

constexpr char Unterminated[] = "Unterminated quoted string";

/// Joins the lines of each paragraph. An empty line only ends one, and a more indented line stands alone.
QStringList Fold(const QStringList& lines)
{
    QStringList folded;
    bool inParagraph = false;
    for (const QString& line : lines) {
        const bool isText = !line.isEmpty() && !line.startsWith(u' ');
        if (isText && inParagraph)
            folded.last() += ' ' + Trim(line);
        else if (!line.isEmpty())
            folded.append(isText ? Trim(line) : line);
        // An empty or indented line resets this, so the next text line starts an entry of its own:
        // "a", "b", "", "c", " d" becomes "a b", "c", " d".
        inParagraph = isText;
    }
    return folded;
}

QString Chomp(QStringList lines, QChar indicator)
{
    // Without an indicator the trailing empty lines go and one line end stays: "a", "", "" gives
    // "a" and a single CRLF. The 1 matters when every line is empty, since one of them is then
    // kept.
    const qsizetype kept = indicator == u'+' ? lines.size() : indicator == u'-' ? 0 : 1;
    while (lines.size() > kept && lines.last().isEmpty())
        lines.removeLast();
    return lines.isEmpty() || indicator == u'-' ? lines.join(CRLF) : lines.join(CRLF) + CRLF;
}

/// "---" or "..." alone or before a blank: at the start of a line it ends even a block scalar at the root.
bool IsDocumentMarker(QStringView line)
{
    // The size is tested before line[3] is read, because a marker may be the last thing in the
    // text.
    return (line.startsWith(u"---") || line.startsWith(u"...")) &&
           (line.size() == 3 || IsWhitespace(line[3]) || IsLineBreak(line[3]));
}

} // namespace

QString TYAMLLexer::ReadDoubleQuotedString()
{
    FReader.Read();
    // Most strings have no escape and no line break: they are copied at once, at their own size.
    QString text = FReader.ReadUntil(u"\"\\\r\n").toString();
    while (!FReader.Accept(u"\"")) {
        if (FReader.IsEOF())
            Fail(Unterminated);
        if (FJSONMode && IsLineBreak(FReader.Current()))
            Fail("Literal line breaks are not allowed in JSON strings. Use \\n for newlines.");
        // Apart from a backslash, what can stand here is a line break, which goes into the text
        // unchanged.
        if (FReader.Current() != u'\\')
            text.append(FReader.Read()).append(FReader.ReadUntil(u"\"\\\r\n"));
        else if (!AcceptLineContinuation())
            text += ReadEscape();
    }
    return text;
}

QString TYAMLLexer::ReadSingleQuotedString()
{
    if (FJSONMode)
        Fail("Single-quoted strings are not valid in JSON");
    QString text;
    for (FReader.Read(); !FReader.IsEOF();) {
        // In a doubled quote the first one is consumed here and the second is added below, so
        // 'it''s' gives it's.
        if (FReader.Accept(u"'") && FReader.Current() != u'\'')
            return text;
        if (!AcceptLineContinuation())
            text += FReader.Read();
    }
    Fail(Unterminated);
}

// Gives false without moving the reader if there is no continuation, so the callers can go on with
// the same character. Otherwise the backslash, the line break and the blanks that begin the next
// line add nothing to the string.
bool TYAMLLexer::AcceptLineContinuation()
{
    if (FReader.Current() != u'\\' || !IsLineBreak(FReader.Peek()))
        return false;
    if (FJSONMode)
        Fail("Line continuation (backslash followed by newline) is not valid in JSON");
    FReader.Read();
    FReader.AcceptLineBreak();
    FReader.ReadWhile(IsWhitespace);
    return true;
}

QString TYAMLLexer::ReadEscape()
{
    FReader.Read();
    if (FReader.IsEOF())
        Fail(Unterminated);
    const QChar letter = FReader.Current();
    if (FJSONMode && letter.unicode() <= 0xFF && !IsAnyOf(letter, u"bfnrt\"\\/u"))
        Fail("Invalid escape sequence in JSON: \\" + QString(letter) + " is not supported");
    if (FReader.Accept(u"x"))
        return QChar(char16_t(ReadHexEscape(2, "Invalid hex escape sequence: \\x requires 2 hex digits")));
    // Each escape gives one UTF-16 unit. A character beyond U+FFFF therefore takes two of them, a
    // high surrogate and then a low one.
    if (FReader.Accept(u"u"))
        return QChar(char16_t(ReadHexEscape(4, "Invalid Unicode escape sequence: \\u requires 4 hex digits")));
    if (FReader.Accept(u"U")) {
        const char32_t code = ReadHexEscape(8, "Invalid Unicode escape sequence: \\U requires 8 hex digits");
        // A code beyond the Unicode range becomes a question mark instead of an error.
        return code > 0x10FFFF ? "?" : QStringView(QChar::fromUcs4(code)).toString();
    }
    if (!IsAnyOf(letter, EscapeLetters))
        Fail("Invalid escape sequence: \\" + QString(letter));
    // The two tables run in parallel: the index of the letter is the index of its character.
    return EscapedCharacters[EscapeLetters.indexOf(FReader.Read())];
}

char32_t TYAMLLexer::ReadHexEscape(int digits, const char* otherwise)
{
    int left = digits;
    // The countdown stops the reading after the wanted digits, so \x414 is the character with code
    // 41 followed by a plain 4.
    const QStringView text = FReader.ReadWhile([&left](QChar c) { return left-- > 0 && IsDigitOf(c, 16); });
    if (text.size() < digits)
        Fail(otherwise);
    return text.toUInt(nullptr, 16);
}

QString TYAMLLexer::ReadBlockScalar()
{
    const bool folded = FReader.Read() == u'>';
    QChar chomping;
    int indicator = 0;
    // The indentation digit and the chomping sign may come in either order, as in >2- or >-2. If
    // one is repeated, the last counts.
    for (const QChar c : FReader.ReadWhile([](QChar c) { return IsAnyOf(c, u"+- \t") || IsDigit(c); })) {
        if (IsDigit(c))
            indicator = c.digitValue();
        else if (!IsWhitespace(c))
            chomping = c;
    }
    if (FReader.Current() == u'#')
        FReader.ReadRestOfLine();
    FReader.ReadWhile(IsLineBreak);
    const QStringList lines = ReadBlockLines(indicator, folded);
    return Chomp(folded ? Fold(lines) : lines, chomping);
}

/// The lines without the block's indentation. The reader stops at the start of the first line that is not one.
QStringList TYAMLLexer::ReadBlockLines(int indicator, bool folded)
{
    QStringList lines;
    for (qsizetype blockIndent = -1; !FReader.IsEOF(); FReader.AcceptLineBreak()) {
        FReader.SavePosition();
        // Runs at the end of each turn, also when continue or break leaves it, so no saved
        // position outlives its line.
        const TFinally forget([this] { FReader.ClearSavedPosition(); });
        const qsizetype indent = FReader.ReadWhile([](QChar c) { return c == u' '; }).size();
        if (FReader.IsEOF() || IsLineBreak(FReader.Current())) {
            lines.append(QString());
            continue;
        }
        if (folded && indicator > 0 && indent != indicator && (blockIndent >= 0 || indent > FOwnerIndent))
            Fail("bad indentation of a mapping entry at ");
        // When FOwnerIndent is negative, even unindented text belongs to the block, which is why
        // document markers need a test of their own.
        if (indent <= FOwnerIndent || indent < blockIndent || (indent == 0 && IsDocumentMarker(FReader.Rest()))) {
            FReader.RestorePosition();
            break;
        }
        if (blockIndent < 0)
            blockIndent = indicator > 0 ? indicator : indent;
        // With a block indentation of 2, a line indented by 5 keeps 3 blanks. The floor of 0
        // serves a first line that is shallower than the indicator.
        lines.append(QString(std::max<qsizetype>(indent - blockIndent, 0), u' ').append(FReader.ReadRestOfLine()));
    }
    return lines;
}

} // namespace Quillax
