/*
 * Keeps the scripts of action packages, both user scripts and handlers of control events, and
 * checks their syntax. The engine class of a language turns a name and its parameters into a
 * header and footer, and validation puts the stored text between them for a compile check. A
 * passed check is remembered in one flag, which stands until a different text is set or the
 * definition is read from XML. Loading and saving use the shared XML forms, which escape the
 * script text.
 */
#include "Core/Actions/Custom/Definitions/ScriptDef.h"

#include "Core/Actions/Custom/Definitions/XmlForms.h"
#include "Core/Object/IoC.h"
#include "Core/Scripting/Engines/ScriptEngine.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using namespace PackageXml;
using enum TJQScriptType;

const TScriptEngineClass* FindScriptLanguage(const QString& language)
{
    // A missing provider gives the same null as a language without an engine, so callers need only
    // one test.
    const auto provider = TCoreIoC::TryResolve<IJQScriptEngineProvider>();
    return provider ? provider->GetEngineClass(language) : nullptr;
}

bool CheckDefinitionScriptSyntax(const QString& label, const QString& text, const QString& language,
                                 QStringList& messages)
{
    // An empty text passes before an engine is sought. A text from CheckEnclosedScript does not
    // end here, since it holds line breaks even when script, header and footer are empty.
    if (text.isEmpty())
        return true;
    // The optional lets the lease be made inside the try block and used after it. Only a failure
    // to get the engine becomes a message this way; an exception from the check itself goes to the
    // caller.
    std::optional<TScriptEngineLease> engine;
    try {
        engine.emplace(nullptr, language);
    } catch (const std::exception& error) {
        messages.append(MessageOf(error));
        return false;
    }

    int line = 0;
    int character = 0;
    QString message;
    const bool isValid = (*engine)->CheckScriptSyntax(text, line, character, message);
    if (!isValid)
        messages.append(Format("%s script error at line %d, char %d: %s", label, line, character, message));
    return isValid;
}

void TScriptTextDef::SetScript(const QString& text)
{
    // The comparison must come before the assignment. Setting the same text again keeps a passed
    // check, and a different text clears it.
    FScriptIsValid = FScriptIsValid && text == FScript;
    FScript = text;
}

void TScriptTextDef::CheckEnclosedScript(const QString& label, const QString& header, const QString& footer,
                                         const QString& language, QStringList& messages)
{
    if (!FScriptIsValid)
        FScriptIsValid =
            CheckDefinitionScriptSyntax(label, header + CRLF + FScript + CRLF + footer, language, messages);
}

TJQUserScriptDef::TJQUserScriptDef(const QString& name, TJQScriptType type, const QString& signature) : ScriptType(type)
{
    Name = name;
    FParams.Declare(signature);
}

TScriptParam& TJQUserScriptDef::AddParam(const QString& name, TJQEventParamType type)
{
    // A name that is already declared is reused, so that it does not appear twice in the header.
    // Every type other than ptInOut becomes ptConst.
    TScriptParam* existing = FParams.GetParamByName(name);
    TScriptParam& parameter = existing ? *existing : FParams.AddParam(name);
    parameter.ParamType = type == TJQEventParamType::ptInOut ? TScriptParamType::ptVar : TScriptParamType::ptConst;
    return parameter;
}

void TJQUserScriptDef::RemoveParamByName(const QString& name)
{
    const auto found = std::ranges::find_if(FParams, [&](const auto& each) { return SameText(each.Name, name); });
    if (found != FParams.end())
        FParams.DeleteParam(int(found - FParams.begin()));
}

TRef<TJQUserScriptDef> TJQUserScriptDef::Clone() const
{
    // The constructor gets no signature, because the whole parameter list is copied below, values
    // included. With the flag copied too, the clone needs no second check.
    const auto copy = Create<TJQUserScriptDef>(Name, ScriptType);
    copy->FScript = FScript;
    copy->FScriptIsValid = FScriptIsValid;
    copy->FParams = FParams;
    return copy;
}

QString TJQUserScriptDef::GetScriptHeader(const QString& language, const QString& methodPrefix) const
{
    const TScriptEngineClass* engineClass = FindScriptLanguage(language);
    if (!engineClass || ScriptType == stStandalone)
        return {};
    QStringList names;
    for (const TScriptParam& parameter : FParams)
        names.append(parameter.Name);
    // Only stFunction gets a function header; GetScriptFooter makes the same choice, and the two
    // must agree for the enclosed text to compile.
    return ScriptType == stFunction ? engineClass->GetActionDefScriptFunctionHeader(Name, methodPrefix, names)
                                    : engineClass->GetActionDefScriptProcHeader(Name, methodPrefix, names);
}

QString TJQUserScriptDef::GetScriptFooter(const QString& language) const
{
    const TScriptEngineClass* engineClass = FindScriptLanguage(language);
    if (!engineClass || ScriptType == stStandalone)
        return {};
    return ScriptType == stFunction ? engineClass->GetScriptFunctionFooter() : engineClass->GetScriptFooter();
}

void TJQUserScriptDef::WriteToXML(const TXmlNode& parent) const
{
    const TXmlNode element = parent.AddElement("script");
    // The type is stored as its number, so the order of the TJQScriptType values is part of the
    // file format. The parameters are not stored, and ReadFromXML leaves those of the object as
    // they are.
    element.SetAttribute("name", Name).SetAttribute("scripttype", IntToStr(int(ScriptType)));
    WriteText(element, "scriptcode", FScript);
}

void TJQUserScriptDef::ReadFromXML(const TXmlNode& element)
{
    if (!element)
        return;
    Name = element.Attribute(u"name");
    // Without the attribute, the type given to the constructor stays.
    if (const auto type = element.FindAttribute(u"scripttype"))
        ScriptType = TJQScriptType(StrToInt(*type));
    FScript = ReadText(element, u"scriptcode");
    FScriptIsValid = false;
}

void TJQUserScriptDef::Validate(QStringList& messages, const QString& language)
{
    CheckEnclosedScript(Name, GetScriptHeader(language), GetScriptFooter(language), language, messages);
}

QString TJQUserActionControlEventDef::GetScriptHeader(const QString& language, const QString& controlName) const
{
    const TScriptEngineClass* engineClass = FindScriptLanguage(language);
    return engineClass ? engineClass->GetActionDefScriptProcHeader(Name, controlName, Parameters.Lines()) : QString();
}

QString TJQUserActionControlEventDef::GetScriptFooter(const QString& language) const
{
    const TScriptEngineClass* engineClass = FindScriptLanguage(language);
    return engineClass ? engineClass->GetScriptFooter() : QString();
}

void TJQUserActionControlEventDef::WriteToXML(const TXmlNode& parent) const
{
    const TXmlNode element = parent.AddElement("controlevent");
    element.SetAttribute("name", Name).SetAttribute("controlname", ControlName);
    element.SetAttribute("parameters", Parameters.CommaText());
    WriteText(element, "scriptcode", FScript);
}

void TJQUserActionControlEventDef::ReadFromXML(const TXmlNode& element)
{
    if (!element)
        return;
    Name = element.Attribute(u"name");
    ControlName = element.Attribute(u"controlname");
    Parameters.SetCommaText(element.Attribute(u"parameters"));
    FScript = ReadText(element, u"scriptcode");
    FScriptIsValid = false;
}

void TJQUserActionControlEventDef::Validate(QStringList& messages, const QString& language)
{
    // A PowerShell handler counts as checked without a compile, so the call below leaves it alone.
    FScriptIsValid = FScriptIsValid || language == u"PowerShell";
    // The label joins control and event: for "Edit1" and "OnClick" a message starts with
    // "Edit1OnClick script error".
    CheckEnclosedScript(ControlName + Name, GetScriptHeader(language, ControlName), GetScriptFooter(language), language,
                        messages);
}

} // namespace Quillax
