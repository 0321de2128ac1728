/*
 * Runs an action's scripts and conditions in a script host and turns failures into log lines or
 * exceptions. A script's text is enclosed in a header and footer, its include lines are expanded,
 * common scripts are appended, and CallProcedure then loads the whole and calls the procedure by
 * name. What the host reports is kept in FError until the failure lines have been built from it,
 * so each evaluation or execution clears it before it starts the host. SetAction supplies the
 * objects and names that scripts see; Evaluate and the execution by script name raise without an
 * action.
 */
#include "Core/Scripting/Engines/ActiveScriptEngine.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/UserScriptDef.h"
#include "Core/Options/GeneralOptions.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Core/Scripting/Engines/ActiveScriptClasses.h"
#include "Core/Scripting/Engines/ScriptSource.h"
#include "Core/Scripting/Engines/UserVariables.h"
#include "Core/Scripting/Objects/TriggerFiles.h"
#include "Core/Scripting/Objects/VariablesObject.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"

namespace Quillax {
namespace {

QString ErrorString(const EScriptError& error)
{
    QStringList parts{error.Source, error.Message()};
    // Either part may be empty, and would otherwise leave a blank line in the message.
    parts.removeAll(QString());
    return parts.join(CRLF);
}

/// The script's last line break, if it has one, is the one before the footer.
QString Enclose(const QString& header, const QString& body, const QString& footer)
{
    return header + CRLF + body + (body.endsWith(u'\n') ? QString() : CRLF) + footer;
}

} // namespace

TJQActiveScriptEngine::TJQActiveScriptEngine(const TScriptEngineClass& engineClass)
    : TJQScriptEngine(engineClass), FVariablesDisp(Create<TJQVariablesScriptObject>()),
      FUserVariables(Create<TUserVarWrapper>())
{
    FScripter.SetUserVariables(FUserVariables);
    // The callback only stores the report. Whoever started the run looks at FError afterwards and
    // raises it; a later report replaces an earlier one.
    FScripter.OnError = [this](const EScriptError& error) { FError = error; };
}

void TJQActiveScriptEngine::EngineAllocated()
{
    const auto options = ScriptOptions();
    // Read at each hand-out, so a pooled engine picks up a changed option when it is next
    // allocated. Without options the variables are global.
    FGlobalVars = !options || options->AddVariablesToGlobalScope;
}

void TJQActiveScriptEngine::SetAction(const TRef<TJQAction>& action)
{
    TJQScriptEngine::SetAction(action);
    FVariablesDisp->SetAction(action);
    FUserVariables->SetAction(action);

    // The provider passes a null action on release. The items are then removed, so that a pooled
    // engine does not go on offering those of its last action.
    const auto publish = [&](const QString& name, const auto& makeItem) {
        if (action)
            FScripter.AddItem(name, makeItem(), false);
        else
            FScripter.RemoveItem(name);
    };
    // Four names for one and the same object.
    for (const QString& name : {u"JQVariables"_s, u"OVVariables"_s, u"JQVars"_s, u"OVVars"_s})
        publish(name, [&] { return FVariablesDisp; });
    publish(u"JQTriggerFiles"_s, [] { return Supports<IDispatch>(TriggerFiles()); });
    publish(u"WScript"_s, [&] { return CoreScriptingService()->GetDispatchWrapper(action).ToDispatch(); });
}

void TJQActiveScriptEngine::AddItem(const QString& name, const TVariant& object, bool global)
{
    FScripter.AddItem(name, ToScriptValue(object).ToDispatch(), global);
}

QString TJQActiveScriptEngine::GetScriptText(TBuildScript& script) const
{
    // The last argument asks for disguised by-reference parameters. In JavaScript a parameter
    // Total is then declared as Total_, which leaves the bare name Total to be looked up in
    // FUserVariables.
    const QString text = Enclose(EngineClass().GetScriptHeader(script.Name, script.GetParams(), true),
                                 script.GetScript(), EngineClass().GetScriptFooter());
    const auto options = IsJavaScript() ? nullptr : ScriptOptions();
    // VBScript accepts Option Explicit only ahead of all other statements, so it goes before the
    // header.
    return options && options->OptionExplicit ? u"Option Explicit"_s + CRLF + text : text;
}

QString TJQActiveScriptEngine::GetScriptText(IJQUserScriptDef& script) const
{
    const TScriptEngineClass& language = EngineClass();
    const QStringList names = ParameterNames(script.GetParams(), IsJavaScript());
    // JavaScript has no separate procedures, so there both script types become functions and the
    // type is not checked.
    if (IsJavaScript() || script.GetScriptType() == TJQScriptType::stFunction)
        return Enclose(language.GetActionDefScriptFunctionHeader(script.GetName(), {}, names), script.GetScript(),
                       language.GetScriptFunctionFooter());
    if (script.GetScriptType() != TJQScriptType::stProcedure)
        throw Exception("Wrong scripttype");
    return Enclose(language.GetActionDefScriptProcHeader(script.GetName(), {}, names), script.GetScript(),
                   language.GetScriptFooter());
}

/// Expands the variable references of include lines.
QString TJQActiveScriptEngine::ProcessUseUnitLines(const QString& text) const
{
    const auto action = GetAction();
    if (!action || !ContainsText(text, u"USEUNIT"))
        return text;
    const QString comment = EngineClass().GetCommentToken();
    QStringList lines = SplitLines(text);
    for (QString& line : lines) {
        if (!TrimView(line).startsWith(comment) || !ContainsText(line, u"USEUNIT"))
            continue;
        // What followed a line break in a value would be run as script.
        line = SplitLines(action->ExpandExpression(line)).join(u' ');
    }
    return lines.join(CRLF);
}

// The common frame of evaluations and procedure calls, which differ only in their body. An
// exception from the body passes through to the caller.
void TJQActiveScriptEngine::RunAfresh(const QString& language, const QString& text, const std::function<void()>& body)
{
    // Variables become bare names only if the option asks for it and the holder of the engine has
    // not disabled them.
    FUserVariables->ShowVariables(FGlobalVars && !GetDisableVariables());
    FScripter.Language = language;
    FScripter.SetScriptText(text);
    // Closing runs what is left of the script, such as its Class_Terminate.
    FScripter.AsOneRun([&] {
        // The guard closes the host even if the body raises. It sits inside AsOneRun, so that the
        // code run by closing still belongs to this run.
        const TFinally close([this] { FScripter.SetActive(false); });
        body();
    });
}

bool TJQActiveScriptEngine::Evaluate(const QString& condition)
{
    if (!GetAction())
        throw Exception("No Action set in TJQActiveScriptEngine.Evaluate");
    return EvaluateScript(ScriptEvents::Condition, condition, GetLanguage());
}

bool TJQActiveScriptEngine::EvaluateScript(const QString& /*name*/, const QString& expression, const QString& language)
{
    FError.reset();
    // This does not stick: CallProcedure sets the flag anew before each of its runs.
    FScripter.SetDisableDebugger(true);
    bool holds = false;
    // No script text is loaded, so the expression stands alone and cannot call the action's
    // procedures.
    RunAfresh(language, {}, [&] {
        const TVariant value = FScripter.Evaluate(expression);
        // Positions count from 0 and the message from 1: a Char of 4 is shown as 5. Without a
        // position it shows 1.
        if (FError)
            throw Exception(u"Error In Expression:"_s + CRLF + ErrorString(*FError) + CRLF +
                            Format("Character: %d", FError->Position ? FError->Position->Char + 1 : 1));
        holds = value.ToBool();
    });
    return holds;
}

/// Raises what the script reports.
void TJQActiveScriptEngine::CallProcedure(const QString& name, TScriptParams& params, const TScriptSource& source,
                                          TVariant& result)
{
    // Runs after a failure too, so that the parameter names of this call do not hide anything in
    // the next one.
    const TFinally forget([this] { FUserVariables->ClearVarParams(); });
    std::vector<TVariant> arguments;
    for (const TScriptParam& param : params) {
        const TVariant value = ToScriptValue(param.Value);
        const bool byReference = param.ParamType == TScriptParamType::ptVar;
        // Each by-reference argument gets a slot of its own. The script writes to the slot, not to
        // the caller's parameter.
        arguments.push_back(byReference ? TVariant::ByRef(std::make_shared<TVariant>(value)) : value);
        if (byReference && IsJavaScript())
            FUserVariables->AddVarParam(param.Name, arguments.back());
    }

    // JavaScript changes a parameter through its bare name alone, and not through the disguised one.
    std::vector<TVariant> passed = arguments;
    // The arguments keep their slots; only the copies handed to the script become plain values.
    if (IsJavaScript())
        for (TVariant& argument : passed)
            argument = argument.Value();

    FScripter.SetDisableDebugger(GetDisableDebugger());
    RunAfresh(GetLanguage(), source.Text(), [&] {
        const TVariant value = FScripter.DispatchMethod(name, passed);
        if (FError)
            throw Exception(ErrorString(*FError));
        // A procedure that returns nothing leaves the result as the caller set it.
        if (!value.IsEmpty())
            result = value;
    });
    // Reached only if nothing was raised. If Total comes in as 5 and the script sets it to 7, the
    // slot holds 7 and the parameter becomes 7 here; had the script failed after that, the
    // parameter would still be 5.
    for (std::size_t index = 0; TScriptParam & param : params)
        if (const TVariant& argument = arguments[index++]; argument.IsByRef())
            param.Value = argument.Value();
}

QStringList TJQActiveScriptEngine::FailureLines(const QString& name, const TScriptParams& params, TScriptSource& source,
                                                const std::exception& error) const
{
    QStringList lines{"Error Executing script : " + name, MessageOf(error)};
    // Without a position, as when building the text failed, the name and the message are all there
    // is to tell.
    if (!FError || !FError->Position)
        return lines;
    // The sections must be complete before any line is looked up, or a line of an included file
    // would be counted to the script before it.
    for (const auto& unit : FScripter.IncludedUnits())
        source.NoteIncludedFile(unit.Name, unit.LinesBefore);
    const TScriptPosition position = *FError->Position;
    if (params.GetCount() == 0 && source.IsInProcedure(position))
        return lines << Format("Line : %d", position.Line + 1) << Format("Char : %d", position.Char + 1);
    return lines << source.Location(position);
}

bool TJQActiveScriptEngine::ExecuteScript(const QString& scriptName, TVariant& result,
                                          const QString& projectGlobalScript, QString& errorText)
{
    errorText.clear();
    const auto action = GetAction();
    if (!action)
        throw Exception("No Action set in TJQActiveScriptEngine.ExecuteScript");
    const auto script = action->GetScriptByName(scriptName);
    if (!script)
        throw Exception("Script : " + scriptName + ": not found in action : " + action->InternalGetActionName());
    // An empty script counts as a success, and the result stays untouched.
    if (script->GetScript().isEmpty())
        return true;

    // A report left from an earlier run would lend its position to a failure of this one.
    FError.reset();
    FScripter.BreakPoints = script->BreakPoints();
    // Declared outside the try because the handler needs it. It stays empty if building the text
    // raises.
    TScriptSource source({});
    try {
        source = TScriptSource(ProcessUseUnitLines(GetScriptText(*script)));
        // Appended after the procedure, so the line numbers of the procedure do not shift.
        source.Append(ProjectGlobalScriptTitle, ProcessUseUnitLines(projectGlobalScript));
        CallProcedure(script->Name, script->GetParams(), source, result);
        return true;
    } catch (const std::exception& error) {
        errorText = action->MaskSecrets(MessageOf(error));
        for (const QString& line : FailureLines(script->Name, script->GetParams(), source, error))
            action->LogError(line);
        return false;
    }
}

bool TJQActiveScriptEngine::ExecuteScript(IJQUserScriptDef& script, TVariant& result, bool /*raiseErrors*/,
                                          const QString& actionCommonScript, const QString& packageCommonScript)
{
    if (script.GetScript().isEmpty())
        return true;

    FError.reset();
    // The engine may still hold the breakpoints of an action's script that it ran before.
    FScripter.BreakPoints.clear();
    TScriptSource source(ProcessUseUnitLines(GetScriptText(script)));
    try {
        // A script without parameters runs without the common scripts.
        if (script.GetParams().GetCount() > 0) {
            source.Append(u"Action CommonScript"_s, ProcessUseUnitLines(actionCommonScript));
            source.Append(u"Package Common Script"_s, ProcessUseUnitLines(packageCommonScript));
        }
        CallProcedure(script.GetName(), script.GetParams(), source, result);
        return true;
    } catch (const std::exception& error) {
        const QStringList lines = FailureLines(script.GetName(), script.GetParams(), source, error);
        const auto action = GetAction();
        // Outside a run there is no log to tell.
        if (!action || !action->GetActionContext())
            throw Exception(lines.join(CRLF));
        for (const QString& line : lines)
            action->LogError(line);
        return false;
    }
}

bool TJQActiveScriptEngine::CheckScriptSyntax(const QString& text, int& errorLine, int& errorChar,
                                              QString& errorMessage)
{
    errorLine = -1;
    errorMessage.clear();
    try {
        // RunAfresh is not involved here, so the language has to be set first.
        FScripter.Language = GetLanguage();
        const auto error = FScripter.CheckSyntax(text);
        if (!error)
            return true;
        const TScriptPosition position = error->Position.value_or(TScriptPosition());
        errorLine = position.Line + 1;
        errorChar = position.Char;
        errorMessage = error->Message();
    } catch (const std::exception& error) {
        // Here the check itself failed. The result is false while the line stays -1, so a caller
        // must not take -1 alone for success.
        errorMessage = "Could not check syntax: " + MessageOf(error);
    }
    return false;
}

} // namespace Quillax
