/*
 * Compiles XSLT style sheets and applies them to XML trees through libxslt. Compile sets the
 * library up once per process, parses the file with the project's own parser and hands out the
 * style sheet; Transform runs such a sheet over a document and returns the serialised result.
 * Files that a sheet refers to while either runs come in through LoadReferenced. The libraries
 * report errors as printed text, so a TComplaints object gathers that text per thread and turns it
 * into an EXmlError when a step fails.
 */
#include "Platform/System/Backend.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Xml/XslKit.h"
#include "Platform/Xml/XmlTree.h"

#include <libexslt/exslt.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <map>
#include <mutex>

namespace Quillax {

namespace {

using TOwnedDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

/// Gathers what the libraries would print on this thread while it lives.
class TComplaints {
public:
    TComplaints()
    {
        // The text belongs to the thread, not to this object: a second object on the same thread
        // would clear what the first has gathered, so one should live at a time.
        FText.clear();
        xmlSetGenericErrorFunc(nullptr, Print);
    }
    TComplaints(const TComplaints&) = delete;
    TComplaints& operator=(const TComplaints&) = delete;
    ~TComplaints() { xmlSetGenericErrorFunc(nullptr, nullptr); }

    static void Print(void*, const char* format, ...)
    {
        va_list arguments;
        va_start(arguments, format);
        Add(QString::vasprintf(format, arguments));
        va_end(arguments);
    }

    static void Add(const QString& text)
    {
        if (FText.size() < MaxLength)
            FText += text;
    }

    EXmlError AsError(const QString& fallback) const
    {
        return EXmlError(FText.isEmpty() ? fallback : FText.simplified());
    }

private:
    static constexpr int MaxLength = 2000;
    static inline thread_local QString FText;
};

/// The XSLT processor expects no CDATA sections in a style sheet.
void TurnCDataIntoText(xmlNode* parent)
{
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            TurnCDataIntoText(child);
        } else if (child->type == XML_CDATA_SECTION_NODE) {
            xmlNode* text = xmlNewDocText(child->doc, child->content);
            // xmlReplaceNode unlinks the old node but does not free it. The walk then goes on from
            // the new node, which has taken its place.
            xmlFreeNode(xmlReplaceNode(child, text));
            child = text;
        }
        // A CDATA section between two texts ends as one node with them. xmlTextMerge adds the
        // second node to the first, frees the second and returns the first, from which the loop
        // can go on.
        if (child->type == XML_TEXT_NODE && child->prev && child->prev->type == XML_TEXT_NODE)
            child = xmlTextMerge(child->prev, child);
    }
}

xmlDoc* ParseForXsl(const QString& fileName, xmlDict* dictionary = nullptr)
{
    xmlDoc* document = XmlDetail::ParseFile(fileName, dictionary);
    TurnCDataIntoText(reinterpret_cast<xmlNode*>(document));
    return document;
}

/// Imports, includes and `document()` go through our parser too, so they load no external entity.
/// They must share the processor's dictionary: it puts their strings into the result without copying them.
xmlDoc* LoadReferenced(const xmlChar* uri, xmlDict* dictionary, int, void*, xsltLoadType)
{
    try {
        QByteArray path(reinterpret_cast<const char*>(uri));
        if (path.startsWith("file://"))
            path.remove(0, 7);
        return ParseForXsl(FromUtf8(QByteArray::fromPercentEncoding(path)), dictionary);
    } catch (const std::exception& error) {
        // An exception must not pass through the C library, so its message joins the complaints
        // and null reports the failure.
        TComplaints::Add(MessageOf(error) + '\n');
        return nullptr;
    }
}

void InitialiseXsl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        XmlDetail::Initialise();
        xsltInit();
        exsltRegisterAll();
        xsltSetGenericErrorFunc(nullptr, TComplaints::Print);
        xsltSetLoaderFunc(LoadReferenced);
        xsltSecurityPrefs* rules = xsltNewSecurityPrefs();
        for (const auto act : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
                               XSLT_SECPREF_WRITE_NETWORK})
            xsltSetSecurityPrefs(rules, act, xsltSecurityForbid);
        // The library keeps this pointer as the default for the whole process, so the rules are
        // not freed.
        xsltSetDefaultSecurityPrefs(rules);
    });
}

void PassParameters(xsltTransformContext* context, const TXslParameters& parameters)
{
    // The last value given for a name wins, and each name is passed once.
    std::map<QString, QString> latest;
    for (const auto& [name, value] : parameters)
        latest[name] = value;
    // The value is taken as literal text and is not evaluated as XPath.
    for (const auto& [name, value] : latest)
        if (xsltQuoteOneUserParam(context, XmlDetail::Chars(name.toUtf8()),
                                  XmlDetail::Chars(XmlDetail::ToXmlBytes(value))) != 0)
            throw EXmlError("Invalid style sheet parameter: " + name);
}

// Looks at the sheet and then at its imports, as each keeps its own list of elements to strip.
bool StripsSpace(xsltStylesheet* style)
{
    while (style && !style->stripSpaces)
        style = xsltNextImport(style);
    return style != nullptr;
}

class TXsltKit final : public IXslKit {
public:
    std::shared_ptr<_xsltStylesheet> Compile(const QString& fileName) const override
    {
        InitialiseXsl();
        xmlDoc* document = ParseForXsl(fileName);
        const TComplaints complaints;
        xsltStylesheet* style = xsltParseStylesheetDoc(document);
        // A sheet that compiled owns its document and frees it; after a failure the document is
        // still ours.
        if (!style) {
            xmlFreeDoc(document);
            throw complaints.AsError("The document is not a style sheet");
        }
        return {style, xsltFreeStylesheet};
    }

    QByteArray Transform(_xsltStylesheet* style, xmlDoc* input, const TXslParameters& parameters) const override
    {
        // Stripping white space frees nodes of the input, to which the caller may hold handles.
        const TOwnedDocument copy(StripsSpace(style) ? xmlCopyDoc(input, 1) : nullptr, xmlFreeDoc);
        xmlDoc* source = copy ? copy.get() : input;

        const TComplaints complaints;
        // Declared after the copy and before the result, so the result is freed first and the copy
        // last.
        const std::unique_ptr<xsltTransformContext, decltype(&xsltFreeTransformContext)> context(
            xsltNewTransformContext(style, source), xsltFreeTransformContext);
        if (!context)
            throw complaints.AsError("The transformation could not be started");
        PassParameters(context.get(), parameters);
        const TOwnedDocument result(xsltApplyStylesheetUser(style, source, nullptr, nullptr, nullptr, context.get()),
                                    xmlFreeDoc);
        xmlChar* bytes = nullptr;
        int size = 0;
        // An error or a terminating xsl:message may still leave a result document, so the state is
        // checked as well.
        if (!result || context->state != XSLT_STATE_OK ||
            xsltSaveResultToString(&bytes, &size, result.get(), style) != 0)
            throw complaints.AsError("The transformation failed");
        const std::unique_ptr<xmlChar, xmlFreeFunc> owner(bytes, xmlFree);
        // Copies the bytes before owner frees them. An empty result may leave bytes null with size
        // 0, which gives an empty array.
        return {reinterpret_cast<const char*>(bytes), size};
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IXslKit, TXsltKit);

} // namespace Quillax
