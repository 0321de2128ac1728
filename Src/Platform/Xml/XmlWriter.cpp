// Our own serialiser, because the layout of stored files is fixed to the byte.

#include "Platform/Xml/XmlTree.h"

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"

#include <libxml/encoding.h>
#include <libxml/tree.h>

namespace Quillax {

using namespace XmlDetail;

namespace {

// Attribute escapes the most, as quotes, tabs and line breaks would be lost or misread there.
// Verbatim is for CDATA sections, comments and processing instructions, where a parser does not
// resolve references.
enum class TPlace { Text, Attribute, Verbatim };

/// What is written for a character other than a line break in text, or null when it stands for itself.
const char* EntityFor(QChar character, TPlace place)
{
    if (place == TPlace::Verbatim)
        return nullptr;
    const bool inAttribute = place == TPlace::Attribute;
    switch (character.unicode()) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    // A parser turns a bare carriage return into a line feed, so only a reference brings it back.
    case '\r':
        return "&#13;";
    case '"':
        return inAttribute ? "&quot;" : nullptr;
    // Attribute values are normalised on reading: a bare tab or line break would come back as a
    // blank.
    case '\t':
        return inAttribute ? "&#9;" : nullptr;
    case '\n':
        return "&#10;";
    default:
        return nullptr;
    }
}

// Looks at the direct children only; a text deeper down does not stop this element from being
// indented.
bool HoldsText(const xmlNode* element)
{
    for (const xmlNode* child = element->children; child; child = child->next)
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            return true;
    return false;
}

// Collects the output of a tree walk in one string. Write chooses by node type and calls itself
// for children through WriteElement; it returns the writer, so that a caller can take Output from
// the same expression.
class TWriter {
public:
    static constexpr int NoIndent = -1;

    explicit TWriter(QString start = {}) : Output(std::move(start)) {}

    /// `depth` is the number of tabs in front of the node's line, or `NoIndent` to add no white space.
    TWriter& Write(const xmlNode* node, int depth)
    {
        switch (node->type) {
        case XML_DOCUMENT_NODE:
            for (const xmlNode* child = node->children; child; child = child->next)
                Write(child, depth).Output += CRLF;
            break;
        case XML_ELEMENT_NODE:
            WriteElement(node, depth);
            break;
        case XML_ATTRIBUTE_NODE:
            WriteAttribute({NameOf(node), ContentOf(node)});
            break;
        case XML_TEXT_NODE:
            WriteData(FromXml(node->content), TPlace::Text);
            break;
        // The end mark cannot stand inside a section, so it is split over two: a]]>b is written as
        // <![CDATA[a]]]]><![CDATA[>b]]>.
        case XML_CDATA_SECTION_NODE:
            // A parser joins the two sections again.
            WriteEnclosed(u"<![CDATA[", FromXml(node->content).replace(u"]]>"_s, u"]]]]><![CDATA[>"_s), u"]]>");
            break;
        case XML_COMMENT_NODE:
            WriteEnclosed(u"<!--", CommentText(FromXml(node->content)), u"-->");
            break;
        case XML_PI_NODE:
            WriteEnclosed(u"<?", NameOf(node) + ' ' + FromXml(node->content), u"?>");
            break;
        default:
            break;
        }
        return *this;
    }

    QString Output;

private:
    // XML allows neither a double hyphen in a comment nor a hyphen at its end. One pass is not
    // enough, since replacements do not overlap: --- becomes "- --", then "- - -", and gets a
    // blank at the end.
    static QString CommentText(QString text)
    {
        while (text.contains(u"--"))
            text.replace(u"--"_s, u"- -"_s);
        return text.endsWith('-') ? text + ' ' : text;
    }

    void WriteElement(const xmlNode* element, int depth)
    {
        const QString name = NameOf(element);
        Output.append('<').append(name);
        for (const TXmlAttribute& attribute : AttributesOf(element)) {
            Output += ' ';
            WriteAttribute(attribute);
        }
        // An element without children takes the short form, so <a></a> is written as <a/>.
        if (!element->children) {
            Output += u"/>";
            return;
        }
        Output += '>';
        // White space beside a text would become part of it.
        const bool indented = depth != NoIndent && !HoldsText(element);
        for (const xmlNode* child = element->children; child; child = child->next) {
            if (indented)
                StartLine(depth + 1);
            // NoIndent passes down to every descendant, so everything below an element with mixed
            // content stays on its line, even elements that hold no text themselves.
            Write(child, indented ? depth + 1 : NoIndent);
        }
        if (indented)
            StartLine(depth);
        Output.append(u"</").append(name).append('>');
    }

    void WriteAttribute(const TXmlAttribute& attribute)
    {
        Output.append(attribute.Name).append(u"=\"");
        WriteData(attribute.Value, TPlace::Attribute);
        Output += '"';
    }

    void WriteEnclosed(QStringView opening, QStringView data, QStringView closing)
    {
        Output += opening;
        WriteData(data, TPlace::Verbatim);
        Output += closing;
    }

    void WriteData(QStringView data, TPlace place)
    {
        const bool keepsBreaks = place != TPlace::Attribute;
        for (qsizetype i = 0; i < data.size(); ++i) {
            // The carriage return of a pair is dropped because the line feed after it writes both:
            // "a\r\nb" and "a\nb" give the same bytes. In an attribute both characters become
            // references instead, so the value is read back unchanged.
            if (keepsBreaks && data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                continue;
            if (keepsBreaks && data[i] == '\n')
                Output += CRLF;
            else if (const char* entity = EntityFor(data[i], place))
                Output += QLatin1String(entity);
            else
                Output += data[i];
        }
    }

    // Called only when indenting, so the depth is zero or more; at zero the line starts without a
    // tab.
    void StartLine(int depth) { Output.append(CRLF).append(QString(depth, '\t')); }
};

// With UTF-8 and standalone this gives <?xml version="1.0" encoding="UTF-8" standalone="yes"?> and
// a line break. An empty encoding leaves that attribute out.
QString Declaration(const QString& encoding, bool standalone)
{
    return "<?xml version=\"1.0\"" + (encoding.isEmpty() ? QString() : " encoding=\"" + encoding + '"') +
           (standalone ? " standalone=\"yes\"" : "") + "?>" + CRLF;
}

/// Characters that the encoding lacks become character references.
QByteArray Transcode(const QByteArray& utf8, const QString& encoding)
{
    const std::unique_ptr<xmlCharEncodingHandler, decltype(&xmlCharEncCloseFunc)> handler(
        xmlFindCharEncodingHandler(encoding.toUtf8().constData()), xmlCharEncCloseFunc);
    if (!handler)
        throw EXmlError("Unsupported encoding " + encoding);
    using TBuffer = std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)>;
    const TBuffer input(xmlBufferCreate(), xmlBufferFree);
    const TBuffer output(xmlBufferCreate(), xmlBufferFree);
    xmlBufferAdd(input.get(), Chars(utf8), int(utf8.size()));
    // A call may convert only a part; it removes that from the input and appends the result to the
    // output. The loop therefore runs until the input is empty, and a round that takes nothing
    // raises, as it would otherwise repeat for ever.
    while (const int left = xmlBufferLength(input.get())) {
        xmlCharEncOutFunc(handler.get(), output.get(), input.get());
        if (xmlBufferLength(input.get()) == left)
            throw EXmlError("The document cannot be written as " + encoding);
    }
    return {reinterpret_cast<const char*>(xmlBufferContent(output.get())), xmlBufferLength(output.get())};
}

// The UTF forms are encoded here, with UTF-16 meaning little-endian and an empty name meaning
// UTF-8. Other names go to libxml2 by way of UTF-8, and withMark has no effect on them.
QByteArray EncodeAs(const QString& text, const QString& name, bool withMark)
{
    TEncoding encoding = TEncoding::Utf8;
    if (MatchText(name, {u"UTF-16", u"UTF-16LE"}))
        encoding = TEncoding::Utf16LE;
    else if (SameText(name, u"UTF-16BE"))
        encoding = TEncoding::Utf16BE;
    else if (!name.isEmpty() && !SameText(name, u"UTF-8"))
        return Transcode(text.toUtf8(), name);
    return withMark ? ByteOrderMark(encoding) + Encode(text, encoding) : Encode(text, encoding);
}

// The root element stands at depth 0, so its children start one tab in.
QString IndentedText(const xmlDoc* document, const QString& encoding)
{
    return TWriter(Declaration(encoding, true)).Write(reinterpret_cast<const xmlNode*>(document), 0).Output;
}

} // namespace

QString TXmlNode::Xml() const
{
    // An empty handle gives an empty string, not an error.
    if (!FNode)
        return {};
    // A text is in no encoding, so its declaration names none.
    const bool declared = Kind() == TXmlNodeKind::Document && !FTree->Encoding.isEmpty();
    return TWriter(declared ? Declaration({}, false) : QString()).Write(FNode, TWriter::NoIndent).Output;
}

// Adds no indentation, so the white space inside the root is that of the tree. Without a known
// encoding the declaration is left out and the bytes are UTF-8, which a parser assumes in that
// case.
QByteArray TXmlDocument::ToBytes() const
{
    const QString encoding = Encoding();
    TWriter writer(encoding.isEmpty() ? QString() : Declaration(encoding, false));
    writer.Write(reinterpret_cast<const xmlNode*>(Native()), TWriter::NoIndent);
    return EncodeAs(writer.Output, encoding, StartsText(u"UTF-16", encoding));
}

// The encoding comes from the layout, not from the document, and is used both for the declaration
// and for the bytes.
QByteArray TXmlDocument::ToIndentedBytes(const TXmlLayout& layout) const
{
    return EncodeAs(IndentedText(Native(), layout.Encoding), layout.Encoding, layout.ByteOrderMark);
}

QString TXmlDocument::ToIndentedText() const
{
    return IndentedText(Native(), TXmlLayout().Encoding);
}

} // namespace Quillax
