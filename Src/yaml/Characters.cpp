/*
 * Classifies and escapes text for YAML and JSON, character by character and without state.
 */
#include "yaml/Characters.h"

#include "Platform/Text/Numbers.h"

namespace Quillax::Yaml {

int RadixOfPrefix(QStringView text)
{
    constexpr int radixes[] = {0, 2, 8, 16};
    // No match is index -1, which the added 1 turns into the leading 0; "0x1F" has index 2 and
    // gives 16.
    return text.size() > 2 && text[0] == u'0' ? radixes[IndexText(text.first(2), {u"0b", u"0o", u"0x"}) + 1] : 0;
}

bool IsMostlySymbols(QStringView text)
{
    const auto symbols = std::ranges::count_if(text, [](QChar c) { return IsAnyOf(c, u"#$%&()*<>\\^|"); });
    // Two of five is 40 percent and not enough.
    return text.size() > 2 && symbols * 100 / text.size() > 40;
}

QString UnicodeEscape(QChar c)
{
    return "\\u" + IntToHex(c.unicode(), 4);
}

QString EscapeStringForJSON(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (IsAnyOf(c, u"\b\t\n\f\r\"\\"))
            result.append(u'\\').append(EscapeLetters[EscapedCharacters.indexOf(c)]);
        else if (c < u' ' || c.isSurrogate())
            result += UnicodeEscape(c);
        else
            result += c;
    }
    return result;
}

} // namespace Quillax::Yaml
