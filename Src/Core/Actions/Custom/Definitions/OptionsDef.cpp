#include "Core/Actions/Custom/Definitions/OptionsDef.h"

#include "Core/Actions/Custom/Definitions/XmlForms.h"
#include "Platform/Text/Guid.h"

namespace Quillax {

using namespace PackageXml;
using enum TJQOptionsSaveLocation;

void TJQUserOptionsDef::NewOptionGUID()
{
    OptionGUID = NewGuidText();
}

TRef<IJQUserPropPageWithScriptDef> TJQUserOptionsDef::AddOptionPage(const QString& name)
{
    return OptionPages.Add(Create<TJQUserActionPropertyPageWithScriptDef>(), name);
}

void TJQUserOptionsDef::WriteToXML(const TXmlNode& parent) const
{
    const TXmlNode element = parent.AddElement("options");
    element.SetAttribute("title", OptionTitle)
        .SetAttribute("guid", OptionGUID)
        .SetAttribute("category", Category)
        .SetAttribute("optionkeyname", OptionsKeyName)
        .SetAttribute("framehelptopic", IntToStr(OptionsFrameHelpTopic))
        .SetAttribute("optionslocation", OptionsLocation == olUser ? "USER" : "MACHINE")
        .SetAttribute("searchkeywords", Escaped(SearchKeyWords));
    WriteRawText(element, "bitmap", IconString);
    if (!Properties.IsEmpty())
        WriteEach(element.AddElement("properties"), Properties);
    if (!OptionPages.IsEmpty())
        WriteEach(element.AddElement("optionpages"), OptionPages);
}

void TJQUserOptionsDef::ReadFromXML(const TXmlNode& element)
{
    if (!element)
        return;
    OptionTitle = element.Attribute(u"title", OptionTitle);
    OptionGUID = element.Attribute(u"guid", OptionGUID);
    Category = element.Attribute(u"category");
    OptionsKeyName = element.Attribute(u"optionkeyname");
    OptionsFrameHelpTopic = StrToInt(element.Attribute(u"framehelptopic", "0"));
    OptionsLocation = element.Attribute(u"optionslocation") == u"USER" ? olUser : olMachine;
    SearchKeyWords = EscapedAttribute(element, u"searchkeywords");
    IconString = ReadRawText(element, u"bitmap");
    ReadEach<TJQUserActionPropertyDef>(element, "properties/property", Properties);
    ReadEach<TJQUserActionPropertyPageWithScriptDef>(element, "optionpages/propertypage", OptionPages);
}

void TJQUserOptionsDef::Validate(QStringList& messages)
{
    OptionPages.ValidateEach(messages, "option page", [&](auto& page) { page.Validate(messages); });
    ValidateProperties(messages, "option property");
    if (OptionPages.IsEmpty())
        return;
    if (IsBlank(OptionTitle))
        messages.append("Options title is blank");
    if (IsBlank(Category))
        messages.append("Options category is blank");
    if (IsBlank(OptionsKeyName))
        messages.append("Options Key Name is blank");
}

} // namespace Quillax
