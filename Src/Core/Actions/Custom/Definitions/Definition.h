#pragma once

#include "Core/Actions/Custom/Definitions/NamedList.h"
#include "Core/Actions/Custom/Definitions/Types.h"

namespace Quillax {

class TXmlDocument;
class TXmlNode;

/// A part of an action package that is one element of its file. Definitions hold no lock: one thread builds, validates
/// or saves one, and a loaded one is only read.
class TDefinition : public TObject {
public:
    /// Appends the element to `parent`, which may be an empty document.
    virtual void WriteToXML(const TXmlNode& parent) const = 0;
    /// Lists are added to, so a definition is read once.
    virtual void ReadFromXML(const TXmlNode& element) = 0;

    /// A document of the element alone, and its text.
    virtual TXmlDocument GetAsXMLDocument() const;
    QString GetAsXML() const;
};

} // namespace Quillax
