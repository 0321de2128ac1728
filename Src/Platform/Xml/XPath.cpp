/*
 * Runs XPath queries through libxml2 and returns the hits as node handles. Each query builds its
 * own context and result, both freed on return, while the handles share ownership of the tree.
 * Selecting a single node still evaluates the whole query.
 */
#include "Platform/Xml/XmlTree.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace Quillax {

using namespace XmlDetail;

namespace {

// Parses the declarations as attributes of a throwaway element, so a malformed string raises
// `EXmlParseError`. From `xmlns:p="u"`, `mid(6)` leaves `p`; a plain `xmlns` is passed over.
void DeclarePrefixes(xmlXPathContext* context, const QString& namespaces)
{
    for (const auto& [name, uri] : TXmlDocument::FromText("<n " + namespaces + "/>").Root().Attributes())
        if (name.startsWith("xmlns:"))
            xmlXPathRegisterNs(context, Chars(name.mid(6).toUtf8()), Chars(uri.toUtf8()));
}

} // namespace

std::vector<TXmlNode> TXmlNode::SelectNodes(const QString& path, const QString& namespaces) const
{
    if (!FNode)
        return {};
    const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(xmlXPathNewContext(FNode->doc),
                                                                                   xmlXPathFreeContext);
    context->node = FNode;
    // Silences libxml2's own report; a bad expression shows up below as a null result.
    context->error = [](void*, xmlError*) {};
    if (!namespaces.isEmpty())
        DeclarePrefixes(context.get(), namespaces);

    const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEval(Chars(path.toUtf8()), context.get()), xmlXPathFreeObject);
    if (!result)
        throw EXmlError("Invalid XPath expression: " + path);
    // `count(a)` gives a number and is refused, while a path that matches nothing gives an empty
    // vector.
    if (result->type != XPATH_NODESET)
        throw EXmlError("The XPath expression does not select nodes: " + path);

    std::vector<TXmlNode> nodes;
    for (int i = 0; i < xmlXPathNodeSetGetLength(result->nodesetval); ++i) {
        // A namespace node is a copy that dies with the result.
        if (xmlNode* node = result->nodesetval->nodeTab[i]; node->type != XML_NAMESPACE_DECL)
            nodes.push_back(Wrap(node));
    }
    return nodes;
}

TXmlNode TXmlNode::SelectSingleNode(const QString& path, const QString& namespaces) const
{
    const std::vector<TXmlNode> nodes = SelectNodes(path, namespaces);
    return nodes.empty() ? TXmlNode() : nodes.front();
}

} // namespace Quillax
