#pragma once

// The version-5 XML format: an element for each object and each property, named as in the text format.
//
//     <orvanta>
//       <project>
//         <name>Release</name>
//         <target>…

#include "Core/Serialization/XMLFiler.h"

namespace Quillax {

class TXMLWriter : public TXMLWriterBase {
public:
    TXMLWriter();
    /// `WriteObject` adds to the element.
    TXMLWriter(const TXmlDocument& document, const TXmlNode& parentElement);

    [[nodiscard]] bool WriteProject(IJQProject& project);

private:
    TXmlNode AddObjectElement(ISerializable& object) override;
    void WriteProperty(const TPropertyInfo& property, const QString& text) override;
    bool OmitsEmpty(TCustomPropType type) const override { return type == TCustomPropType::ptString; }
    void WriteCustomProperty(const QString& name, TCustomPropType type, const QString& text) override;
};

/// For a project file whose object is something else: says what it holds.
[[noreturn]] void RaiseNotAProject(const ISerializable& object);

class TXMLReader : public TXMLReaderBase {
public:
    TXMLReader() = default;
    TXMLReader(const TXmlDocument& document, const TXmlNode& parentElement);

    /// The document's object, or null when it has none. `root` is the project that it is to belong to; without one it
    /// has to be a project itself.
    TRef<ISerializable> Deserialize(const TRef<ISerializable>& root);

private:
    void ReadObject(const TXmlNode& element, ISerializable& object, int depth);
    void ReadMember(const TXmlNode& element, ISerializable& object, int depth);
    void ReadProperty(const TXmlNode& element, ISerializable& object, const TPropertyInfo& property) const;

    TRef<ISerializable> FRoot;
};

/// A deep copy with the same IDs, for the project `root`.
TRef<ISerializable> CopyXMLObject(ISerializable& source, const TRef<ISerializable>& root);

using IXMLReader = TXMLReader;
using IXMLWriter = TXMLWriter;

} // namespace Quillax
