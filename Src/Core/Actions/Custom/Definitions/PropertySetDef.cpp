/*
 * Stores, reads and validates a kind of property set and hands its properties on as plain value
 * definitions. The constructor supplies an ID and a placeholder type name, which reading replaces
 * only where the file has its own.
 */
#include "Core/Actions/Custom/Definitions/PropertySetDef.h"

#include "Core/Actions/Custom/Definitions/XmlForms.h"
#include "Core/ProjectObjects/PropertySets/CustomPropertySet.h"
#include "Platform/Text/Guid.h"

namespace Quillax {

using namespace PackageXml;

void TJQUserPropertySetDef::NewID()
{
    ID = NewGuidText();
}

QString TJQUserPropertySetDef::GetSerializeName() const
{
    return TJQCustomPropertySetObject::SerializeNameFor(TypeName);
}

// Builds a new list at each call, in the order of Properties.
std::vector<TUserPropertyDefinition> TJQUserPropertySetDef::GetPropertyDefinitions() const
{
    std::vector<TUserPropertyDefinition> definitions;
    for (const auto& property : Properties)
        definitions.push_back(property->ValueDefinition());
    return definitions;
}

void TJQUserPropertySetDef::WriteToXML(const TXmlNode& parent) const
{
    const TXmlNode element = parent.AddElement("propertyset");
    element.SetAttribute("typename", Escaped(TypeName)).SetAttribute("id", ID);
    WriteText(element, "description", Description);
    WriteEach(element.AddElement("properties"), Properties);
}

void TJQUserPropertySetDef::ReadFromXML(const TXmlNode& element)
{
    TypeName = EscapedAttribute(element, u"typename", TypeName);
    // Without a stored id the one made by the constructor remains, so such a set gets a different
    // ID each time it is loaded.
    ID = element.Attribute(u"id", ID);
    Description = ReadText(element, u"description");
    ReadEach<TJQUserActionPropertyDef>(element, "properties/property", Properties);
}

void TJQUserPropertySetDef::Validate(QStringList& messages) const
{
    // The placeholder name is not blank, so a set that was never renamed passes this test.
    if (IsBlank(TypeName))
        messages.append("PropertySet type name is blank");
    if (ID.isEmpty())
        messages.append("PropertySet ID is blank");
    ValidateProperties(messages);
}

} // namespace Quillax
