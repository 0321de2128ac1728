// The scripts that an action-list runner runs around an action, and on its behalf.

#include "Core/Stepping/TargetRunner.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Project.h"
#include "Core/Interfaces/Scripting.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// False when the condition is. Raises what it raises.
bool EvaluateCondition(const TRef<TJQAction>& action, const TBuildScript& condition)
{
    // The group gets its Information tag only after a completed evaluation; when the engine
    // raises, the exception leaves before that and CheckCondition logs the error.
    auto group = action->MessageGroup(Format("Execute Condition (%s)", condition.ScriptLanguage),
                                      TMessageGroupType::gtExecuteCondition);
    const bool logs = !action->SuppressStatusMessages;
    if (logs)
        action->LogInfo(u"Condition : "_s + condition.GetScript());

    const bool holds = TScriptEngineLease(action, condition.ScriptLanguage)->Evaluate(condition.GetScript());
    if (logs && holds)
        action->LogSuccess(u"Condition evaluated to True"_s);
    else if (logs)
        action->LogInfo(u"Action Skipped because Condition evaluated to False"_s);
    group.SetTag(TStatusTag::Information);
    return holds;
}

/// Runs a script event, and lets `readBack` take what it left in its parameters. False when either failed.
template <class TReadBack>
bool RunEvent(TJQAction& action, const QString& name, std::initializer_list<TScriptArgument> arguments,
              TReadBack readBack)
{
    // Returns true without calling `readBack`, so the caller's step keeps the values it had.
    if (!action.GetCanHaveScripts())
        return true;
    try {
        const TScriptRun run = action.RunScriptEvent(name, arguments);
        // A run may have neither succeeded nor failed. That counts as true here, but its
        // parameters are not read back.
        if (run.Succeeded())
            readBack(run);
        return !run.Failed();
    } catch (const std::exception& error) {
        return action.Fail(u"Error Executing Script : "_s + MessageOf(error));
    }
}

QString LanguageOf(const TJQAction& action, const QString& event)
{
    return action.GetScriptByName(event)->ScriptLanguage;
}

} // namespace

/// False when the condition could not be evaluated.
bool TTargetRunner::CheckCondition(TStep& step)
{
    // A condition that is false is no failure: it sets Skip and returns true, and ExecuteAction
    // then marks the action as skipped and lets the list go on. Only an error returns false, upon
    // which PerformStep leaves the list as failed without asking whether failures are ignored.
    TJQAction& action = *step.Action;
    const auto condition = action.GetFilledScript(ScriptEvents::Condition);
    if (!condition)
        return true;

    // Set before the evaluation, so that ExecuteAction no longer hands over the log title expanded
    // for the start message.
    step.HasRunScripts = true;
    CountRunningScript(1);
    const TFinally done([this] { CountRunningScript(-1); });
    try {
        step.Skip = !EvaluateCondition(step.Action, *condition);
        return true;
    } catch (const std::exception& error) {
        action.LogError(Format("Error In Execute Condition (%s) %s : %s", condition->ScriptLanguage,
                               action.GetDescription(), MessageOf(error)));
        action.SetActionStatus(TJQActionStatus::bsReady);
        return false;
    }
}

/// False when the script failed.
bool TTargetRunner::DoBeforeScript(TStep& step)
{
    TJQAction& action = *step.Action;
    // Only a script that has run and succeeded lets the action execute after it.
    const auto readBack = [&](const TScriptRun& run) {
        step.HasRunScripts = true;
        // Overwriting Skip loses nothing, because ExecuteAction calls this only while Skip is
        // false.
        step.Skip = run["SkipAction"].ToBool();
    };
    if (RunEvent(action, ScriptEvents::BeforeAction, {{"SkipAction", false}}, readBack))
        return true;
    // The false result keeps DoExecute from being called, yet the after script still runs and the
    // failure is recorded like one of the action itself.
    action.SetActionStatus(TJQActionStatus::bsError);
    return action.Fail(Format("Error in BeforeScript : %s, This Action did not execute.",
                              LanguageOf(action, ScriptEvents::BeforeAction)));
}

void TTargetRunner::DoAfterScript(TStep& step)
{
    // The script sees both values and may overrule them. If a failed action has both false and the
    // script sets only Continue, RecordResult counts an ignored error and sets bsErrorIgnored. If
    // it sets both, nothing is counted and a status of bsError becomes bsCompleted.
    TJQAction& action = *step.Action;
    const auto readBack = [&](const TScriptRun& run) {
        step.Continue = run["Continue"].ToBool();
        step.RanOK = run["ActionResult"].ToBool();
    };
    if (RunEvent(action, ScriptEvents::AfterAction, {{"ActionResult", step.RanOK}, {"Continue", step.Continue}},
                 readBack))
        return;

    action.LogInfo(ScriptErrorRule);
    action.LogError(u"Error in AfterScript : "_s + LanguageOf(action, ScriptEvents::AfterAction));
    // Has to be chosen before RanOK is overwritten below.
    action.LogError(step.RanOK
                        ? "This Action did execute successfully however an error occurred in the AfterAction script."
                        : "This Action did execute but failed, and an error occurred in the AfterAction Script.");
    action.LogInfo(ScriptErrorRule);
    // A failing after script turns even a successful action into a failure. Unless the action
    // ignores failures, Continue is then false too, and RecordResult sets bsError.
    step.RanOK = false;
    step.Continue = action.GetIgnoreFailure();
}

bool TTargetRunner::ExecuteScript(TJQAction& action, const QString& scriptName, TVariant& result)
{
    const auto script = action.GetScriptByName(scriptName);
    Assert(script != nullptr, "Invalid ScriptName in TTargetRunner.ExecuteScript");
    // A blank script counts as success and leaves `result` untouched.
    if (script->IsBlank())
        return true;

    CountRunningScript(1);
    const TFinally done([this] { CountRunningScript(-1); });
    QString errorText;
    if (RunScriptInEngine(action, *script, result, errorText))
        return true;
    // On failure the caller finds the error text in `result`, even when it is empty; only a text
    // that is not empty replaces the run's ErrorMsgs.
    result = errorText;
    if (!errorText.isEmpty())
        ChangeOutcome([&](TRunOutcome& outcome) { outcome.ErrorMsgs = errorText; });
    return false;
}

bool TTargetRunner::RunScriptInEngine(TJQAction& action, TBuildScript& script, TVariant& result, QString& errorText)
{
    const QString language = script.ScriptLanguage;
    // Optional, so that the lease can be made in one try block and used in the next, each with its
    // own error text. It is held until the method returns.
    std::optional<TScriptEngineLease> engine;
    try {
        engine.emplace(RefTo(&action), language, GetScriptDebuggerEnable());
    } catch (const std::exception& error) {
        errorText = u"Error loading Script Engine : "_s + MessageOf(error);
        return action.Fail(errorText);
    }
    // This failure is reported through the action alone: `errorText` stays empty, so ExecuteScript
    // leaves ErrorMsgs as they were.
    if (!engine->Engine())
        return action.Fail(u"No script engine was available for language : "_s + language);

    try {
        const auto project = action.GetProject();
        // An action without a project of its own gets the global script of the runner's project.
        const QString globalScript = (project ? project : GetProject())->GetGlobalScriptText(language);
        return (*engine)->ExecuteScript(script.Name, result, globalScript, errorText);
    } catch (const std::exception& error) {
        errorText = u"Error Executing Script : "_s + MessageOf(error);
        action.LogError(errorText);
        if (const auto* detailed = dynamic_cast<const EScriptHostException*>(&error))
            action.LogError(detailed->Details());
        return false;
    }
}

/// A running script can be terminated, whatever its action says.
void TTargetRunner::CountRunningScript(int change)
{
    // A count and not a flag: if a second script starts while one is running, it goes 1, 2, 1, 0,
    // and the end of the inner one does not hide the outer. Each +1 needs its -1, which the
    // callers leave to a TFinally so that an exception cannot skip it.
    ChangeState([change](TTargetRunnerState& state) { state.RunningScripts += change; });
    SendStateUpdate();
}

} // namespace Quillax
