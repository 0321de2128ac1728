#include "Platform/Text/ControlEscape.h"

#include <algorithm>

namespace Quillax {

namespace {

constexpr bool IsShownEscaped(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

/// `text` shown with its controls escaped; with `keepLines`, a line break is written as CR LF instead.
QString Escaped(const QString& text, bool keepLines)
{
    const auto first = std::find_if(text.begin(), text.end(), [](QChar c) { return IsShownEscaped(c.unicode()); });
    if (first == text.end())
        return text;
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    QString shown;
    shown.reserve(text.size() + 16);
    shown.append(QStringView(text.begin(), first));
    for (auto at = first; at != text.end(); ++at) {
        const char16_t c = at->unicode();
        if (!IsShownEscaped(c)) {
            shown.append(*at);
        } else if (keepLines && (c == u'\r' || c == u'\n')) {
            if (c == u'\r' && at + 1 != text.end() && at[1] == u'\n')
                ++at;
            shown.append(u"\r\n");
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
    return Escaped(text, false);
}

QString EscapeControlsInLines(const QString& text)
{
    return Escaped(text, true);
}

} // namespace Quillax
