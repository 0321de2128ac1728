/*
 * Converts values between memory and the attributes and CDATA sections of package files. The text
 * forms add one escaping to the raw forms when writing and remove it when reading, so a value must
 * be read with the partner of the function that wrote it.
 */
#include "Core/Actions/Custom/Definitions/XmlForms.h"

#include "Core/Utils/Xml.h"

namespace Quillax::PackageXml {

QString Escaped(const QString& text)
{
    return EscapeForXML(text, true);
}

QString EscapedAttribute(const TXmlNode& element, QStringView name, const QString& fallback)
{
    // The fallback is for a missing attribute only; one that is present but empty does not take
    // it.
    const auto value = element.FindAttribute(name);
    return value ? UnEscapeForXML(*value) : fallback;
}

bool BoolAttribute(const TXmlNode& element, QStringView name, bool fallback)
{
    return StrToBoolDef(element.Attribute(name), fallback);
}

void WriteFlag(const TXmlNode& element, const QString& name, bool isSet)
{
    if (isSet)
        element.SetAttribute(name, "true");
}

void WriteIfNotEmpty(const TXmlNode& element, const QString& name, const QString& value)
{
    if (!value.isEmpty())
        element.SetAttribute(name, value);
}

void WriteRawText(const TXmlNode& parent, const QString& name, const QString& text)
{
    if (!text.isEmpty())
        parent.AddElement(name).AddCData(text);
}

QString ReadRawText(const TXmlNode& parent, QStringView name)
{
    // Only the first child node is looked at, and plain text there reads as empty.
    const TXmlNode content = parent.Child(name).FirstChild();
    return content.IsCData() ? content.Text() : QString();
}

void WriteText(const TXmlNode& parent, const QString& name, const QString& text)
{
    WriteRawText(parent, name, Escaped(text));
}

QString ReadText(const TXmlNode& parent, QStringView name)
{
    return UnEscapeForXML(ReadRawText(parent, name));
}

} // namespace Quillax::PackageXml
