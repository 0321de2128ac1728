#include "PlugIns/DotNetFrameWork/ComReference/XmlTextEditor.h"

#include <QStringList>

namespace Quillax {
namespace {

bool IsNameCharacter(QChar character)
{
    return !character.isSpace() && character != u'>' && character != u'/' && character != u'=' && character != u'<' &&
           character != u'"' && character != u'\'';
}

QString Unescape(QStringView text)
{
    QString result;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype end = text[at] == u'&' ? text.indexOf(u';', at) : -1;
        if (end < 0) {
            result += text[at];
            continue;
        }
        const QStringView name = text.mid(at + 1, end - at - 1);
        static const std::pair<const char16_t*, char16_t> named[] = {
            {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
        bool known = false;
        for (const auto& [entity, character] : named)
            if (name == QStringView(entity)) {
                result += QChar(character);
                known = true;
            }
        if (!known && name.startsWith(u'#')) {
            const bool isHex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = name.mid(isHex ? 2 : 1).toUInt(nullptr, isHex ? 16 : 10);
            result += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            known = true;
        }
        if (!known)
            result += text.mid(at, end - at + 1);
        at = end;
    }
    return result;
}

} // namespace

QString EscapeXml(const QString& text)
{
    QString result;
    for (const QChar character : text)
        switch (character.unicode()) {
        case u'&':
            result += u"&amp;";
            break;
        case u'<':
            result += u"&lt;";
            break;
        case u'>':
            result += u"&gt;";
            break;
        case u'"':
            result += u"&quot;";
            break;
        case u'\'':
            result += u"&apos;";
            break;
        default:
            result += character;
        }
    return result;
}

TXmlTextEditor::TXmlTextEditor(QString text) : FText(std::move(text))
{
    Scan();
}

void TXmlTextEditor::Scan()
{
    FElements.clear();
    std::vector<size_t> open;
    QStringList path;
    const auto skipTo = [&](qsizetype from, QStringView end) {
        const qsizetype found = FText.indexOf(end, from);
        return found < 0 ? FText.size() : found + end.size();
    };
    for (qsizetype at = FText.indexOf(u'<'); at >= 0 && at < FText.size(); at = FText.indexOf(u'<', at)) {
        const QStringView rest = QStringView(FText).mid(at);
        if (rest.startsWith(u"<!--")) {
            at = skipTo(at, u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            at = skipTo(at, u"]]>");
        } else if (rest.startsWith(u"<?")) {
            at = skipTo(at, u"?>");
        } else if (rest.startsWith(u"<!")) {
            const qsizetype subset = FText.indexOf(u'[', at), close = FText.indexOf(u'>', at);
            at = skipTo(subset >= 0 && subset < close ? skipTo(subset, u"]") : at, u">");
        } else if (rest.startsWith(u"</")) {
            if (!open.empty()) {
                FElements[open.back()].ContentEnd = at;
                open.pop_back();
                path.removeLast();
            }
            at = skipTo(at, u">");
        } else {
            // A start tag: quoted values may hold ">".
            qsizetype end = at + 1;
            QChar quote;
            for (; end < FText.size(); ++end) {
                if (!quote.isNull()) {
                    if (FText[end] == quote)
                        quote = QChar();
                } else if (FText[end] == u'"' || FText[end] == u'\'') {
                    quote = FText[end];
                } else if (FText[end] == u'>') {
                    break;
                }
            }
            qsizetype nameEnd = at + 1;
            while (nameEnd < FText.size() && IsNameCharacter(FText[nameEnd]))
                ++nameEnd;
            TXmlTextElement element;
            path.append(FText.mid(at + 1, nameEnd - at - 1));
            element.Path = path;
            element.TagStart = at;
            element.TagEnd = std::min(end + 1, FText.size());
            element.ContentEnd = element.TagEnd;
            element.IsEmpty = end > at && FText[end - 1] == u'/';
            element.Depth = int(path.size());
            FElements.push_back(element);
            if (element.IsEmpty)
                path.removeLast();
            else
                open.push_back(FElements.size() - 1);
            at = element.TagEnd;
        }
    }
}

std::vector<TXmlTextEditor::TAttributeSpan> TXmlTextEditor::AttributesOf(const TXmlTextElement& element) const
{
    std::vector<TAttributeSpan> spans;
    qsizetype at = element.TagStart + 1;
    const qsizetype end = element.TagEnd - 1;
    while (at < end && IsNameCharacter(FText[at]))
        ++at;
    while (at < end) {
        while (at < end && !IsNameCharacter(FText[at]))
            ++at;
        const qsizetype nameStart = at;
        while (at < end && IsNameCharacter(FText[at]))
            ++at;
        const QString name = FText.mid(nameStart, at - nameStart);
        const qsizetype equals = FText.indexOf(u'=', at);
        if (name.isEmpty() || equals < 0 || equals >= end)
            break;
        qsizetype open = equals + 1;
        while (open < end && FText[open] != u'"' && FText[open] != u'\'')
            ++open;
        const qsizetype close = FText.indexOf(FText[open], open + 1);
        if (open >= end || close < 0)
            break;
        spans.push_back({name, open + 1, close});
        at = close + 1;
    }
    return spans;
}

std::optional<QString> TXmlTextEditor::Attribute(const TXmlTextElement& element, const QString& name) const
{
    for (const TAttributeSpan& span : AttributesOf(element))
        if (span.Name == name)
            return Unescape(QStringView(FText).mid(span.ValueStart, span.ValueEnd - span.ValueStart));
    return std::nullopt;
}

const TXmlTextElement* TXmlTextEditor::Child(const TXmlTextElement& element, const QString& name) const
{
    for (const TXmlTextElement& candidate : FElements)
        if (candidate.TagStart >= element.TagEnd && candidate.TagStart < element.ContentEnd &&
            candidate.Depth == element.Depth + 1 && candidate.Path.last() == name)
            return &candidate;
    return nullptr;
}

void TXmlTextEditor::SetAttribute(const TXmlTextElement& element, const QString& name, const QString& value)
{
    for (const TAttributeSpan& span : AttributesOf(element))
        if (span.Name == name) {
            const QChar quote = FText[span.ValueStart - 1];
            QString escaped = EscapeXml(value);
            if (quote == u'\'')
                escaped.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            return Replace(span.ValueStart, span.ValueEnd, escaped);
        }
    const qsizetype before = element.TagEnd - (element.IsEmpty ? 2 : 1);
    Replace(before, before, ' ' + name + "=\"" + EscapeXml(value) + '"');
}

void TXmlTextEditor::SetContent(const TXmlTextElement& element, const QString& value)
{
    if (element.IsEmpty) {
        const QString name = element.Path.last();
        return Replace(element.TagEnd - 2, element.TagEnd, ">" + EscapeXml(value) + "</" + name + ">");
    }
    Replace(element.TagEnd, element.ContentEnd, EscapeXml(value));
}

void TXmlTextEditor::Replace(qsizetype start, qsizetype end, const QString& text)
{
    FText.replace(start, end - start, text);
    Scan();
}

} // namespace Quillax
