/*
 * Chooses the lightest notation in which a string survives being read back: plain, quoted by
 * QuotedStr, or double-quoted with escapes. FormatString first looks for characters that need an
 * escape, and asks NeedsQuotes about the rest.
 */
#include "yaml/Quoting.h"

#include "Platform/Text/Numbers.h"
#include "yaml/Characters.h"
#include "yaml/Scalar.h"

namespace Quillax::Yaml {
namespace {

bool IsLoneSurrogate(QStringView text, qsizetype index)
{
    if (text[index].isHighSurrogate())
        return index + 1 == text.size() || !text[index + 1].isLowSurrogate();
    return text[index].isLowSurrogate() && (index == 0 || !text[index - 1].isHighSurrogate());
}

bool NeedsEscape(QChar c)
{
    return c < u' ' || (c >= u'\x7F' && c <= u'\xA0') || IsAnyOf(c, u"\\\u2028\u2029\uFEFF");
}

/// The words are compared in any case because other readers know more spellings than ours.
bool ReadsAsAnotherKind(const QString& text)
{
    // IsScalarValue takes 1_000 for a string, but the lexer drops digit groups from plain scalars
    // and would read 1000. The number is therefore tried without its underscores too.
    const QString ungrouped = QString(text).remove(u'_');
    return MatchText(text, {u"true", u"false", u"null", u"yes", u"no", u"on", u"off", u"<<", u"="}) ||
           IsScalarValue(text, false) != TYAMLValueType::vtString || TryStrToInt(text) ||
           (!text.startsWith(u'_') && TryStrToFloat(ungrouped));
}

bool NeedsQuotes(const QString& text)
{
    if (text.isEmpty() || text.startsWith(u' ') || text.endsWith(u' ') || text.startsWith(u"---") ||
        text.startsWith(u"..."))
        return true;
    // True for "-" and "- a", not for "-a". The empty text has returned above, so text[0] exists.
    const bool startsWithIndicator = IsAnyOf(text[0], u"-?") && (text.size() == 1 || text[1] == u' ');
    return startsWithIndicator ||
           std::ranges::any_of(text, [](QChar c) { return IsAnyOf(c, u"\"`!#%&'*,:>@[]{|}"); }) ||
           IsMostlySymbols(text) || ReadsAsAnotherKind(text);
}

QString DoubleQuoted(const QString& text)
{
    QString result = "\"";
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text[index];
        if (!NeedsEscape(c) && c != u'"' && !IsLoneSurrogate(text, index))
            result += c;
        else if (const qsizetype known = EscapedCharacters.indexOf(c); known >= 0)
            result.append(u'\\').append(EscapeLetters[known]);
        else
            result += UnicodeEscape(c);
    }
    return result + '"';
}

} // namespace

QString FormatString(const QString& text, bool alwaysQuote)
{
    // This comes before alwaysQuote, because such text needs escapes whichever quotes were asked
    // for.
    if (std::ranges::any_of(text, NeedsEscape) || !text.isValidUtf16())
        return DoubleQuoted(text);
    return alwaysQuote || NeedsQuotes(text) ? QuotedStr(text) : text;
}

} // namespace Quillax::Yaml
