#include "Core/Actions/Custom/Definitions/ActionDef.h"

#include "Core/Actions/Custom/Definitions/PackageDef.h"
#include "Core/Actions/Custom/Definitions/XmlForms.h"
#include "Platform/Text/Guid.h"

namespace Quillax {

using namespace PackageXml;
using enum TJQUserActionImplType;

namespace {

QString DisplayedDefault(const IJQUserActionPropertyDef& property)
{
    if (!property.DefaultValue.isEmpty())
        return property.DefaultValue;
    using enum TJQUserActionPropertyType;
    switch (property.PropertyType) {
    case ptInteger:
        return "0";
    case ptBoolean:
        return "False";
    case ptDateTime:
        return DateTimeToStr(TDateTime());
    case ptDouble:
        return "0.0";
    default:
        return {};
    }
}

} // namespace

bool TJQUserActionDef::IsCompiled() const
{
    return FActionImplType == atComObject || FActionImplType == atDotNet;
}

void TJQUserActionDef::SetActionImplType(TJQUserActionImplType kind)
{
    if (std::exchange(FActionImplType, kind) != kind && IsCompiled())
        Scripts.Clear();
}

void TJQUserActionDef::SetBaseType(TJQUserActionBaseType base)
{
    if (std::exchange(FBaseType, base) != base || Scripts.IsEmpty())
        CreateDefaultScripts();
}

QString TJQUserActionDef::GetUIScriptLanguage() const
{
    const bool isOneLanguage = FActionImplType == atScript || (IsCompiled() && FUIScriptLanguage.isEmpty());
    return isOneLanguage ? ScriptLanguage : FUIScriptLanguage;
}

void TJQUserActionDef::SetUIScriptLanguage(const QString& language)
{
    (FActionImplType == atScript ? ScriptLanguage : FUIScriptLanguage) = language;
}

void TJQUserActionDef::NewActionID()
{
    ActionID = NewGuidText();
}

QString TJQUserActionDef::GetDisplayDescription() const
{
    if (DescriptionFormat.isEmpty())
        return ActionName;
    QString text = ReplaceText(DescriptionFormat, ActionNameTag, ActionName);
    for (const auto& property : Properties)
        text = ReplaceText(text, QString(u'{' + property->Name + u'}'), DisplayedDefault(*property));
    return text.replace(CRLF, u" "_s);
}

TRef<IJQUserActionEventDef> TJQUserActionDef::AddEvent(const QString& name)
{
    return Events.Add(Create<TJQUserActionEventDef>(), name);
}

TRef<IJQUserActionEventDef> TJQUserActionDef::InsertEvent(const TRef<IJQUserActionEventDef>& before,
                                                          const QString& name)
{
    return Events.Insert(before, Create<TJQUserActionEventDef>(), name, "Event");
}

TRef<IJQUserActionPropertyPageDef> TJQUserActionDef::AddPropertyPage(const QString& name)
{
    return PropertyPages.Add(Create<TJQUserActionPropertyPageDef>(), name);
}

TRef<IJQUserPropPageWithScriptDef> TJQUserActionDef::AddSharedPageProxy(const QString& name)
{
    return PropertyPages.Add(Create<TJQUserActionPropertyPageProxyDef>(), name);
}

void TJQUserActionDef::ResolveSharedPages(const TJQUserActionPackageDef& package)
{
    for (int index = 0; index < PropertyPages.Count(); ++index) {
        const auto page = PropertyPages.At(index);
        if (const auto shared = page->IsSharedPageProxy() ? package.SharedPages.Find(page->Name) : nullptr)
            PropertyPages.Replace(index, shared);
    }
}

// ----- The element

void TJQUserActionDef::WriteAttributes(const TXmlNode& element) const
{
    element.SetAttribute("name", Escaped(ActionName))
        .SetAttribute("category", Escaped(Category))
        .SetAttribute("id", ActionID)
        .SetAttribute("serialize-as", SerializeAs)
        .SetAttribute("progid", ProgID)
        .SetAttribute("typeenabled", Enabled ? "-1" : "0")
        .SetAttribute("searchkeywords", Escaped(SearchKeyWords));
    if (CodePage != DefaultCodePage)
        element.SetAttribute("codepage", IntToStr(CodePage));
    WriteIfNotEmpty(element, "propertypagefactory", PropertyPageFactory);
    WriteIfNotEmpty(element, "assembly", Assembly);
    element.SetAttribute("descriptionformat", DescriptionFormat)
        .SetAttribute("type", JQUserActionTypeToString[int(FActionImplType)])
        .SetAttribute("base", JQUserActionBaseTypeToString[int(FBaseType)])
        .SetAttribute("version", IntToStr(ActionVersion))
        .SetAttribute("author", Escaped(Author))
        .SetAttribute("copyright", Escaped(Copyright))
        .SetAttribute("autoincver", BoolToStr(AutoIncVer))
        .SetAttribute("language", IsCompiled() ? GetUIScriptLanguage() : ScriptLanguage)
        .SetAttribute("uilanguage", FUIScriptLanguage)
        .SetAttribute("quickhelpfilename", Escaped(QuickHelpFilename))
        .SetAttribute("helptopicid", IntToStr(HelpTopicID));
}

void TJQUserActionDef::ReadAttributes(const TXmlNode& element)
{
    ActionName = EscapedAttribute(element, u"name");
    Category = EscapedAttribute(element, u"category", "Custom");
    ActionID = element.Attribute(u"id");
    SerializeAs = element.Attribute(u"serialize-as");
    ProgID = element.Attribute(u"progid");
    Enabled = BoolAttribute(element, u"typeenabled", true);
    SearchKeyWords = EscapedAttribute(element, u"searchkeywords");
    CodePage = StrToIntDef(EscapedAttribute(element, u"codepage"), DefaultCodePage);
    PropertyPageFactory = element.Attribute(u"propertypagefactory");
    Assembly = element.Attribute(u"assembly");
    DescriptionFormat = element.Attribute(u"descriptionformat", ActionNameTag);
    if (const auto base = element.FindAttribute(u"base"))
        FBaseType = JQUserActionStringToBaseType(*base);
    if (const auto kind = element.FindAttribute(u"type"))
        FActionImplType = JQUserActionStringToType(*kind);
    ActionVersion = StrToIntDef(element.Attribute(u"version"), 0);
    Author = EscapedAttribute(element, u"author");
    Copyright = EscapedAttribute(element, u"copyright");
    AutoIncVer = BoolAttribute(element, u"autoincver");
    ScriptLanguage = element.Attribute(u"language", "JavaScript");
    FUIScriptLanguage = element.Attribute(u"uilanguage");
    QuickHelpFilename = EscapedAttribute(element, u"quickhelpfilename");
    HelpTopicID = StrToIntDef(element.Attribute(u"helptopicid"), 0);
}

void TJQUserActionDef::WriteToXML(const TXmlNode& parent) const
{
    const TXmlNode element = parent.AddElement("action");
    WriteAttributes(element);
    WriteText(element, "description", ActionDescription);
    WriteRawText(element, "bitmap", IconString);
    WriteEach(element.AddElement("properties"), Properties);
    WriteEach(element.AddElement("events"), Events);
    WriteEach(element.AddElement("propertypages"), PropertyPages);
    if (!Scripts.IsEmpty())
        WriteEach(element.AddElement("scripts"), Scripts);
}

void TJQUserActionDef::ReadFromXML(const TXmlNode& element)
{
    ReadAttributes(element);
    ActionDescription = ReadText(element, u"description");
    IconString = ReadRawText(element, u"bitmap");
    ReadEach<TJQUserActionPropertyDef>(element, "properties/property", Properties);
    ReadEach<TJQUserActionEventDef>(element, "events/event", Events);
    for (const TXmlNode& page : element.SelectNodes("propertypages/propertypage")) {
        if (page.HasAttribute(u"sharedpageproxy"))
            PropertyPages.Append(Read<TJQUserActionPropertyPageProxyDef>(page));
        else
            PropertyPages.Append(Read<TJQUserActionPropertyPageDef>(page));
    }

    CreateDefaultScripts();
    for (const TXmlNode& script : element.SelectNodes("scripts/script"))
        AdoptScript(Read<TJQUserScriptDef>(script));
}

// ----- Validation

void TJQUserActionDef::Validate(QStringList& messages)
{
    if (IsBlank(ActionName))
        messages.append("Action name is blank");
    if (ActionID.isEmpty())
        messages.append("Action ID is blank");
    ValidateProperties(messages);
    Events.ValidateEach(messages, "event", [&](auto& event) { event.Validate(messages); });
    if (FActionImplType == atDotNet && !PropertyPageFactory.isEmpty() && !PropertyPages.IsEmpty())
        messages.append(
            "Property pages cannot be loaded from both a Property Page Factory Class and also from Tessivo.");
    ValidateDescriptionFormat(messages);
    PropertyPages.ValidateEach(messages, "property page",
                               [&](auto& page) { page.Validate(messages, GetUIScriptLanguage()); });
    for (const auto& script : Scripts)
        script->Validate(messages, ScriptLanguage);
}

void TJQUserActionDef::ValidateDescriptionFormat(QStringList& messages) const
{
    for (QStringView rest = DescriptionFormat; rest.size() > 1 && rest.contains(u'{');) {
        rest = rest.sliced(rest.indexOf(u'{') + 1);
        if (rest.startsWith(u'?'))
            continue;
        const qsizetype end = rest.indexOf(u'}');
        if (end < 0)
            return messages.append("Unterminated property name in Format string : " + rest.toString());
        const QString name = rest.first(end).toString();
        if (!SameText(name, u"Action Name") && !Properties.Find(name))
            messages.append("Property not found from format string : " + name);
        rest = rest.sliced(end + 1);
    }
}

} // namespace Quillax
