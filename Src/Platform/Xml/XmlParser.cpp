#include "Platform/Xml/XmlTree.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <climits>

namespace Quillax {

namespace {

constexpr int MaxSourceText = 200;

using TFirstError = std::optional<EXmlParseError>;

QString CurrentLine(const xmlParserInput* input)
{
    if (!input || !input->cur)
        return {};
    const xmlChar* start = input->cur;
    const xmlChar* end = input->cur;
    while (start > input->base && start[-1] != '\n' && input->cur - start < MaxSourceText)
        --start;
    while (end < input->end && *end != '\n' && *end != '\r' && end - input->cur < MaxSourceText)
        ++end;
    return QString::fromUtf8(reinterpret_cast<const char*>(start), end - start);
}

/// Only the first error is kept: the later ones follow from it.
void Record(xmlParserCtxt* parser, const QString& reason)
{
    auto* first = static_cast<TFirstError*>(parser->_private);
    if (first && !*first)
        first->emplace(reason, xmlSAX2GetLineNumber(parser), xmlSAX2GetColumnNumber(parser),
                       CurrentLine(parser->input));
}

void Refuse(xmlParserCtxt* parser, const QString& reason)
{
    Record(parser, reason);
    xmlStopParser(parser);
}

/// A fatal error of the parser stops it: going on finds nothing new, and some damage (a comment full of "--") makes
/// going on take quadratic time. Nor is it stopped where stopping frees a buffer that is still being worked on: for an
/// error of the encoding layer (raised without the parser) or inside the text of an entity. The parser then fails
/// at the end of the converted text or of the entity anyway.
void OnError(void* context, xmlError* error)
{
    auto* parser = static_cast<xmlParserCtxt*>(context);
    const QString reason = QString::fromUtf8(error->message).trimmed();
    const bool fatal = error->level == XML_ERR_FATAL || error->code == XML_ERR_NO_MEMORY;
    const bool atTopLevel = error->ctxt == parser && parser->depth == 0 && parser->inputNr <= 1;
    if (fatal && atTopLevel)
        Refuse(parser, reason);
    else if (fatal || error->code == XML_WAR_UNDECLARED_ENTITY)
        Record(parser, reason);
}

/// The encoding layer raises its errors without a parser, so they would reach the thread's handler, which prints
/// them. While a document is read they come to us instead, and the first one is the reason given.
class TThreadErrorsToParser {
public:
    explicit TThreadErrorsToParser(xmlParserCtxt* parser)
        : FPrevious(xmlStructuredError), FPreviousContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(parser, OnError);
    }
    ~TThreadErrorsToParser() { xmlSetStructuredErrorFunc(FPreviousContext, FPrevious); }
    TThreadErrorsToParser(const TThreadErrorsToParser&) = delete;
    TThreadErrorsToParser& operator=(const TThreadErrorsToParser&) = delete;

private:
    xmlStructuredErrorFunc FPrevious;
    void* FPreviousContext;
};

void OnEntity(void* context, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
              xmlChar* content)
{
    auto* parser = static_cast<xmlParserCtxt*>(context);
    if (type != XML_INTERNAL_GENERAL_ENTITY && type != XML_INTERNAL_PARAMETER_ENTITY)
        return Refuse(parser, "External entities are not allowed: " + XmlDetail::FromXml(name));
    // Allowing huge texts also turns off the guard against entities that multiply.
    parser->options &= ~XML_PARSE_HUGE;
    xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
}

void OnElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
               const xmlChar** namespaces, int attributeCount, int defaultedCount, const xmlChar** attributes)
{
    auto* parser = static_cast<xmlParserCtxt*>(context);
    if (parser->nodeNr >= XmlDetail::MaxDepth)
        return Refuse(parser, "The elements are nested too deeply");
    xmlSAX2StartElementNs(context, name, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
}

void DropBlankText(xmlNode* parent)
{
    for (xmlNode *child = parent->children, *next; child; child = next) {
        next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            DropBlankText(child);
        } else if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child) && xmlNodeGetSpacePreserve(parent) != 1) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
    }
}

/// Leaves what the handles show: the entities have been substituted, so the document type has done its work.
xmlDoc* Tidied(xmlDoc* document)
{
    if (xmlDtd* type = xmlGetIntSubset(document)) {
        xmlUnlinkNode(reinterpret_cast<xmlNode*>(type));
        xmlFreeDtd(type);
    }
    DropBlankText(reinterpret_cast<xmlNode*>(document));
    return document;
}

} // namespace

EXmlParseError::EXmlParseError(const QString& reason, int line, int column, QString sourceText)
    : EXmlError(reason), Line(line), Column(column), SourceText(std::move(sourceText))
{}

xmlDoc* XmlDetail::Parse(const QByteArray& bytes, const char* url, const char* encoding, xmlDict* dictionary)
{
    if (bytes.isEmpty())
        throw EXmlParseError("Document is empty", 1, 1);
    if (bytes.size() > INT_MAX)
        throw EXmlParseError("The document is too large");
    Initialise();
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (dictionary) {
        xmlDictReference(dictionary);
        xmlDictFree(std::exchange(parser->dict, dictionary));
    }
    TFirstError error;
    parser->_private = &error;
    parser->sax->serror = OnError;
    parser->sax->entityDecl = OnEntity;
    parser->sax->startElementNs = OnElement;
    parser->sax->externalSubset = nullptr;
    const int options = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_HUGE | (encoding ? XML_PARSE_IGNORE_ENC : 0);
    const TThreadErrorsToParser errorsToParser(parser.get());
    xmlDoc* document = xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()), url, encoding, options);
    if (document && !error)
        return document;
    xmlFreeDoc(document);
    throw error.value_or(EXmlParseError("The document is not well-formed"));
}

xmlDoc* XmlDetail::ParseFile(const QString& fileName, xmlDict* dictionary, const QString& kind)
{
    QByteArray bytes;
    try {
        bytes = ReadAllBytes(fileName, kind);
    } catch (const Exception& error) {
        throw EXmlParseError(error.Message());
    }
    const QByteArray url = ToUtf8(ExpandFileName(fileName)).toPercentEncoding("/");
    return Parse(bytes, url.constData(), nullptr, dictionary);
}

TXmlDocument::TXmlDocument(xmlDoc* document)
    : TXmlNode(std::make_shared<TXmlTree>(document), reinterpret_cast<xmlNode*>(document))
{
    const bool hasDeclaration = document->standalone != -1;
    if (hasDeclaration)
        FTree->Encoding = document->encoding ? XmlDetail::FromXml(document->encoding) : "UTF-8";
}

TXmlDocument TXmlDocument::New(const QString& encoding)
{
    XmlDetail::Initialise();
    const TXmlDocument document(xmlNewDoc(nullptr));
    document.SetEncoding(encoding);
    return document;
}

TXmlDocument TXmlDocument::FromText(const QString& text)
{
    const QStringView unmarked = QStringView(text).mid(text.startsWith(QChar::ByteOrderMark) ? 1 : 0);
    return TXmlDocument(Tidied(XmlDetail::Parse(unmarked.toUtf8(), nullptr, "UTF-8")));
}

TXmlDocument TXmlDocument::FromBytes(const QByteArray& bytes)
{
    return TXmlDocument(Tidied(XmlDetail::Parse(bytes, nullptr, nullptr)));
}

TXmlDocument TXmlDocument::FromFile(const QString& fileName, const QString& kind)
{
    return TXmlDocument(Tidied(XmlDetail::ParseFile(fileName, nullptr, kind)));
}

xmlDoc* TXmlDocument::Native() const
{
    if (!FNode)
        throw EXmlError("There is no XML document");
    return FTree->Document;
}

TXmlNode TXmlDocument::Root() const
{
    TXmlNode node = FirstChild();
    while (node && !node.IsElement())
        node = node.NextSibling();
    return node;
}

QString TXmlDocument::Encoding() const
{
    return FNode ? FTree->Encoding : QString();
}

void TXmlDocument::SetEncoding(const QString& encoding) const
{
    Native();
    FTree->Encoding = encoding;
}

} // namespace Quillax
