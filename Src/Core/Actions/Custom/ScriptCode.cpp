#include "Core/Actions/Custom/ScriptCode.h"

#include "Core/ActionBase/CommandLine.h"
#include "Core/Actions/Custom/Definitions/PackageDef.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Scripting/Contexts/DataObjects.h"

namespace Quillax {

namespace {

void Pass(TJQUserScriptDef& script, const TScriptArgument& argument)
{
    if (TScriptParam* parameter = script.GetParams().GetParamByName(argument.Name))
        parameter->Value =
            argument.Object ? CoreScriptingService()->GetDispatchWrapper(RefTo(argument.Object)) : argument.Value;
}

} // namespace

struct TScriptCode::TOutcome {
    /// The run's own copy, with the parameters as the script has left them.
    TRef<TJQUserScriptDef> Script;
    bool Ran = false;
    /// A script that sets none has answered true.
    TVariant Result = true;

    bool IsEmpty() const { return IsBlank(Script->GetScript()); }
    bool SaidYes() const { return Ran && Result.ToBool(); }
    bool Flag(const char* name) const { return Script->GetParams().GetParamByName(name)->Value.ToBool(); }
};

TScriptCode::TScriptCode(TJQBaseUserAction& action)
    : FAction(action), FDefinition(action.GetActionDef()),
      FPackage(TCoreCustomActions::Services()->GetActionPackageDef(FDefinition->ActionID))
{}

TScriptCode::TOutcome TScriptCode::Run(const QString& name, TCustomActionContext& context, TArguments arguments)
{
    TOutcome outcome{FDefinition->FindScript(name, true)};
    if (!outcome.Script)
        throw Exception(name + " Script not found!");
    if (outcome.IsEmpty())
        return outcome;
    Pass(*outcome.Script, {"Context", context});
    for (const TScriptArgument& argument : arguments)
        Pass(*outcome.Script, argument);
    outcome.Ran = RunInEngine(*outcome.Script, outcome.Result);
    return outcome;
}

void TScriptCode::RunIfPresent(const QString& name, TCustomActionContext& context, TArguments arguments)
{
    if (FDefinition->FindScript(name, false))
        Run(name, context, arguments);
}

bool TScriptCode::RunInEngine(TJQUserScriptDef& script, TVariant& result)
{
    const IJQActionContext* const run = FAction.GetActionContext();
    // The debugger would show what an enciphered package hides.
    const bool isDebugged = run && run->GetScriptDebuggerEnable() && !FAction.GetEncryptedPackage();
    const QString& language = FDefinition->ScriptLanguage;
    const char* failure = "Error loading Script Engine : ";
    try {
        const TScriptEngineLease engine(RefTo(&FAction), language, isDebugged);
        failure = "Error Executing Script : ";
        engine->SetDisableVariables(true);
        return engine->ExecuteScript(script, result, true, FDefinition->GetCommonScriptText(),
                                     FPackage ? FPackage->GetCommonScript(language) : QString());
    } catch (const std::exception& error) {
        if (!run)
            throw;
        return FAction.Fail(failure + MessageOf(error));
    }
}

bool TScriptCode::Validate(ICustomActionValidateContext& context)
{
    return Run("OnValidate", context).SaidYes();
}

bool TScriptCode::Execute(ICustomActionExecuteContext& context)
{
    const TOutcome outcome = Run("OnExecute", context);
    // For a decision, false is an answer. The error has been logged.
    if (!outcome.Ran && !outcome.IsEmpty())
        throw EFailAction(QString());
    return outcome.SaidYes();
}

// ----- Programs

QString TScriptCode::RunForText(const QString& name, TCustomActionContext& context, const QString& whenFailed)
{
    const TOutcome outcome = Run(name, context);
    if (!outcome.Ran)
        throw EFailAction(whenFailed);
    const bool isUnset = outcome.Result.IsEmptyOrNull() || outcome.Result.Type() == VT_BOOL;
    return isUnset ? QString() : outcome.Result.ToString();
}

QString TScriptCode::GetExecutable(ICustomActionExecuteContext& context)
{
    return RunForText("GetExecutablePath", context, "GetExecutablePath failed.");
}

QString TScriptCode::GetStartDir(ICustomActionExecuteContext& context)
{
    return RunForText("GetStartDir", context, "GetStartDir script failed.");
}

bool TScriptCode::GetCommandLine(ICustomActionExecuteContext& context, ICommandLineBuilder& builder)
{
    const auto environment = Supports<TObject>(FAction.GetEnvironmentBlock());
    if (!Run("GetEnvironmentBlock", context, {{"EnvironmentBlock", *environment}}).Ran)
        return FAction.Fail("GetEnvironmentVars script failed.");
    return Run("GetCommandLine", context, {{"CommandLine", builder}}).SaidYes();
}

bool TScriptCode::BeforeExecute(ICustomActionExecuteContext& context, ICommandLineBuilder& builder,
                                TProgramFlags& flags)
{
    const TOutcome outcome = Run("BeforeExecute", context,
                                 {{"CommandLine", builder},
                                  {"RedirectStdOut", flags.RedirectStdOut},
                                  {"RedirectStdErr", flags.RedirectStdErr},
                                  {"LiveCapture", flags.LiveCapture},
                                  {"HideWindow", flags.HideWindow},
                                  {"WaitForCompletion", flags.WaitForCompletion}});
    if (!outcome.SaidYes())
        return false;
    flags = {outcome.Flag("RedirectStdOut"), outcome.Flag("RedirectStdErr"), outcome.Flag("LiveCapture"),
             outcome.Flag("HideWindow"), outcome.Flag("WaitForCompletion")};
    return true;
}

void TScriptCode::OnStdOut(ICustomActionExecuteContext& context, const QString& text)
{
    Run("OnStdOut", context, {{"Data", text}});
}

void TScriptCode::OnStdErr(ICustomActionExecuteContext& context, const QString& text)
{
    RunIfPresent("OnStdErr", context, {{"Data", text}});
}

bool TScriptCode::InterpretResult(ICustomActionExecuteContext& context, int exitCode)
{
    return Run("OnInterpretResult", context, {{"iRes", exitCode}}).SaidYes();
}

bool TScriptCode::OnSuccess(ICustomActionExecuteContext& context, int exitCode)
{
    return Run("OnSuccess", context, {{"iRes", exitCode}}).SaidYes();
}

bool TScriptCode::OnFailure(ICustomActionExecuteContext& context, int exitCode)
{
    return Run("OnFailure", context, {{"iRes", exitCode}}).SaidYes();
}

// ----- Loops

bool TScriptCode::InitialiseIterator(ICustomActionExecuteContext& context, IStringsObject& items)
{
    return Run("OnInitialiseIterator", context, {{"IteratorList", items}}).SaidYes();
}

TVariant TScriptCode::GetCurrentValue(ICustomActionExecuteContext& context, IStringsObject& items, int iteration)
{
    const TOutcome outcome =
        Run("OnGetCurrentValue", context, {{"IteratorList", items}, {"CurrentIteration", iteration}});
    if (outcome.Ran)
        return outcome.Result;
    if (!outcome.IsEmpty())
        throw EIteratorException("OnGetCurrentValue script failed.");

    const QString isEmpty = "Action OnGetCurrentValue Script is empty!";
    if (!context.GetProperties()->Find("Variable")->Text.isEmpty())
        throw EIteratorException(isEmpty);
    FAction.LogError(isEmpty);
    return false;
}

bool TScriptCode::IsVariableCompulsory(ICustomActionExecuteContext& context)
{
    const TOutcome outcome = Run("IsVariableCompulsory", context);
    if (!outcome.Ran)
        throw Exception("IsVariableCompulsory script failed.");
    return outcome.SaidYes();
}

} // namespace Quillax
