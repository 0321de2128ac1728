#pragma once

// The forms in which package files hold values. An escaped text is escaped once here and, in an attribute, once more by
// the XML writer; files depend on that.

#include "Core/Actions/Custom/Definitions/Definition.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Xml/Xml.h"

namespace Quillax::PackageXml {

QString Escaped(const QString& text);
QString EscapedAttribute(const TXmlNode& element, QStringView name, const QString& fallback = {});
bool BoolAttribute(const TXmlNode& element, QStringView name, bool fallback = false);
/// An attribute that is "true" or left out.
void WriteFlag(const TXmlNode& element, const QString& name, bool isSet);
void WriteIfNotEmpty(const TXmlNode& element, const QString& name, const QString& value);

/// A child element that holds one CDATA section. An empty text writes none, and anything else reads as empty.
void WriteRawText(const TXmlNode& parent, const QString& name, const QString& text);
QString ReadRawText(const TXmlNode& parent, QStringView name);
/// The same with an escaped text.
void WriteText(const TXmlNode& parent, const QString& name, const QString& text);
QString ReadText(const TXmlNode& parent, QStringView name);

template <class TList>
void WriteEach(const TXmlNode& parent, const TList& definitions)
{
    for (const auto& definition : definitions)
        definition->WriteToXML(parent);
}

template <class T, class... TArguments>
TRef<T> Read(const TXmlNode& element, const TArguments&... arguments)
{
    const auto definition = Create<T>(arguments...);
    definition->ReadFromXML(element);
    return definition;
}

/// Appends a `T` for each element that the XPath selects.
template <class T, class TList>
void ReadEach(const TXmlNode& parent, const QString& path, TList& definitions)
{
    for (const TXmlNode& element : parent.SelectNodes(path))
        definitions.Append(Read<T>(element));
}

} // namespace Quillax::PackageXml
