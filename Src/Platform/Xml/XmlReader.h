#pragma once

#include "Platform/Xml/Xml.h"

namespace Quillax {

/// What `ReadXmlFile` tells, in the file's order.
class TXmlEvents {
public:
    virtual ~TXmlEvents() = default;
    /// The attributes in their order, namespace declarations first. An empty element gives its start and its end.
    virtual void Start(const QString& element, const std::vector<TXmlAttribute>& attributes) = 0;
    virtual void End(const QString& element) = 0;
    /// Of a text or CDATA node, whole, as a tree holds it. Blank text between elements is left out, as a tree leaves
    /// it out, unless its element keeps its space; comments and processing instructions are passed over.
    virtual void Text(const QString& text) = 0;
    /// A handler that answers true is told a long text in parts, one after the other, each a call of `Text`, so that
    /// no text is held whole. A part never ends inside a character.
    virtual bool TakesTextInParts() const { return false; }
};

/// Reads an XML file an element at a time, for a file too large to hold as a tree, in time that grows with the file
/// however long its texts. It reads nothing outside the file and takes no document type: a document type, an entity
/// reference, elements nested deeper than a tree may be, or any fault of the file raises `EXmlError`. What `events`
/// raises ends the reading and is passed on.
void ReadXmlFile(const QString& fileName, TXmlEvents& events);

} // namespace Quillax
