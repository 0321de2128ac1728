// The parser reads the file itself and hands each CDATA section on whole. A text reader, which pushes the file to
// the parser in small pieces, would join a long section from hundreds of bytes at a time, in time that grows with the
// square of its length.

#include "Platform/Xml/XmlReader.h"

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Text.h"
#include "Platform/Xml/XmlTree.h"

#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace Quillax {

namespace {

/// Long texts are read as the tree parser reads them, and attribute values are given as a tree has them (the parser
/// would otherwise leave a character reference to "&" for the tree to undo). No entity is ever replaced: a document
/// type ends the reading before any can be declared.
constexpr int Options = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOENT;
/// Of a text that is told in parts, in bytes of UTF-8.
constexpr qsizetype PartLength = 1 << 20;

QString QualifiedName(const xmlChar* prefix, const xmlChar* name)
{
    return prefix ? XmlDetail::FromXml(prefix) + ':' + XmlDetail::FromXml(name) : XmlDetail::FromXml(name);
}

bool IsBlank(QByteArrayView text)
{
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

class TReading {
public:
    explicit TReading(TXmlEvents& events) : FEvents(events) {}

    static TReading& Of(void* context)
    {
        return *static_cast<TReading*>(static_cast<xmlParserCtxt*>(context)->_private);
    }

    void Refuse(xmlParserCtxt* parser, const QString& reason)
    {
        if (!FError && !FRaised)
            FError = reason;
        xmlStopParser(parser);
    }

    /// Runs `step` on the events, and stops the parser at the first thing that it raises.
    template <class TStep>
    void Tell(void* context, const TStep& step)
    {
        if (FError || FRaised)
            return;
        try {
            step();
        } catch (...) {
            FRaised = std::current_exception();
            xmlStopParser(static_cast<xmlParserCtxt*>(context));
        }
    }

    void AddText(void* context, const xmlChar* text, int length, bool isCData)
    {
        if (FPendingIsCData != isCData)
            Flush(context);
        FPendingIsCData = isCData;
        const auto* bytes = reinterpret_cast<const char*>(text);
        if (!FEvents.TakesTextInParts()) {
            FPending.append(bytes, length);
            FPendingIsBlank = FPendingIsBlank && IsBlank(QByteArrayView(bytes, length));
            return;
        }
        for (qsizetype done = 0; done < length;) {
            const QByteArrayView slice(bytes + done,
                                       std::min(length - done, std::max(PartLength - FPending.size(), 1LL)));
            FPending.append(slice);
            FPendingIsBlank = FPendingIsBlank && IsBlank(slice);
            done += slice.size();
            if (FPending.size() >= PartLength && !IsDropped())
                TellPart(context);
        }
    }

    void Flush(void* context)
    {
        if (FIsInParts) {
            if (!FPending.isEmpty())
                TellPart(context);
        } else if (!FPending.isEmpty() && !IsDropped()) {
            Tell(context, [&] { FEvents.Text(QString::fromUtf8(std::exchange(FPending, {}))); });
        }
        FPending.clear();
        FDecoder.resetState();
        FPendingIsBlank = true;
        FIsInParts = false;
    }

    void Start(void* context, const QString& element, const std::vector<TXmlAttribute>& attributes)
    {
        Flush(context);
        bool preserves = FPreserves.back();
        for (const auto& [name, value] : attributes)
            if (name == u"xml:space")
                preserves = value == u"preserve";
        FPreserves.push_back(preserves);
        Tell(context, [&] { FEvents.Start(element, attributes); });
    }

    void End(void* context, const QString& element)
    {
        Flush(context);
        FPreserves.pop_back();
        Tell(context, [&] { FEvents.End(element); });
    }

    void Finish()
    {
        if (FRaised)
            std::rethrow_exception(FRaised);
        if (FError)
            throw EXmlError(*FError);
    }

    int Depth() const { return int(FPreserves.size()) - 1; }

private:
    bool IsDropped() const { return !FPendingIsCData && FPendingIsBlank && !FPreserves.back(); }

    /// What is pending goes on as a part of its text, but for the end of a character that the next part completes.
    void TellPart(void* context)
    {
        const QString part = FDecoder.decode(FPending);
        FPending.clear();
        FIsInParts = true;
        Tell(context, [&] { FEvents.Text(part); });
    }

    TXmlEvents& FEvents;
    QByteArray FPending;
    bool FPendingIsCData = false;
    bool FPendingIsBlank = true;
    /// Whether some of the pending text has been told.
    bool FIsInParts = false;
    QStringDecoder FDecoder{QStringDecoder::Utf8};
    /// For each element open, and the document: whether its blank text is kept.
    std::vector<bool> FPreserves{false};
    std::optional<QString> FError;
    std::exception_ptr FRaised;
};

void OnStart(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar*, int namespaceCount,
             const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes)
{
    TReading& reading = TReading::Of(context);
    if (reading.Depth() >= XmlDetail::MaxDepth)
        return reading.Refuse(static_cast<xmlParserCtxt*>(context), "The elements are nested too deeply");
    std::vector<TXmlAttribute> values;
    for (int index = 0; index < namespaceCount; ++index) {
        const xmlChar* declared = namespaces[2 * index];
        values.push_back({declared ? "xmlns:" + XmlDetail::FromXml(declared) : u"xmlns"_s,
                          XmlDetail::FromXml(namespaces[2 * index + 1])});
    }
    for (int index = 0; index < attributeCount; ++index) {
        const xmlChar* const* attribute = attributes + 5 * index;
        values.push_back({QualifiedName(attribute[1], attribute[0]),
                          QString::fromUtf8(reinterpret_cast<const char*>(attribute[3]), attribute[4] - attribute[3])});
    }
    reading.Start(context, QualifiedName(prefix, name), values);
}

void OnEnd(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar*)
{
    TReading::Of(context).End(context, QualifiedName(prefix, name));
}

void OnText(void* context, const xmlChar* text, int length)
{
    TReading::Of(context).AddText(context, text, length, false);
}

void OnCData(void* context, const xmlChar* text, int length)
{
    TReading::Of(context).AddText(context, text, length, true);
}

/// A comment or processing instruction ends a text node, as in a tree.
void OnPassedOver(void* context, const xmlChar*, const xmlChar* = nullptr)
{
    TReading::Of(context).Flush(context);
}

void OnDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    TReading::Of(context).Refuse(static_cast<xmlParserCtxt*>(context),
                                 "The document holds a document type or an entity reference");
}

void OnError(void* context, xmlError* error)
{
    if (error->level != XML_ERR_FATAL && error->code != XML_ERR_NO_MEMORY)
        return;
    auto* parser = static_cast<xmlParserCtxt*>(context);
    TReading::Of(parser).Refuse(parser, XmlDetail::FromXml(reinterpret_cast<const xmlChar*>(error->message)).trimmed());
}

} // namespace

void ReadXmlFile(const QString& fileName, TXmlEvents& events)
{
    XmlDetail::Initialise();
    // Opened here, so that the name is a path and never a URL, and a missing file is told once, by us.
    std::FILE* file = std::fopen(ToUtf8(fileName).constData(), "rb");
    if (!file)
        throw EXmlError("The file cannot be read: " + fileName + ": " + QString::fromLocal8Bit(std::strerror(errno)));
    xmlSAXHandler sax{};
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = OnStart;
    sax.endElementNs = OnEnd;
    sax.characters = OnText;
    sax.ignorableWhitespace = OnText;
    sax.cdataBlock = OnCData;
    sax.comment = [](void* context, const xmlChar*) { OnPassedOver(context, nullptr); };
    sax.processingInstruction = OnPassedOver;
    sax.internalSubset = OnDocumentType;
    sax.externalSubset = nullptr;
    sax.serror = OnError;
    const auto read = [](void* context, char* buffer, int length) {
        return int(std::fread(buffer, 1, size_t(length), static_cast<std::FILE*>(context)));
    };
    const auto close = [](void* context) { return std::fclose(static_cast<std::FILE*>(context)); };
    // The context owns the file from here on, and closes it even when it cannot be made.
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(
        xmlCreateIOParserCtxt(&sax, nullptr, read, close, file, XML_CHAR_ENCODING_NONE), xmlFreeParserCtxt);
    if (!parser)
        throw EXmlError("The file cannot be read: " + fileName);
    TReading reading(events);
    parser->_private = &reading;
    xmlCtxtUseOptions(parser.get(), Options);
    xmlParseDocument(parser.get());
    xmlFreeDoc(std::exchange(parser->myDoc, nullptr));
    reading.Finish();
    if (!parser->wellFormed)
        throw EXmlError("The document is not well-formed");
}

} // namespace Quillax
