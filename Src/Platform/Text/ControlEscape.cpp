#include "Platform/Text/ControlEscape.h"

#include <algorithm>

namespace Quillax {

namespace {

constexpr bool IsShownEscaped(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString EscapeControls(const QString& text)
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
            continue;
        }
        const char16_t escaped[] = {u'\\', u'x', Hex[c >> 4], Hex[c & 0xF]};
        shown.append(QStringView(escaped, 4));
    }
    return shown;
}

} // namespace Quillax
