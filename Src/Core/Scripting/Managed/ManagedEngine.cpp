#include "Core/Scripting/Managed/ManagedEngine.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ScriptInterruption.h"
#include "Core/Interfaces/UserScriptDef.h"
#include "Core/Scripting/Objects/TriggerFiles.h"
#include "Platform/Base/Finally.h"

namespace Quillax {
namespace {

const QString ResultName = u"Result"_s;

/// Any value but False, Empty and Null is true, even 0.
bool VarToBoolean(const TVariant& value)
{
    return value.Type() == VT_BOOL ? value.ToBool() : !value.IsEmptyOrNull();
}

/// So that a comment at its end does not swallow the line that follows.
QString EndingInLineBreak(const QString& text)
{
    return text.isEmpty() || text.endsWith(u'\n') ? text : text + CRLF;
}

void ReadBack(TScriptParams& params, const TScriptParamCollection& hosted)
{
    for (TScriptParam& param : params)
        if (param.ParamType == TScriptParamType::ptVar)
            param.Value = hosted.GetValue(param.Name);
}

} // namespace

TRef<TJQScriptEngine> TManagedEngineClass::CreateEngine() const
{
    return Create<TJQManagedScriptEngine>(*this);
}

TJQManagedScriptEngine::TJQManagedScriptEngine(const TManagedEngineClass& engineClass)
    : TJQScriptEngine(engineClass), FLanguage(engineClass), FEngine(engineClass.CreateScriptEngine())
{}

void TJQManagedScriptEngine::AddItem(const QString& /*name*/, const TVariant& /*object*/, bool /*global*/)
{
    throw Exception("AddITem not implemented on this script engine");
}

bool TJQManagedScriptEngine::CheckScriptSyntax(const QString& /*text*/, int& errorLine, int& /*errorChar*/,
                                               QString& errorMessage)
{
    errorLine = -1;
    errorMessage.clear();
    return true;
}

void TJQManagedScriptEngine::InterruptScript()
{
    if (FIsRunning)
        FTerminateEvent->Set();
}

TRef<TScriptParamCollection> TJQManagedScriptEngine::CreateHostedParameters(const TScriptParams& params) const
{
    const auto action = GetAction();
    const auto hosted = Create<TScriptParamCollection>();
    const auto variables = Create<TJQVariablesPSDispatch>(action ? action->GetVariableNameSpace() : nullptr);
    hosted->Add("OVVariables", variables);
    hosted->Add("JQVariables", variables);
    hosted->Add("JQTriggerFiles", Supports<IDispatch>(TriggerFiles()));
    for (const TScriptParam& param : params)
        hosted->Add(param.Name, param.Value);
    return hosted;
}

bool TJQManagedScriptEngine::InternalExecute(const QString& text, TScriptParamCollection& params)
{
    const auto host = std::exchange(FEngine, nullptr);
    if (!host)
        throw Exception("A " + GetLanguage() + " script engine runs only one script.");
    if (text.isEmpty())
        return true;

    const auto callback = Create<TScriptCallBackWrapper>(GetAction(), FTerminateEvent);
    const TScriptInterruption interruption(*FTerminateEvent);
    FIsRunning = true;
    const TFinally done([this] { FIsRunning = false; });
    const bool succeeded = host->Execute(text, TCoreScriptingService::Instance()->Data()->Constants, params, *callback);
    if (FTerminateEvent->IsSet())
        callback->WriteErrorLine("Script execution interrupted.");
    return succeeded && !callback->ErrorOccured();
}

bool TJQManagedScriptEngine::ExecuteScript(const QString& scriptName, TVariant& result,
                                           const QString& projectGlobalScript, QString& errorText)
{
    const auto action = GetAction();
    if (!action)
        throw Exception("No Action set in TJQManagedScriptEngine.ExecuteScript");
    const auto script = action->GetScriptByName(scriptName);
    if (!script)
        throw Exception("Script : " + scriptName + ": not found in action : " + action->InternalGetActionName());
    const bool succeeded = ExecuteScript(*script, result, projectGlobalScript, errorText);
    if (!errorText.isEmpty())
        LogError(errorText);
    return succeeded;
}

bool TJQManagedScriptEngine::ExecuteScript(TBuildScript& script, TVariant& result, const QString& globalScript,
                                           QString& errorText)
{
    errorText.clear();
    const auto hosted = CreateHostedParameters(script.GetParams());
    bool succeeded = false;
    try {
        succeeded =
            InternalExecute((IsBlank(globalScript) ? QString() : globalScript + CRLF) + script.GetScript(), *hosted);
    } catch (const std::exception& error) {
        errorText = MessageOf(error);
    }
    if (succeeded)
        ReadBack(script.GetParams(), *hosted);
    if (const TScriptParam* param = script.GetParams().GetParamByName(ResultName))
        result = VarToBoolean(param->Value);
    return succeeded;
}

bool TJQManagedScriptEngine::ExecuteScript(IJQUserScriptDef& script, TVariant& result, bool raiseErrors,
                                           const QString& actionCommonScript, const QString& packageCommonScript)
{
    try {
        const auto hosted = CreateHostedParameters(script.GetParams());
        hosted->Add(ResultName, true);
        const bool succeeded = InternalExecute(
            actionCommonScript + CRLF + EndingInLineBreak(packageCommonScript) + script.GetScript(), *hosted);
        if (succeeded)
            ReadBack(script.GetParams(), *hosted);
        result = hosted->GetValue(ResultName);
        return succeeded;
    } catch (const std::exception& error) {
        if (raiseErrors)
            throw;
        LogError(MessageOf(error));
        return false;
    }
}

bool TJQManagedScriptEngine::Evaluate(const QString& condition)
{
    const auto script = CreateScriptObject();
    script->SetScript(FLanguage.ResultAssignment() + TrimLeft(condition));
    script->GetParams().AddParam(ResultName, TScriptParamType::ptVar);
    script->GetParams().AddParam("Action");

    TVariant result;
    QString errorText;
    if (!ExecuteScript(*script, result, {}, errorText))
        throw Exception("Failed to evaluate script." + CRLF + errorText);
    return result.ToBool();
}

bool TJQManagedScriptEngine::EvaluateScript(const QString& /*name*/, const QString& expression,
                                            const QString& /*language*/)
{
    return Evaluate(expression);
}

} // namespace Quillax
