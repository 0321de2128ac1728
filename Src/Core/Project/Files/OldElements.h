#pragma once

// For building element-format documents by hand, as the conversions of old projects do.

#include "Platform/Xml/Xml.h"

namespace Quillax {

inline TXmlNode AddObjectElement(const TXmlNode& parent, const QString& className)
{
    return parent.AddElement("Object").SetAttribute("Class", className);
}

/// An empty property element. `multiValue` is "0" or "1" for a string, and empty for other types.
inline TXmlNode AddPropertyElement(const TXmlNode& object, const QString& name, const QString& type,
                                   const QString& multiValue = {})
{
    const TXmlNode property = object.AddElement("Property");
    if (!multiValue.isEmpty())
        property.SetAttribute("MultiValue", multiValue);
    return property.SetAttribute("name", name).SetAttribute("type", type);
}

} // namespace Quillax
