// An action's script events.

#include "Core/ActionBase/Action.h"

#include "Core/Interfaces/ActionContext.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

namespace {

/// Null for an event that is no standard one.
const char* StandardSignature(const QString& name)
{
    if (name == ScriptEvents::Condition)
        return "";
    if (name == ScriptEvents::BeforeAction)
        return "Action, var SkipAction: Boolean";
    if (name == ScriptEvents::AfterAction)
        return "Action, var ActionResult: Boolean, var Continue: Boolean";
    if (name == ScriptEvents::OnStatusMessage)
        return "Action, StatusMessage";
    if (name == ScriptEvents::OnRetry)
        return "Action, CurrentRetry, var AllowRetry: Boolean";
    return nullptr;
}

/// The action whose events this thread is declaring, which may add to its list meanwhile.
thread_local const TJQAction* Declaring = nullptr;

/// Names ignore case.
auto FindByName(const std::vector<TRef<TBuildScript>>& scripts, const QString& name)
{
    return std::ranges::find_if(scripts, [&](const auto& script) { return SameText(script->Name, name); });
}

} // namespace

std::vector<TRef<TBuildScript>>& TJQAction::DeclaredScripts() const
{
    if (Declaring != this)
        std::call_once(FScriptsDeclared, [this] { const_cast<TJQAction*>(this)->DeclareScripts(); });
    return FScripts;
}

void TJQAction::DeclareScripts()
{
    const TFinally restore([outer = std::exchange(Declaring, this)] { Declaring = outer; });
    AddActionScripts();
    FHasDeclaredScripts = true;
}

TRef<TBuildScript> TJQAction::GetFilledScript(const QString& name) const
{
    if (!FHasDeclaredScripts)
        return nullptr;
    const auto found = FindByName(FScripts, name);
    return found == FScripts.end() || (*found)->IsBlank() ? nullptr : *found;
}

void TJQAction::AddActionScripts()
{
    using namespace ScriptEvents;
    AddStandardScript(Condition);
    if (!IsComment())
        for (const QString* name : {&BeforeAction, &AfterAction, &OnStatusMessage, &OnRetry})
            AddStandardScript(*name);
}

void TJQAction::AddStandardScript(const QString& name)
{
    const char* signature = StandardSignature(name);
    Assert(signature != nullptr, "Not a standard script event");
    AddScript(name, signature);
}

TBuildScript& TJQAction::AddScript(const QString& name, const char* signature)
{
    if (const auto existing = GetScriptByName(name))
        return *existing;
    TBuildScript& script = *DeclaredScripts().emplace_back(CreateScriptObject());
    script.Name = name;
    script.SetSignature(signature);
    return script;
}

void TJQAction::AddChildScript(const TRef<TBuildScript>& script)
{
    if (IsComment())
        return;
    const int index = GetIndexOfScript(script->Name);
    auto& scripts = DeclaredScripts();
    if (index < 0) {
        if (const char* signature = StandardSignature(script->Name))
            script->SetSignature(signature);
        scripts.push_back(script);
    } else if (scripts[index]->Name == script->Name) {
        script->SetSignature(scripts[index]->GetSignature());
        scripts[index] = script;
    } else
        return;
    if (!*script->GetSignature())
        InitialiseScriptParams(*script);
}

void TJQAction::ClearScripts()
{
    DeclaredScripts().clear();
    DeclareScripts();
}

void TJQAction::SetDefaultScriptLang(const QString& language)
{
    for (const auto& script : DeclaredScripts())
        script->ScriptLanguage = language;
}

TRef<TBuildScript> TJQAction::GetScript(int index) const
{
    return index >= 0 && index < GetScriptCount() ? FScripts[index] : nullptr;
}

int TJQAction::GetIndexOfScript(const QString& name) const
{
    const auto& scripts = DeclaredScripts();
    const auto found = FindByName(scripts, name);
    return found == scripts.end() ? -1 : int(found - scripts.begin());
}

bool TJQAction::HasScriptEvent(const QString& name) const
{
    return GetFilledScript(name) != nullptr;
}

bool TJQAction::ActionHasScript() const
{
    return FHasDeclaredScripts && std::ranges::any_of(FScripts, [](const auto& script) {
               return !script->IsBlank() && !SameText(script->Name, ScriptEvents::Condition);
           });
}

bool TJQAction::ExecuteScript(const QString& name, TVariant& result)
{
    IJQActionContext* const context = GetActionContext();
    return context && context->ExecuteScript(*this, name, result);
}

TScriptRun TJQAction::RunScriptEvent(const QString& name, std::initializer_list<TScriptArgument> arguments)
{
    return {GetFilledScript(name), *this, arguments, [&](TVariant& result) { return ExecuteScript(name, result); }};
}

TScriptRun TJQAction::RunRequiredScriptEvent(const QString& name, std::initializer_list<TScriptArgument> arguments)
{
    TScriptRun run;
    try {
        run = RunScriptEvent(name, arguments);
    } catch (const std::exception& error) {
        throw Exception("Could not execute " + name + " script : " + MessageOf(error));
    }
    if (run.Failed())
        throw Exception(name + " script failed to compile.");
    return run;
}

} // namespace Quillax
