/*
 * Loads, saves, indents, escapes and transforms XML on top of the platform's document type.
 * Loading and transforming report a parse error through their answer and a text, while the helper
 * class raises when it is given a null document. Escaping and unescaping are plain text
 * replacements whose order matters.
 */
#include "Core/Utils/Xml.h"

#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Text.h"
#include "Platform/Xml/Xsl.h"

#include <algorithm>

namespace Quillax {

namespace {

// Comments and processing instructions do not count, and PrettyFormatXML leaves them where they
// stand.
bool GetsOwnLine(const TXmlNode& node)
{
    return node.IsElement() || node.IsCData();
}

QString LineStart(int indent)
{
    return CRLF + QString(std::max(indent, 0), ' ');
}

void CheckDocument(const TXmlDocument& document)
{
    if (!document)
        throw Exception("TXMLHelper.WriteDocument: Document60 cannot be nil");
}

} // namespace

TXmlDocument NewXMLDocument()
{
    return TXmlDocument::New();
}

TXmlDocument GetEmptyXMLDoc()
{
    return TXmlDocument::New("UTF-8");
}

bool XMLLoadFromStream(TXmlDocument& document, TStream& stream, QString* reason)
{
    try {
        document = TXmlDocument::FromBytes(stream.ReadToEnd());
        return true;
    } catch (const EXmlParseError& error) {
        // A failed load leaves an empty document, not the one that the caller passed in. Errors
        // other than parse errors go on to the caller.
        document = NewXMLDocument();
        if (reason)
            *reason = error.Message();
        return false;
    }
}

void XMLSaveToStream(const TXmlDocument& document, TStream& stream)
{
    stream.WriteBytes(document.ToBytes());
}

bool XMLHasAttribute(const TXmlNode& element, QStringView name)
{
    return element.HasAttribute(name);
}

void PrettyFormatXML(const TXmlNode& node, int indentStep, int indent)
{
    // A copy of the list, because the loop below adds and removes nodes.
    const std::vector<TXmlNode> children = node.Children();
    // An element that holds only text keeps it unchanged; this also ends the recursion.
    if (std::ranges::none_of(children, GetsOwnLine))
        return;
    const QString childStart = LineStart(indent + indentStep);
    for (const TXmlNode& child : children) {
        if (child.IsText()) {
            // Old line breaks go as well, so formatting a second time does not add blank lines.
            child.Remove();
        } else if (GetsOwnLine(child)) {
            child.InsertTextBefore(childStart);
            PrettyFormatXML(child, indentStep, indent + indentStep);
        }
    }
    // Puts the closing tag on a line of its own, below the opening one.
    node.AddText(LineStart(indent));
}

void TXMLHelper::WriteDocumentToStream(const TXmlDocument& document, TStream& stream, bool writeBOM,
                                       const QString& encoding)
{
    CheckDocument(document);
    TXmlLayout layout{.ByteOrderMark = writeBOM};
    if (!encoding.isEmpty())
        layout.Encoding = encoding;
    stream.WriteBytes(document.ToIndentedBytes(layout));
}

QString TXMLHelper::WriteDocumentToString(const TXmlDocument& document)
{
    CheckDocument(document);
    return document.ToIndentedText();
}

QString GetNamespacesFromDocumentRootNode(const TXmlDocument& document, const QString& defaultPrefix)
{
    QString declarations;
    for (const auto& [name, uri] : document.Root().Attributes()) {
        const bool isDefault = name == u"xmlns";
        // With the prefix "d", xmlns="urn:a" becomes xmlns:d="urn:a", since an XPath name without
        // a prefix matches no namespace. The value is escaped again because parsing has resolved
        // its entities.
        if (isDefault || name.startsWith(u"xmlns:"))
            declarations += (isDefault ? "xmlns:" + defaultPrefix : name) + "=\"" + uri.toHtmlEscaped() + "\" ";
    }
    return declarations;
}

QString StripInvalidXML(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsXmlCharacter(text.at(i).unicode()))
            text[i] = ' ';
    return text;
}

QString EscapeForXML(const QString& text, bool escapeQuotes, bool forCData)
{
    QString escaped = StripInvalidXML(text);
    // A "]]>" would end the section: it ends after the "]]" and the next one starts with the ">", which a reader
    // joins again into the text as it was.
    if (forCData)
        return escaped.replace(u"]]>"_s, u"]]]]><![CDATA[>"_s);
    // The ampersand goes first, or the "&" of a new "&lt;" would be escaped again.
    escaped.replace('&', u"&amp;"_s).replace('<', u"&lt;"_s).replace('>', u"&gt;"_s);
    if (escapeQuotes)
        escaped.replace('\'', u"&#39;"_s).replace('"', u"&quot;"_s);
    return escaped;
}

QString UnEscapeForXML(const QString& text)
{
    QString plain = text;
    if (plain.contains('&')) {
        plain.replace(u"&quot;"_s, u"\""_s).replace(u"&#39;"_s, u"'"_s);
        // The ampersand comes last, so "&amp;lt;" gives "&lt;" and not "<".
        plain.replace(u"&gt;"_s, u">"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&amp;"_s, u"&"_s);
    }
    if (plain.contains('\n'))
        plain.replace(CRLF, u"\n"_s).replace('\n', CRLF);
    return plain;
}

bool TransformXMLtoHTML(const QString& outputFile, const QString& xslFile, const TXmlDocument& document,
                        QString& errorText)
{
    errorText.clear();
    // Names the step under way, so that the general handler below can tell which one failed.
    const char* failure = "Error assigning stylesheet : ";
    try {
        const TXslTemplate style = TXslTemplate::FromFile(xslFile);
        failure = document ? "Error transforming xml : " : "Error assigning processor input : ";
        // The transformation is complete before the file is written, so a failing stylesheet
        // leaves an existing output file alone.
        WriteAllBytes(outputFile, style.Transform(document));
        return true;
    } catch (const EXmlParseError& error) {
        errorText = "Error parsing xslt file - reason: " + error.Message() + ", source text: " + error.SourceText +
                    CRLF + "XSLT file: " + xslFile;
    } catch (const std::exception& error) {
        errorText = failure + MessageOf(error);
    }
    return false;
}

} // namespace Quillax
