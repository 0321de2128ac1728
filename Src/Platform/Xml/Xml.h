#pragma once

#include "Platform/Base/Exception.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace Quillax {

class TXmlTree;

QUILLAX_EXCEPTION(EXmlError, Exception);

/// A text that is not well-formed XML. The message is the parser's reason; lines and columns count from 1.
class EXmlParseError : public EXmlError {
public:
    explicit EXmlParseError(const QString& reason, int line = 0, int column = 0, QString sourceText = {});

    int Line;
    int Column;
    QString SourceText; ///< The line in which the parser stopped.
};

enum class TXmlNodeKind { None, Document, Element, Attribute, Text, CData, Comment, Instruction, Other };

struct TXmlAttribute {
    QString Name;
    QString Value;
};

/// A handle to a node, cheap to copy, that keeps its document alive. Any thread may use a document, one at a time.
///
/// A handle may be null. Questions to a null handle give empty answers, so `root.Child("a").Child("b").Text()` needs
/// no tests; changing one raises `EXmlError`. Characters that XML cannot carry are stored as blanks.
class TXmlNode {
public:
    TXmlNode() = default;

    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXmlNode& other) const { return FNode == other.FNode; }

    TXmlNodeKind Kind() const;
    bool IsElement() const { return Kind() == TXmlNodeKind::Element; }
    bool IsText() const { return Kind() == TXmlNodeKind::Text; }
    bool IsCData() const { return Kind() == TXmlNodeKind::CData; }
    /// With its prefix; "#text", "#cdata-section", "#comment" or "#document" for nodes without a name.
    QString Name() const;
    /// The data of a text, CDATA section, comment or attribute; of an element, all the text inside it. Not trimmed.
    QString Text() const;
    /// The node's markup, with CR LF line ends.
    QString Xml() const;

    TXmlNode Parent() const;
    TXmlNode FirstChild() const;
    TXmlNode NextSibling() const;
    std::vector<TXmlNode> Children() const;
    /// The child elements: all of them, or those with exactly this name.
    std::vector<TXmlNode> Elements(QStringView name = {}) const;
    /// The first child element with exactly this name.
    TXmlNode Child(QStringView name) const;

    /// XPath 1.0 from this node. `namespaces` declares its prefixes: `xmlns:p="uri" xmlns:q="uri"`.
    /// Raises `EXmlError` for an expression that is malformed or gives no nodes but a value.
    std::vector<TXmlNode> SelectNodes(const QString& path, const QString& namespaces = {}) const;
    TXmlNode SelectSingleNode(const QString& path, const QString& namespaces = {}) const;

    bool HasAttribute(QStringView name) const { return FindAttribute(name).has_value(); }
    std::optional<QString> FindAttribute(QStringView name) const;
    QString Attribute(QStringView name, const QString& fallback = {}) const;
    /// Namespace declarations first, then the others, each in the order they were written.
    std::vector<TXmlAttribute> Attributes() const;
    /// Returns this node, so calls can be chained. Raises `EXmlError` for a name that XML does not allow.
    const TXmlNode& SetAttribute(const QString& name, const QString& value) const;
    void RemoveAttribute(QStringView name) const;

    /// Each appends a new last child and returns it. `AddElement` raises `EXmlError` for a name that XML does not
    /// allow.
    TXmlNode AddElement(const QString& name) const;
    TXmlNode AddText(const QString& text) const;
    TXmlNode AddCData(const QString& text) const;
    TXmlNode AddComment(const QString& text) const;
    /// Appends a deep copy of a node of any document.
    TXmlNode AddCopy(const TXmlNode& source) const;
    /// Puts a new text node in front of this node.
    TXmlNode InsertTextBefore(const QString& text) const;
    /// Replaces an element's children by one text (by nothing, for an empty text), or the data of another node.
    void SetText(const QString& text) const;
    /// Moves this node to the end of another node of the same document.
    void MoveTo(const TXmlNode& parent) const;
    /// Takes the node out of its parent. Handles to it stay usable.
    void Remove() const;

protected:
    TXmlNode(std::shared_ptr<TXmlTree> tree, _xmlNode* node);

    std::shared_ptr<TXmlTree> FTree;
    _xmlNode* FNode = nullptr;

private:
    TXmlNode Wrap(_xmlNode* node) const { return {FTree, node}; }
    _xmlNode* Container() const;
    TXmlNode Append(_xmlNode* child) const;
};

/// How a document is written as indented text.
struct TXmlLayout {
    QString Encoding = "UTF-16";
    bool ByteOrderMark = false;
};

/// A handle to a document. The XML declaration is no node: it is written when the document has an `Encoding`.
class TXmlDocument : public TXmlNode {
public:
    /// A null handle.
    TXmlDocument() = default;

    /// An empty document, with a declaration that names the encoding when one is given.
    static TXmlDocument New(const QString& encoding = {});

    /// These raise `EXmlParseError`. Text nodes of white space alone are dropped, line ends become LF, and nothing
    /// outside the document is ever read.
    static TXmlDocument FromText(const QString& text);
    static TXmlDocument FromBytes(const QByteArray& bytes);
    /// A file that cannot be read, or is too large to read (named as a `kind` file), is an `EXmlParseError` too.
    static TXmlDocument FromFile(const QString& fileName, const QString& kind = {});

    /// The document element, or a null handle.
    TXmlNode Root() const;
    QString Encoding() const;
    void SetEncoding(const QString& encoding) const;

    /// The bytes of a file: in the declared encoding, UTF-16 with a byte-order mark; UTF-8 without a declaration.
    QByteArray ToBytes() const;
    /// One element a line, indented with tabs, under a declaration that says `standalone="yes"`.
    QByteArray ToIndentedBytes(const TXmlLayout& layout) const;
    QString ToIndentedText() const;

private:
    friend class TXslTemplate;

    explicit TXmlDocument(_xmlDoc* document);
    _xmlDoc* Native() const;
};

/// Whether the text may name an element or an attribute.
bool IsXmlName(QStringView name);

/// Tab, LF, CR and the code units from 32 to 65533.
constexpr bool IsXmlCharacter(char16_t unit)
{
    return unit >= 32 ? unit <= 0xFFFD : unit == '\t' || unit == '\n' || unit == '\r';
}

} // namespace Quillax
