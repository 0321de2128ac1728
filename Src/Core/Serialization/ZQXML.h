#pragma once

// The element format, in which versions 1 to 4 stored projects and in which exports are still written:
//
//     <ZQXML>
//       <Object Class="TJQProject" XMLID="{…}">
//         <Property MultiValue="0" name="Name" type="string">Release</Property>
//         <Object Class="TTarget" XMLID="{…}">…
//
// A secret names its algorithm in the attribute "Encrypted". Older files have no such mark, and hold plain text.

#include "Core/Serialization/XMLFiler.h"

namespace Quillax {

class TZQXMLWriter : public TXMLWriterBase {
public:
    TZQXMLWriter();
    /// `WriteObject` adds to the element.
    TZQXMLWriter(const TXmlDocument& document, const TXmlNode& parentElement);

private:
    bool IsWanted(const ISerializable& object, const TPropertyInfo& property) const override;
    TXmlNode AddObjectElement(ISerializable& object) override;
    void WriteProperty(const TPropertyInfo& property, const QString& text) override;
    void WriteCustomProperty(const QString& name, TCustomPropType type, const QString& text) override;
    /// Adds the element of a property, still empty. Only one for a string has `multiValue`.
    TXmlNode AddProperty(const QString& tag, const QString& name, const QString& typeName,
                         std::optional<bool> multiValue);
};

class TZQXMLReader : public TXMLReaderBase {
public:
    TZQXMLReader() = default;
    TZQXMLReader(const TXmlDocument& document, const TXmlNode& parentElement);

    /// Reads the document's first object, into `instance` when one is given and is of its class. `root` becomes the
    /// root object of what is read; without one, the object is the root of its children. Null when nothing was read.
    TRef<ISerializable> ReadRootObject(const TRef<ISerializable>& instance, const TRef<ISerializable>& root);
    /// The same for the object that follows the one read last.
    TRef<ISerializable> ReadObject(const TRef<ISerializable>& instance, const TRef<ISerializable>& root);

private:
    TRef<ISerializable> ReadCurrent(const TRef<ISerializable>& instance, const TRef<ISerializable>& root);
    static void ReadData(const TXmlNode& element, ISerializable& object, const TRef<ISerializable>& root, int depth);
    static void ReadProperty(const TXmlNode& element, ISerializable& object);

    TRef<ISerializable> FRoot;
};

/// A deep copy with the same IDs and exactly the same stored values, whose root object is `root`.
inline TRef<ISerializable> CopyZQXMLObject(ISerializable& source, const TRef<ISerializable>& root)
{
    return CloneObject(source, root);
}

using IZQXMLReader = TZQXMLReader;
using IZQXMLWriter = TZQXMLWriter;

} // namespace Quillax
