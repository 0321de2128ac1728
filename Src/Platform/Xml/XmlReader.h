#pragma once

#include "Platform/Xml/Xml.h"

#include <memory>

struct _xmlTextReader;

namespace Quillax {

/// Reads an XML file a node at a time, for a file too large to hold as a tree. It reads nothing outside the file and
/// takes no document type: a document type, an entity reference, elements nested deeper than a tree may be, or any
/// fault of the file raises `EXmlError`.
class TXmlReader {
public:
    enum class TNode { ElementStart, ElementEnd, Text, End };

    explicit TXmlReader(const QString& fileName);
    ~TXmlReader();
    TXmlReader(const TXmlReader&) = delete;
    TXmlReader& operator=(const TXmlReader&) = delete;

    /// Passes over comments, processing instructions and blank text between elements, as a tree leaves it out. An
    /// empty element gives its start and its end.
    TNode Next();
    /// Of the element just started or ended.
    QString Name() const;
    /// Of the element just started, in their order.
    std::vector<TXmlAttribute> Attributes() const;
    /// Of a text or CDATA section, as a parser gives it.
    QString Text() const;

private:
    [[noreturn]] void Fail() const;

    std::unique_ptr<_xmlTextReader, void (*)(_xmlTextReader*)> FReader;
    bool FEndsEmptyElement = false;
    bool FIsCData = false;
};

} // namespace Quillax
