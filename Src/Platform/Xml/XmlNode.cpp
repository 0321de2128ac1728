/*
 * Reads and edits a libxml2 tree through handles that share its ownership. Reading through a null
 * handle gives empty results, while adding to one raises `EXmlError`. Additions pass through
 * `Container`, which checks the parent, and `Append`, which links the new node with `Link`. Nodes
 * that are taken out go to the shared tree's `Detach` instead of being freed here, because other
 * handles may still point to them.
 */
#include "Platform/Xml/XmlTree.h"

#include <libxml/tree.h>

namespace Quillax {

using namespace XmlDetail;

namespace {

// Compares the name as written, prefix included, and ignores the namespace URI: `p:a` does not
// match an `a` in the same namespace under another prefix.
bool HasName(const xmlNode* node, const QByteArray& name)
{
    return xmlStrQEqual(node->ns ? node->ns->prefix : nullptr, node->name, Chars(name));
}

xmlNode* FindAttributeNode(const xmlNode* element, const QByteArray& name)
{
    // The cast holds because libxml2 lays out attributes and nodes alike up to and including `ns`,
    // and `HasName` reads nothing beyond that.
    auto* node = reinterpret_cast<xmlNode*>(element->properties);
    while (node && !HasName(node, name))
        node = node->next;
    return node;
}

QByteArray CheckedName(const QString& name)
{
    if (!IsXmlName(name))
        throw EXmlError("'" + name + "' is not a valid XML name");
    return name.toUtf8();
}

/// The library's own routines merge neighbouring texts, which would free a node that a handle refers to.
void Link(xmlNode* parent, xmlNode* child, xmlNode* next)
{
    // `child` must already be unlinked, and `next` must be a child of `parent` or null, which
    // means the end. In an empty parent `prev` becomes null, so the child ends up as both
    // `children` and `last`.
    child->parent = parent;
    child->next = next;
    child->prev = next ? next->prev : parent->last;
    (child->prev ? child->prev->next : parent->children) = child;
    (next ? next->prev : parent->last) = child;
}

void CheckMayBeChild(const TXmlNode& node)
{
    const TXmlNodeKind kind = node.Kind();
    if (kind == TXmlNodeKind::None || kind == TXmlNodeKind::Document || kind == TXmlNodeKind::Attribute)
        throw EXmlError("This XML node cannot be the child of another");
}

// Concerns elements only; comments and instructions may stand beside the root.
void CheckOnlyRoot(const xmlNode* parent)
{
    if (parent->type == XML_DOCUMENT_NODE && xmlDocGetRootElement(parent->doc))
        throw EXmlError("Only one top level element is allowed in an XML document");
}

} // namespace

bool IsXmlName(QStringView name)
{
    return xmlValidateName(Chars(ToXmlBytes(name)), 0) == 0;
}

TXmlNode::TXmlNode(std::shared_ptr<TXmlTree> tree, xmlNode* node) : FTree(std::move(tree)), FNode(node) {}

TXmlNodeKind TXmlNode::Kind() const
{
    if (!FNode)
        return TXmlNodeKind::None;
    switch (FNode->type) {
    case XML_DOCUMENT_NODE:
        return TXmlNodeKind::Document;
    case XML_ELEMENT_NODE:
        return TXmlNodeKind::Element;
    case XML_ATTRIBUTE_NODE:
        return TXmlNodeKind::Attribute;
    case XML_TEXT_NODE:
        return TXmlNodeKind::Text;
    case XML_CDATA_SECTION_NODE:
        return TXmlNodeKind::CData;
    case XML_COMMENT_NODE:
        return TXmlNodeKind::Comment;
    case XML_PI_NODE:
        return TXmlNodeKind::Instruction;
    default:
        return TXmlNodeKind::Other;
    }
}

QString TXmlNode::Name() const
{
    switch (Kind()) {
    case TXmlNodeKind::None:
        return {};
    case TXmlNodeKind::Document:
        return "#document";
    case TXmlNodeKind::Text:
        return "#text";
    case TXmlNodeKind::CData:
        return "#cdata-section";
    case TXmlNodeKind::Comment:
        return "#comment";
    default:
        return NameOf(FNode);
    }
}

QString TXmlNode::Text() const
{
    return FNode ? ContentOf(FNode) : QString();
}

TXmlNode TXmlNode::Parent() const
{
    return Wrap(FNode ? FNode->parent : nullptr);
}

TXmlNode TXmlNode::FirstChild() const
{
    // In libxml2 an attribute keeps its value in child text nodes; the test hides these from
    // callers.
    return Wrap(IsElement() || Kind() == TXmlNodeKind::Document ? FNode->children : nullptr);
}

TXmlNode TXmlNode::NextSibling() const
{
    return Wrap(FNode ? FNode->next : nullptr);
}

// The result is a snapshot, so a caller may move or remove nodes while going through it.
std::vector<TXmlNode> TXmlNode::Children() const
{
    std::vector<TXmlNode> children;
    for (xmlNode* child = FirstChild().FNode; child; child = child->next)
        children.push_back(Wrap(child));
    return children;
}

std::vector<TXmlNode> TXmlNode::Elements(QStringView name) const
{
    const QByteArray wanted = name.toUtf8();
    std::vector<TXmlNode> elements;
    for (xmlNode* child = FirstChild().FNode; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && (wanted.isEmpty() || HasName(child, wanted)))
            elements.push_back(Wrap(child));
    return elements;
}

TXmlNode TXmlNode::Child(QStringView name) const
{
    // Unlike in `Elements`, an empty name matches nothing here.
    const QByteArray wanted = name.toUtf8();
    xmlNode* child = FirstChild().FNode;
    while (child && !(child->type == XML_ELEMENT_NODE && HasName(child, wanted)))
        child = child->next;
    return Wrap(child);
}

std::optional<QString> TXmlNode::FindAttribute(QStringView name) const
{
    if (!IsElement())
        return std::nullopt;
    if (const xmlNode* attribute = FindAttributeNode(FNode, name.toUtf8()))
        return ContentOf(attribute);
    // The library keeps namespace declarations apart from the other attributes.
    if (FNode->nsDef)
        for (const TXmlAttribute& attribute : Attributes())
            if (attribute.Name == name)
                return attribute.Value;
    return std::nullopt;
}

QString TXmlNode::Attribute(QStringView name, const QString& fallback) const
{
    // The fallback stands in for a missing attribute only; `a=""` gives an empty string.
    return FindAttribute(name).value_or(fallback);
}

std::vector<TXmlAttribute> TXmlNode::Attributes() const
{
    return IsElement() ? AttributesOf(FNode) : std::vector<TXmlAttribute>();
}

const TXmlNode& TXmlNode::SetAttribute(const QString& name, const QString& value) const
{
    if (!IsElement())
        throw EXmlError("Only an XML element has attributes");
    const QByteArray nameBytes = CheckedName(name);
    // An existing attribute keeps its node and gets a new value, so handles to it stay valid.
    // `HasAttribute` can then be true only for a namespace declaration, which `FindAttributeNode`
    // does not see.
    if (xmlNode* attribute = FindAttributeNode(FNode, nameBytes))
        Wrap(attribute).SetText(value);
    else if (HasAttribute(name))
        throw EXmlError("The namespace declaration '" + name + "' cannot be changed");
    else
        xmlNewProp(FNode, Chars(nameBytes), Chars(ToXmlBytes(value)));
    return *this;
}

void TXmlNode::RemoveAttribute(QStringView name) const
{
    if (xmlNode* attribute = IsElement() ? FindAttributeNode(FNode, name.toUtf8()) : nullptr)
        FTree->Detach(attribute);
}

xmlNode* TXmlNode::Container() const
{
    if (!IsElement() && Kind() != TXmlNodeKind::Document)
        throw EXmlError("This XML node cannot have children");
    return FNode;
}

// Does not check that this node may have children; callers must have done so. A null `child` means
// that libxml2 ran out of memory.
TXmlNode TXmlNode::Append(xmlNode* child) const
{
    if (!child)
        throw std::bad_alloc();
    Link(FNode, child, nullptr);
    return Wrap(child);
}

TXmlNode TXmlNode::AddElement(const QString& name) const
{
    // `Container` must run first: it raises for a null handle before `FNode->doc` is read.
    CheckOnlyRoot(Container());
    return Append(xmlNewDocNode(FNode->doc, nullptr, Chars(CheckedName(name)), nullptr));
}

TXmlNode TXmlNode::AddText(const QString& text) const
{
    return Append(xmlNewDocText(Container()->doc, Chars(ToXmlBytes(text))));
}

TXmlNode TXmlNode::AddCData(const QString& text) const
{
    const QByteArray bytes = ToXmlBytes(text);
    return Append(xmlNewCDataBlock(Container()->doc, Chars(bytes), int(bytes.size())));
}

TXmlNode TXmlNode::AddComment(const QString& text) const
{
    return Append(xmlNewDocComment(Container()->doc, Chars(ToXmlBytes(text))));
}

TXmlNode TXmlNode::AddCopy(const TXmlNode& source) const
{
    CheckMayBeChild(source);
    if (source.IsElement())
        CheckOnlyRoot(Container());
    // The deep copy is finished before it is linked, so a node can even be copied into itself.
    return Append(xmlDocCopyNode(source.FNode, Container()->doc, 1));
}

TXmlNode TXmlNode::InsertTextBefore(const QString& text) const
{
    CheckMayBeChild(*this);
    // Appending first lets `Container` refuse a node without a parent. The text is then moved into
    // place: before `b` in `a b`, the order goes from `a b t` to `a t b`.
    const TXmlNode inserted = Parent().AddText(text);
    xmlUnlinkNode(inserted.FNode);
    Link(FNode->parent, inserted.FNode, FNode);
    return inserted;
}

void TXmlNode::SetText(const QString& text) const
{
    if (!FNode || Kind() == TXmlNodeKind::Document)
        throw EXmlError("This XML node cannot hold a text");
    if (!IsElement() && Kind() != TXmlNodeKind::Attribute)
        return xmlNodeSetContent(FNode, Chars(ToXmlBytes(text)));
    // `xmlNodeSetContent` would free the children and read `&` in the text as the start of a
    // reference. Detaching them keeps handles usable, and a text node takes the characters
    // literally. The loop relies on `Detach` unlinking the child each time.
    while (FNode->children)
        FTree->Detach(FNode->children);
    if (!text.isEmpty())
        Append(xmlNewDocText(FNode->doc, Chars(ToXmlBytes(text))));
}

void TXmlNode::MoveTo(const TXmlNode& parent) const
{
    CheckMayBeChild(*this);
    if (parent.Container()->doc != FNode->doc)
        throw EXmlError("An XML node cannot be moved to another document");
    // Starts at the new parent itself, so both a node and its descendants are refused as targets;
    // linking there would close a cycle.
    for (const xmlNode* ancestor = parent.FNode; ancestor; ancestor = ancestor->parent)
        if (ancestor == FNode)
            throw EXmlError("An XML node cannot be moved into itself");
    // A root that moves within its document is exempt, as the check would find that very element
    // and refuse.
    if (IsElement() && FNode->parent != parent.FNode)
        CheckOnlyRoot(parent.FNode);
    // Must precede `Append`, since `Link` overwrites the sibling pointers without mending the old
    // neighbours.
    xmlUnlinkNode(FNode);
    parent.Append(FNode);
    // The element may have used namespaces declared on its former ancestors; this finds or adds
    // declarations that are in scope at the new place.
    if (IsElement())
        xmlReconciliateNs(FNode->doc, FNode);
}

void TXmlNode::Remove() const
{
    // A null handle, a document or a node already taken out has no parent to leave, so nothing
    // happens.
    if (FNode && FNode->parent)
        FTree->Detach(FNode);
}

} // namespace Quillax
