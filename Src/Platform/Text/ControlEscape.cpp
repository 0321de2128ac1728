#include "Platform/Text/ControlEscape.h"

#include "Platform/Text/ShownValue.h"
#include "Platform/Text/Text.h"

namespace Quillax {

namespace {

struct TEscaping {
    /// A backslash that would read as the start of an escape is doubled.
    bool IsUnambiguous = false;
    bool KeepsBreaks = false;
};

constexpr TEscaping Controls{}, ControlsOfLines{.KeepsBreaks = true}, Unambiguous{.IsUnambiguous = true},
    UnambiguousLines{.IsUnambiguous = true, .KeepsBreaks = true};

constexpr bool IsShownEscaped(char16_t c, TEscaping escaping)
{
    if (escaping.KeepsBreaks && (c == u'\r' || c == u'\n'))
        return false;
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

/// Half of no pair: a byte that is not UTF-8, which a name read from the disk keeps so, or a character that no
/// encoding can write.
bool IsLoneSurrogate(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (c.isHighSurrogate())
        return at + 1 == text.size() || !text[at + 1].isLowSurrogate();
    return c.isLowSurrogate() && (at == 0 || !text[at - 1].isHighSurrogate());
}

bool IsEscapedAt(QStringView text, qsizetype at, TEscaping escaping)
{
    return IsShownEscaped(text[at].unicode(), escaping) || (text[at].isSurrogate() && IsLoneSurrogate(text, at));
}

/// Whether the character at `at` is written otherwise than it stands.
bool IsRewrittenAt(QStringView text, qsizetype at, TEscaping escaping)
{
    return IsEscapedAt(text, at, escaping) || (escaping.IsUnambiguous && text[at] == u'\\');
}

/// A backslash before a character whose shown form begins with a backslash or an "x".
bool StartsAnEscape(QStringView text, qsizetype next, TEscaping escaping)
{
    return next < text.size() && (text[next] == u'\\' || text[next] == u'x' || IsEscapedAt(text, next, escaping));
}

void AppendHex(QString& shown, unsigned byte)
{
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    const char16_t escaped[] = {u'\\', u'x', Hex[(byte >> 4) & 0xF], Hex[byte & 0xF]};
    shown.append(QStringView(escaped, 4));
}

/// A control by its code; a lone surrogate by the bytes that it is written as: one byte of U+DC80 to U+DCFF stands
/// for, the three of its own form for any other.
void AppendEscaped(QString& shown, char16_t c)
{
    if (!QChar::isSurrogate(c))
        return AppendHex(shown, c);
    if (c >= 0xDC80 && c <= 0xDCFF)
        return AppendHex(shown, c - 0xDC00);
    AppendHex(shown, 0xE0 | (c >> 12));
    AppendHex(shown, 0x80 | ((c >> 6) & 0x3F));
    AppendHex(shown, 0x80 | (c & 0x3F));
}

QString Escaped(const QString& text, TEscaping escaping)
{
    qsizetype first = 0;
    while (first < text.size() && !IsRewrittenAt(text, first, escaping))
        ++first;
    if (first == text.size())
        return text;
    QString shown;
    shown.reserve(text.size() + 16);
    shown.append(QStringView(text).first(first));
    for (qsizetype at = first; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c == u'\\' && escaping.IsUnambiguous)
            shown.append(StartsAnEscape(text, at + 1, escaping) ? u"\\\\" : u"\\");
        else if (IsEscapedAt(text, at, escaping))
            AppendEscaped(shown, c);
        else
            shown.append(text[at]);
    }
    return shown;
}

} // namespace

int EscapedControlAt(QStringView text)
{
    const auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'0' && u <= u'9'   ? u - u'0'
               : u >= u'A' && u <= u'F' ? u - u'A' + 10
               : u >= u'a' && u <= u'f' ? u - u'a' + 10
                                        : -1;
    };
    if (text.size() < EscapedControlLength || text[0] != u'\\' || text[1] != u'x')
        return -1;
    const int high = digit(text[2]), low = digit(text[3]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

QString EscapeControls(const QString& text)
{
    return Escaped(text, Controls);
}

QString EscapeControlsOfLines(const QString& text)
{
    return Escaped(text, ControlsOfLines);
}

QString ShownEscaped(const QString& text)
{
    return Escaped(text, Unambiguous);
}

QString ShownEscapedValue(const QString& value)
{
    // A value is cut by its own characters, and only what is kept of it is escaped: the count is of the characters
    // left out, and escaping does not make a short value long.
    if (value.size() <= ShownValueLimit)
        return Escaped(value, UnambiguousLines);
    const qsizetype kept = ShownValueCut(value);
    return ShownHead(Escaped(value.first(kept), UnambiguousLines), value.size() - kept);
}

QString ShownEscapedLines(const QStringList& names)
{
    QStringList shown;
    shown.reserve(names.size());
    for (const QString& name : names)
        shown.append(ShownEscaped(name));
    return shown.join(u"\r\n");
}

QString ShownEscapedInLines(const QString& text)
{
    return ShownEscapedLines(SplitLines(text));
}

} // namespace Quillax
