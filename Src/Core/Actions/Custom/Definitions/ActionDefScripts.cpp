// The scripts that an action definition has by its base type.

#include "Core/Actions/Custom/Definitions/ActionDef.h"

#include "Core/ActionBase/DefaultActionScripts.h"
#include "Core/Scripting/Engines/ScriptEngine.h"

namespace Quillax {

using enum TJQScriptType;
using enum TJQUserActionBaseType;

namespace {

struct TKnownScript {
    TSet<TJQUserActionBaseType> BaseTypes;
    const char* Name;
    TJQScriptType Type;
    const char* Signature;
};

constexpr TSet<TJQUserActionBaseType> Program{ExecuteProgramAction};
constexpr TSet<TJQUserActionBaseType> Iterator{IteratorAction};
constexpr TSet<TJQUserActionBaseType> Any{StandardAction, ExecuteProgramAction, IteratorAction, DecisionAction};

/// In the order in which a definition lists them. Files never hold parameters.
constexpr TKnownScript KnownScripts[] = {
    {{StandardAction, DecisionAction}, "OnExecute", stFunction, "Context"},
    {Any, "OnValidate", stFunction, "Context"},
    {Program, "GetExecutablePath", stFunction, "Context"},
    {Program, "GetStartDir", stFunction, "Context"},
    {Program, "GetEnvironmentBlock", stFunction, "Context, EnvironmentBlock"},
    {Program, "GetCommandLine", stFunction, "Context, CommandLine"},
    {Program, "BeforeExecute", stFunction,
     "Context, CommandLine, var RedirectStdOut, var RedirectStdErr, var LiveCapture, var HideWindow, "
     "var WaitForCompletion"},
    {Program, "OnInterpretResult", stFunction, "Context, iRes"},
    {Program, "OnSuccess", stFunction, "Context, iRes"},
    {Program, "OnFailure", stFunction, "Context, iRes"},
    {Program, "OnStdOut", stProcedure, "Context, Data"},
    {Program, "OnStdErr", stProcedure, "Context, Data"},
    {Iterator, "OnInitialiseIterator", stFunction, "Context, IteratorList"},
    {Iterator, "OnGetCurrentValue", stFunction, "Context, IteratorList, CurrentIteration"},
    {Iterator, "IsVariableCompulsory", stFunction, "Context"},
    {Any, "OnLoaded", stProcedure, "Context"},
    {Any, "OnPropertiesChanged", stProcedure, "Context"},
    {Any, "OnRenameVariables", stProcedure, "Properties, List"},
};

} // namespace

void TJQUserActionDef::CreateDefaultScripts()
{
    Scripts.Clear();
    const TScriptEngineClass* engineClass = FindScriptLanguage(ScriptLanguage);
    const QString language = engineClass ? engineClass->EngineLanguage() : ScriptLanguage;
    for (const TKnownScript& known : KnownScripts) {
        if (IsCompiled() || !known.BaseTypes.Contains(FBaseType))
            continue;
        const auto script = Scripts.Append(Create<TJQUserScriptDef>(known.Name, known.Type, known.Signature));
        script->SetScript(JQDefaultActionScriptProvider().GetDefaultScript(language, EnumName(FBaseType), known.Name));
    }

    QString remark = engineClass ? engineClass->GetCommentToken() : u"#"_s;
    remark += "Any script in here is available to the other script events for this action";
    if (ScriptLanguage == u"PowerShell")
        remark += ", however not the UI events!";
    Scripts.Append(Create<TJQUserScriptDef>("CommonScript", stStandalone))->SetScript(remark);
}

void TJQUserActionDef::AdoptScript(const TRef<TJQUserScriptDef>& script)
{
    if (const auto own = Scripts.FindIf([&](const auto& each) { return each.Name == script->Name; }))
        return own->SetScript(script->GetScript());
    Scripts.Append(script);
    for (const TKnownScript& known : KnownScripts)
        if (known.BaseTypes.Contains(FBaseType) && SameText(script->Name, known.Name))
            script->GetParams().Declare(known.Signature);
}

TRef<TJQUserScriptDef> TJQUserActionDef::FindScript(const QString& name, bool copy) const
{
    const auto script = Scripts.Find(name);
    return script && copy ? script->Clone() : script;
}

QString TJQUserActionDef::GetCommonScriptText() const
{
    QString text;
    for (const auto& script : Scripts) {
        if (script->ScriptType != stStandalone)
            continue;
        // A closing comment must not swallow the next script's first line.
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += CRLF;
        text += script->GetScript();
    }
    return text;
}

} // namespace Quillax
