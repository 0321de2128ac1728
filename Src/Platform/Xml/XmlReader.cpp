#include "Platform/Xml/XmlReader.h"

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"
#include "Platform/Xml/XmlTree.h"

#include <libxml/xmlreader.h>

namespace Quillax {

namespace {

void FreeReader(xmlTextReader* reader)
{
    xmlFreeTextReader(reader);
}

/// Long texts and deep trees are read as the tree parser reads them. Entities, which could multiply, never are: a
/// document type ends the reading before any can be used.
constexpr int Options = XML_PARSE_NONET | XML_PARSE_HUGE;

/// Blank text between elements, which a tree leaves out as well, unless its element keeps its space.
bool IsDroppedBlank(xmlNode* text)
{
    return xmlIsBlankNode(text) && xmlNodeGetSpacePreserve(text->parent) != 1;
}

} // namespace

TXmlReader::TXmlReader(const QString& fileName) : FReader(nullptr, FreeReader)
{
    XmlDetail::Initialise();
    FReader.reset(xmlReaderForFile(ToUtf8(fileName).constData(), nullptr, Options));
    if (!FReader)
        throw EXmlError("The file cannot be read: " + fileName);
    // The library would print its complaints; the first fault ends the reading instead.
    xmlTextReaderSetStructuredErrorHandler(
        FReader.get(), [](void*, xmlError*) {}, nullptr);
}

TXmlReader::~TXmlReader() = default;

void TXmlReader::Fail() const
{
    const xmlError* error = xmlGetLastError();
    throw EXmlError(error && error->message
                        ? XmlDetail::FromXml(reinterpret_cast<const unsigned char*>(error->message)).trimmed()
                        : u"The document is not well-formed"_s);
}

TXmlReader::TNode TXmlReader::Next()
{
    FIsCData = false;
    if (std::exchange(FEndsEmptyElement, false))
        return TNode::ElementEnd;
    for (;;) {
        const int result = xmlTextReaderRead(FReader.get());
        if (result == 0)
            return TNode::End;
        if (result < 0)
            Fail();
        switch (xmlTextReaderNodeType(FReader.get())) {
        case XML_READER_TYPE_ELEMENT:
            if (xmlTextReaderDepth(FReader.get()) >= XmlDetail::MaxDepth)
                throw EXmlError("The elements are nested too deeply");
            FEndsEmptyElement = xmlTextReaderIsEmptyElement(FReader.get()) == 1;
            return TNode::ElementStart;
        case XML_READER_TYPE_END_ELEMENT:
            return TNode::ElementEnd;
        case XML_READER_TYPE_CDATA:
            FIsCData = true;
            return TNode::Text;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            if (IsDroppedBlank(xmlTextReaderCurrentNode(FReader.get())))
                continue;
            return TNode::Text;
        case XML_READER_TYPE_COMMENT:
        case XML_READER_TYPE_PROCESSING_INSTRUCTION:
            continue;
        default:
            throw EXmlError("The document holds a document type or an entity reference");
        }
    }
}

QString TXmlReader::Name() const
{
    return XmlDetail::FromXml(xmlTextReaderConstName(FReader.get()));
}

std::vector<TXmlAttribute> TXmlReader::Attributes() const
{
    std::vector<TXmlAttribute> attributes;
    xmlTextReader* reader = FReader.get();
    for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1;
         more = xmlTextReaderMoveToNextAttribute(reader))
        attributes.push_back(
            {XmlDetail::FromXml(xmlTextReaderConstName(reader)), XmlDetail::FromXml(xmlTextReaderConstValue(reader))});
    xmlTextReaderMoveToElement(reader);
    return attributes;
}

QString TXmlReader::Text() const
{
    QString text = XmlDetail::FromXml(xmlTextReaderConstValue(FReader.get()));
    // The reader hands on a CDATA section's line ends as the file has them; a parser makes each of them one LF.
    if (FIsCData && text.contains(u'\r'))
        text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return text;
}

} // namespace Quillax
