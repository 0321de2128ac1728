/*
 * Keeps a libxml2 document alive together with the nodes cut out of it, and converts names,
 * attributes and contents to Qt strings and text back to UTF-8. A detached node is recorded in the
 * tree; the destructor frees the recorded nodes that have no parent by then, and the document
 * after them.
 */
#include "Platform/Xml/XmlTree.h"

#include <libxml/parser.h>

#include <mutex>

namespace Quillax {

TXmlTree::~TXmlTree()
{
    // A node that was put back belongs to its new parent.
    std::erase_if(FDetached, [](const xmlNode* node) { return node->parent != nullptr; });
    // The nodes go before the document, because xmlFreeNode asks the document's dictionary which
    // strings are shared and must not be freed.
    for (xmlNode* node : FDetached)
        xmlFreeNode(node);
    xmlFreeDoc(Document);
}

void TXmlTree::Detach(xmlNode* node)
{
    xmlUnlinkNode(node);
    FDetached.insert(node);
}

namespace XmlDetail {

void Initialise()
{
    static std::once_flag once;
    std::call_once(once, xmlInitParser);
}

QString NameOf(const xmlNode* node)
{
    const bool qualified = node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
    if (qualified && node->ns && node->ns->prefix)
        return FromXml(node->ns->prefix) + ':' + FromXml(node->name);
    return FromXml(node->name);
}

std::vector<TXmlAttribute> AttributesOf(const xmlNode* element)
{
    std::vector<TXmlAttribute> attributes;
    // libxml2 keeps namespace declarations in a list of their own, so they are turned into
    // attributes here.
    for (const xmlNs* space = element->nsDef; space; space = space->next)
        attributes.push_back({space->prefix ? "xmlns:" + FromXml(space->prefix) : "xmlns", FromXml(space->href)});
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        const auto* node = reinterpret_cast<const xmlNode*>(attribute);
        attributes.push_back({NameOf(node), ContentOf(node)});
    }
    return attributes;
}

QString ContentOf(const xmlNode* node)
{
    // xmlNodeGetContent returns a new copy, which the caller must free.
    const std::unique_ptr<xmlChar, xmlFreeFunc> content(xmlNodeGetContent(node), xmlFree);
    return FromXml(content.get());
}

QByteArray ToXmlBytes(QStringView text)
{
    QString cleaned;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate() || !IsXmlCharacter(text[i].unicode())) {
            // The copy is made at the first bad character only, and one blank for one unit keeps
            // its indexes equal to those of the text.
            if (cleaned.isEmpty())
                cleaned = text.toString();
            cleaned[i] = ' ';
        }
    }
    return cleaned.isEmpty() ? text.toUtf8() : cleaned.toUtf8();
}

} // namespace XmlDetail

} // namespace Quillax
