/*
 * Creates typed properties, converts them to and from XML and checks their names, and gives
 * definitions that own a property list their common ways to add, insert and validate. A property's
 * type governs its string subtype, and the subtype governs the file filter, so both writing and
 * reading settle them in that order.
 */
#include "Core/Actions/Custom/Definitions/PropertyDef.h"

#include "Core/Actions/Custom/Definitions/XmlForms.h"

namespace Quillax {

using namespace PackageXml;
using enum TJQStringPropertySubtype;

namespace {

// Shared by AddProperty and InsertProperty. The property has no name yet; the name goes to the
// list together with it.
TRef<IJQUserActionPropertyDef> NewProperty(TJQUserActionPropertyType type, bool required)
{
    const auto property = Create<TJQUserActionPropertyDef>();
    property->PropertyType = type;
    property->Required = required;
    return property;
}

} // namespace

void TJQUserActionPropertyDef::WriteToXML(const TXmlNode& parent) const
{
    // A subtype counts only for strings. An integer property that still holds stFilePath from
    // earlier is written with neither a subtype nor a file filter.
    const auto subtype = PropertyType == TJQUserActionPropertyType::ptString ? StringPropertySubtype : stDefault;
    const TXmlNode element = parent.AddElement("property");
    element.SetAttribute("name", Escaped(Name));
    // The enum value is the index into this table, so the two must keep the same order.
    element.SetAttribute("type", JQUserActionPropertyTypeToString[int(PropertyType)]);
    WriteFlag(element, "required", Required);
    WriteFlag(element, "encrypted", Encrypted);
    // The default is left out, and a missing attribute is read back as 0.
    if (subtype != stDefault)
        element.SetAttribute("stringsubtype", IntToStr(int(subtype)));
    WriteFlag(element, "ishidden", IsHidden);
    WriteFlag(element, "isdesigntimereadonly", IsReadOnly);

    if (subtype == stFilePath)
        WriteText(element, "filefilter", FileFilter);
    WriteText(element, "description", Description);
    WriteText(element, "defaultvalue", DefaultValue);
    WriteText(element, "category", Category);
    WriteText(element, "alias", Alias);
}

void TJQUserActionPropertyDef::ReadFromXML(const TXmlNode& element)
{
    Name = EscapedAttribute(element, u"name");
    // A property stored without a type is taken as a string.
    PropertyType = JQUserPropertyStringToType(element.Attribute(u"type", "string"));
    Required = BoolAttribute(element, u"required");
    Encrypted = BoolAttribute(element, u"encrypted");
    // Needs PropertyType to be read already. Text that is not a number gives 0, and for other
    // types the subtype keeps the value it had.
    if (PropertyType == TJQUserActionPropertyType::ptString)
        StringPropertySubtype = TJQStringPropertySubtype(StrToIntDef(element.Attribute(u"stringsubtype"), 0));
    IsHidden = BoolAttribute(element, u"ishidden");
    IsReadOnly = BoolAttribute(element, u"isdesigntimereadonly");

    // Depends on the subtype settled just above; a filter stored with another subtype is not read.
    if (StringPropertySubtype == stFilePath)
        FileFilter = ReadText(element, u"filefilter");
    Description = ReadText(element, u"description");
    DefaultValue = ReadText(element, u"defaultvalue");
    Category = ReadText(element, u"category");
    Alias = ReadText(element, u"alias");
}

// The two tests are independent: an empty name gives the first message only, "My Value" the second
// only. Other kinds of white space are not looked for.
void TJQUserActionPropertyDef::Validate(QStringList& messages) const
{
    if (Name.isEmpty())
        messages.append("Property name is blank");
    if (Name.contains(u' '))
        messages.append("Property names cannot contain spaces");
}

TRef<IJQUserActionPropertyDef> TDefinitionWithProperties::AddProperty(const QString& name,
                                                                      TJQUserActionPropertyType type, bool required)
{
    return Properties.Add(NewProperty(type, required), name);
}

TRef<IJQUserActionPropertyDef> TDefinitionWithProperties::InsertProperty(const TRef<IJQUserActionPropertyDef>& before,
                                                                         const QString& name,
                                                                         TJQUserActionPropertyType type, bool required)
{
    return Properties.Insert(before, NewProperty(type, required), name, "Property");
}

// `kind` is the word for the items that is handed to the list's own checks; each property then
// adds its own messages.
void TDefinitionWithProperties::ValidateProperties(QStringList& messages, const QString& kind) const
{
    Properties.ValidateEach(messages, kind, [&](auto& property) { property.Validate(messages); });
}

} // namespace Quillax
