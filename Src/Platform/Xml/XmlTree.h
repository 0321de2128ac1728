#pragma once

// What the files of this folder share. Nothing outside it includes this.

#include "Platform/Xml/Xml.h"

#include <unordered_set>

struct _xmlDict;

namespace Quillax {

/// Owns a document, and the nodes that were taken out of it, for as long as a handle to any of them lives.
class TXmlTree {
public:
    explicit TXmlTree(_xmlDoc* document) : Document(document) {}
    TXmlTree(const TXmlTree&) = delete;
    TXmlTree& operator=(const TXmlTree&) = delete;
    ~TXmlTree();

    void Detach(_xmlNode* node);

    _xmlDoc* const Document;
    QString Encoding;

private:
    std::unordered_set<_xmlNode*> FDetached;
};

namespace XmlDetail {

/// Far beyond any real document, and well within the stack of everything that walks one.
constexpr int MaxDepth = 2000;

/// Prepares the library, once.
void Initialise();

/// Parses without touching anything outside the bytes. `encoding` overrides the declared one. Raises `EXmlParseError`.
_xmlDoc* Parse(const QByteArray& bytes, const char* url, const char* encoding, _xmlDict* dictionary = nullptr);
/// The same for a file, whose relative references then resolve beside it. `kind` names what the file should be where it
/// is too large to read (`ReadAllBytes`).
_xmlDoc* ParseFile(const QString& fileName, _xmlDict* dictionary = nullptr, const QString& kind = {});

/// With its prefix.
QString NameOf(const _xmlNode* node);
std::vector<TXmlAttribute> AttributesOf(const _xmlNode* element);
QString ContentOf(const _xmlNode* node);

/// UTF-8, with a blank for each character that XML cannot carry.
QByteArray ToXmlBytes(QStringView text);

inline QString FromXml(const unsigned char* text)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

/// Never null.
inline const unsigned char* Chars(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

} // namespace XmlDetail

} // namespace Quillax
