#include "Core/Actions/Custom/Definitions/EventDef.h"

#include "Core/Actions/Custom/Definitions/XmlForms.h"

namespace Quillax {

using namespace PackageXml;

TRef<IJQUserActionScriptParamDef> TJQUserActionEventDef::AddParameter(const QString& name, TJQEventParamType type)
{
    return InsertParameter(nullptr, name, type);
}

TRef<IJQUserActionScriptParamDef>
TJQUserActionEventDef::InsertParameter(const TRef<IJQUserActionScriptParamDef>& before, const QString& name,
                                       TJQEventParamType type)
{
    const auto parameter = Parameters.Insert(before, Create<TJQUserActionScriptParamDef>(), name, "Parameter");
    parameter->ParamType = type;
    return parameter;
}

void TJQUserActionEventDef::WriteToXML(const TXmlNode& parent) const
{
    const TXmlNode element = parent.AddElement("event").SetAttribute("name", Escaped(Name));
    WriteText(element, "description", Description);
    for (const auto& parameter : Parameters)
        element.AddElement("parameter")
            .SetAttribute("name", Escaped(parameter->Name))
            .SetAttribute("type", JQEventParamTypeToString[int(parameter->ParamType)]);
}

void TJQUserActionEventDef::ReadFromXML(const TXmlNode& element)
{
    Name = EscapedAttribute(element, u"name");
    Description = ReadText(element, u"description");
    for (const TXmlNode& parameter : element.Elements(u"parameter"))
        if (parameter.HasAttribute(u"name") && parameter.HasAttribute(u"type"))
            AddParameter(EscapedAttribute(parameter, u"name"), JQUserEventStringToType(parameter.Attribute(u"type")));
}

void TJQUserActionEventDef::Validate(QStringList& messages) const
{
    if (Name.isEmpty())
        messages.append("Event name is blank");
    if (Name.contains(u' '))
        messages.append("Event names cannot contain spaces");
}

} // namespace Quillax
