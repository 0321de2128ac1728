#include "Core/Actions/Custom/Definitions/Definition.h"

#include "Core/Utils/Xml.h"

namespace Quillax {

TXmlDocument TDefinition::GetAsXMLDocument() const
{
    const TXmlDocument document = GetEmptyXMLDoc();
    WriteToXML(document);
    return document;
}

QString TDefinition::GetAsXML() const
{
    // A proxy has no document, but it has a text.
    return TDefinition::GetAsXMLDocument().Xml();
}

} // namespace Quillax
