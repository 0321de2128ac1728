#include "Platform/Text/ControlEscape.h"

#include "Platform/Text/Text.h"

#include <algorithm>

namespace Quillax {

namespace {

enum class TEscaping {
    Controls,
    /// A backslash that would read as the start of an escape is doubled.
    Unambiguous,
};

constexpr bool IsShownEscaped(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

/// Whether `c` is written otherwise than it stands.
constexpr bool IsRewritten(char16_t c, TEscaping escaping)
{
    return IsShownEscaped(c) || (escaping == TEscaping::Unambiguous && c == u'\\');
}

/// A backslash before a character whose shown form begins with a backslash or an "x".
bool StartsAnEscape(const QChar* next, const QChar* end)
{
    return next != end && (*next == u'\\' || *next == u'x' || IsShownEscaped(next->unicode()));
}

QString Escaped(const QString& text, TEscaping escaping)
{
    const auto first =
        std::find_if(text.begin(), text.end(), [escaping](QChar c) { return IsRewritten(c.unicode(), escaping); });
    if (first == text.end())
        return text;
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    QString shown;
    shown.reserve(text.size() + 16);
    shown.append(QStringView(text.begin(), first));
    for (auto at = first; at != text.end(); ++at) {
        const char16_t c = at->unicode();
        if (c == u'\\' && escaping == TEscaping::Unambiguous) {
            shown.append(StartsAnEscape(at + 1, text.end()) ? u"\\\\" : u"\\");
        } else if (!IsShownEscaped(c)) {
            shown.append(*at);
        } else {
            const char16_t escaped[] = {u'\\', u'x', Hex[c >> 4], Hex[c & 0xF]};
            shown.append(QStringView(escaped, 4));
        }
    }
    return shown;
}

} // namespace

QString EscapeControls(const QString& text)
{
    return Escaped(text, TEscaping::Controls);
}

QString ShownEscaped(const QString& text)
{
    return Escaped(text, TEscaping::Unambiguous);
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
