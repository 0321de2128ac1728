/*
 * Writes parsed elements back as XML text for the small documents that go to the style sheet, and
 * answers what the page's handlers ask of an element's attributes. A start tag is built from its
 * attributes, and each attribute's value goes through the same escaping that text with a carriage
 * return does.
 */
#include "Core/Logging/LogXmlText.h"

#include "Core/Utils/Xml.h"
#include "Platform/Text/Text.h"

namespace Quillax::PagePieces {

namespace {

QString Escaped(const QString& text, bool isAttribute)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        switch (character.unicode()) {
        case '&':
            escaped += u"&amp;";
            break;
        case '<':
            escaped += u"&lt;";
            break;
        case '>':
            escaped += u"&gt;";
            break;
        // Written bare, it would come back from a parser as a line feed.
        case '\r':
            escaped += u"&#13;";
            break;
        case '"':
        case '\t':
        case '\n':
            // A parser turns a bare tab or line feed in an attribute into a blank, and a quote
            // would end the value. A tab thus goes out as character reference 9; in text all three
            // stay as they are.
            if (isAttribute) {
                escaped += "&#" + QString::number(character.unicode()) + ';';
                break;
            }
            [[fallthrough]];
        default:
            escaped += character;
        }
    }
    return escaped;
}

} // namespace

bool IsRow(const QString& element)
{
    return element == u"action" || element == u"actionlist";
}

std::optional<QString> ValueOf(const TAttributes& attributes, QStringView name)
{
    for (const auto& attribute : attributes)
        if (attribute.Name == name)
            return attribute.Value;
    return std::nullopt;
}

bool HasStatus(const TAttributes& attributes, int status)
{
    bool isNumber = false;
    // A missing status reads as empty text, which is no number and matches nothing, while " 6.0 "
    // matches 6.
    const double value = ValueOf(attributes, u"status").value_or(QString()).trimmed().toDouble(&isNumber);
    return isNumber && value == status;
}

bool IsFailure(const QString& element, const TAttributes& attributes)
{
    return element == u"action" && HasStatus(attributes, 6);
}

QString Attribute(const QString& name, const QString& value)
{
    return ' ' + name + "=\"" + Escaped(value, true) + '"';
}

QString StartTag(const QString& element, const TAttributes& attributes, const QString& more)
{
    QString tag = u'<' + element;
    for (const auto& [name, value] : attributes)
        tag += Attribute(name, value);
    return tag + more + u'>';
}

QString TextPiece(const QString& text)
{
    // Character references are not resolved inside CDATA.
    if (text.contains(u'\r'))
        return Escaped(text, false);
    return "<![CDATA[" + EscapeForXML(text, false, true) + "]]>";
}

QString Anchor(qsizetype number)
{
    return "id" + QString::number(number);
}

} // namespace Quillax::PagePieces
