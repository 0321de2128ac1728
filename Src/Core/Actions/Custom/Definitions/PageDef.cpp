/*
 * Builds, stores and validates property pages, each made of a layout kept as XML text, three
 * scripts and a list of control events. The base class does the shared work and takes the script
 * language from its caller, while the derived page adds a language of its own and puts it in place
 * of the caller's. A proxy has no scripts and stores little but its name, so it replaces the base
 * methods that would use them.
 */
#include "Core/Actions/Custom/Definitions/PageDef.h"

#include "Core/Actions/Custom/Definitions/XmlForms.h"

namespace Quillax {

using namespace PackageXml;

// With a null signature the script references stay null, and the base versions of WriteToXML,
// ReadFromXML and Validate must not run on such a page. The script names given here are also the
// keys by which ReadFromXML finds the stored code.
TJQUserActionPropertyPageDef::TJQUserActionPropertyPageDef(const char* signature)
{
    if (!signature)
        return;
    ReadDataScript = Create<TJQUserScriptDef>("ReadData", TJQScriptType::stProcedure, signature);
    WriteDataScript = Create<TJQUserScriptDef>("WriteData", TJQScriptType::stProcedure, signature);
    ValidateScript = Create<TJQUserScriptDef>("Validate", TJQScriptType::stFunction, signature);
}

TRef<IJQUserActionControlEventDef> TJQUserActionPropertyPageDef::AddControlEvent(const QString& controlName,
                                                                                 const QString& eventName,
                                                                                 const QString& parameters)
{
    const auto event = ControlEvents.Append(Create<TJQUserActionControlEventDef>());
    event->ControlName = controlName;
    event->Name = eventName;
    event->Parameters.SetCommaText(parameters);
    return event;
}

// The lines are applied in order to names that may already have changed: "a=b" followed by "b=c"
// turns a into c.
void TJQUserActionPropertyPageDef::RenameControls(const TStringList& renames)
{
    for (int index = 0; index < renames.Count(); ++index)
        for (const auto& event : ControlEvents)
            if (event->ControlName == renames.Name(index))
                event->ControlName = renames.ValueFromIndex(index);
}

TXmlNode TJQUserActionPropertyPageDef::GetControlsNode(const TXmlDocument& document)
{
    return document.Root().Child(u"controls");
}

void TJQUserActionPropertyPageDef::WriteToXML(const TXmlNode& parent) const
{
    // Parsed before the page element is added, so a layout that fails to parse leaves no
    // half-written page under the parent.
    const TXmlDocument controls = TXmlDocument::FromText(ControlsXMLSource);
    const TXmlNode element = parent.AddElement("propertypage").SetAttribute("name", Escaped(Name));
    WriteExtraAttributes(element);
    element.AddCopy(controls.Root());
    if (!ControlEvents.IsEmpty())
        WriteEach(element.AddElement("controlevents"), ControlEvents);
    WriteEach(element.AddElement("scripts"), std::array{ReadDataScript, WriteDataScript, ValidateScript});
}

void TJQUserActionPropertyPageDef::ReadFromXML(const TXmlNode& element)
{
    Name = EscapedAttribute(element, u"name");
    // A page stored without a layout keeps the one it has, which for a new page is the empty
    // `controls` element.
    if (const TXmlNode controls = element.Child(u"controls"))
        ControlsXMLSource = controls.Xml();

    const QString eventsPath = "controlevents/controlevent";
    // Present events give way only to stored ones; an element without any leaves the list as it
    // is.
    if (element.SelectSingleNode(eventsPath))
        ControlEvents.Clear();
    ReadEach<TJQUserActionControlEventDef>(element, eventsPath, ControlEvents);

    for (const auto& script : {ReadDataScript, WriteDataScript, ValidateScript}) {
        // Matched by name, so the order of the scripts in the file does not matter.
        const TXmlNode stored = element.SelectSingleNode("scripts/script[@name = '" + script->Name + "']");
        script->SetScript(ReadText(stored, u"scriptcode"));
    }
}

void TJQUserActionPropertyPageDef::Validate(QStringList& messages, const QString& language)
{
    if (IsBlank(Name))
        messages.append("Property Page name is blank");
    for (const auto& script : {ReadDataScript, WriteDataScript, ValidateScript})
        script->Validate(messages, language);
    for (const auto& event : ControlEvents)
        event->Validate(messages, language);
}

void TJQUserActionPropertyPageWithScriptDef::WriteExtraAttributes(const TXmlNode& element) const
{
    element.SetAttribute("language", ScriptLanguage);
}

void TJQUserActionPropertyPageWithScriptDef::ReadFromXML(const TXmlNode& element)
{
    TJQUserActionPropertyPageDef::ReadFromXML(element);
    // The present language is the fallback, so a new page stored without the attribute stays with
    // JavaScript.
    ScriptLanguage = element.Attribute(u"language", ScriptLanguage);
}

void TJQUserActionPropertyPageWithScriptDef::Validate(QStringList& messages, const QString&)
{
    // Puts the page's own language in place of the caller's, and the base class then uses it for
    // the scripts and events alike.
    TJQUserActionPropertyPageDef::Validate(messages, ScriptLanguage);
}

TJQUserActionPropertyPageProxyDef::TJQUserActionPropertyPageProxyDef() : TJQUserActionPropertyPageWithScriptDef(nullptr)
{
    ScriptLanguage = "VBScript";
}

void TJQUserActionPropertyPageProxyDef::WriteToXML(const TXmlNode& parent) const
{
    // Only the name and the marker are written. Layout, events and scripts belong to the shared
    // page, and the name is what ties the two together.
    parent.AddElement("propertypage").SetAttribute("name", Escaped(Name)).SetAttribute("sharedpageproxy", "True");
}

void TJQUserActionPropertyPageProxyDef::ReadFromXML(const TXmlNode& element)
{
    // The marker is not looked at here, so the choice of this class has to be made before the
    // call.
    Name = EscapedAttribute(element, u"name");
}

TXmlDocument TJQUserActionPropertyPageProxyDef::GetAsXMLDocument() const
{
    return {};
}

} // namespace Quillax
