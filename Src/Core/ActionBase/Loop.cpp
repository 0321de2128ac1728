#include "Core/ActionBase/Loop.h"

#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Text/ShownValue.h"

namespace Quillax {

namespace {

const QString OnFirstRun = u"OnFirstRun"_s;
const QString OnAfterInitialisation = u"OnAfterInitialisation"_s;
const QString OnAfterEachIteration = u"OnAfterEachIteration"_s;
const QString OnBeforeEachIteration = u"OnBeforeEachIteration"_s;

} // namespace

void TLoop::AddLoopScripts()
{
    FAction.AddScript(OnFirstRun, "Action");
    FAction.AddScript(OnAfterInitialisation, "Action, IterationCount");
    FAction.AddScript(OnAfterEachIteration, "Action, Iteration");
    FAction.AddScript(OnBeforeEachIteration, "Action, Iteration");
}

void TLoop::SetIterationCount(int count)
{
    Set(&TLoop::FIterationCount, count);
    Set(&TLoop::FCountKnown, true);
}

void TLoop::Reset()
{
    if (!FInitialised)
        return;
    for (const auto flag : {&TLoop::FExitLoopCalled, &TLoop::FCountKnown, &TLoop::FInitialised})
        Set(flag, false);
    FMustRestart = false;
    FPendingError.clear();
}

bool TLoop::NoMoreIterations() const
{
    return FExitLoopCalled || (FInitialised && !(FCountKnown && FCurrentIteration <= FIterationCount));
}

bool TLoop::ExecuteLoopStep()
{
    // A retry takes up the step that failed; after any other failure the run has left the loop.
    if (std::exchange(FMustRestart, false) && FAction.GetRetryCount() == 0)
        FAction.ResetChildrenAtRuntime(true);
    const bool succeeded = Step();
    FMustRestart = !succeeded && FInitialised;
    FHasMovedOn = FHasMovedOn && !succeeded;
    return succeeded;
}

bool TLoop::Step()
{
    // It stays until the loop restarts: a retry that went on would leave the pass out.
    if (!FPendingError.isEmpty())
        return FAction.Fail(FPendingError);
    const auto stepFailure = [&] {
        return Format("Error updating iterator status after iteration #%d : ", GetCurrentIteration());
    };
    if (!(FInitialised ? Attempt([&] { Advance(); }, stepFailure) : Start()))
        return false;
    return !NoMoreIterations() ||
           Attempt([&] { AfterLastIteration(); }, [] { return u"Error cleaning up after iterator : "_s; });
}

bool TLoop::Attempt(const std::function<void()>& work, const std::function<QString()>& introduction)
{
    QStringList errors;
    try {
        work();
        return true;
    } catch (const EIteratorException& error) {
        errors = {error.Message()};
    } catch (const EFailAction& error) {
        // As if the hook had logged the message and returned false.
        errors = {error.Message(), FInitialised ? QString() : introduction()};
    } catch (const std::exception& error) {
        errors = {introduction(), MessageOf(error)};
    }
    for (const QString& error : errors)
        if (!error.isEmpty())
            FAction.LogError(error);
    return false;
}

bool TLoop::Start()
{
    if (Attempt([&] { Initialise(); }, [] { return u"The iterator could not be initialised."_s; }))
        return true;
    Reset();
    return false;
}

void TLoop::Initialise()
{
    Set(&TLoop::FExitLoopCalled, false);
    RunEvent(OnFirstRun);
    if (!BeforeFirstIteration())
        throw Exception({});
    SetCurrentIteration(1);
    FHasMovedOn = true;
    Set(&TLoop::FInitialised, true);

    const TLoopSettings settings = GetLoopSettings();
    if (settings.FailIfNoIterations && NoMoreIterations())
        throw EIteratorException("Failing because there are no iterations to perform.");
    if (settings.Variable.isEmpty() && !settings.VariableNotCompulsory)
        throw EIteratorException("No variable has been set for the iterator.");
    if (!settings.Variable.isEmpty() && !FAction.IsVariableDefined(settings.Variable))
        throw EIteratorException("Iterator variable " + settings.Variable + " has not been defined.");
    if (!NoMoreIterations())
        StoreCurrentValue(settings.Variable);
    if (RunsAfterInitialisation())
        RunEvent(OnAfterInitialisation, "IterationCount", FIterationCount);
}

void TLoop::Advance()
{
    if (!FHasMovedOn) {
        RunEvent(OnAfterEachIteration, "Iteration", FCurrentIteration);
        AfterEachIteration();
        SetCurrentIteration(FCurrentIteration + 1);
        FHasMovedOn = true;
    }
    if (NoMoreIterations()) {
        if (LogsIterations())
            FAction.LogSuccess("No more items found - iteration ended");
        Set(&TLoop::FExitLoopCalled, true);
        return;
    }
    try {
        StoreCurrentValue(GetLoopSettings().Variable);
    } catch (const EIteratorException&) {
        throw;
    } catch (const std::exception& error) {
        throw Exception("Error Setting Variable: " + MessageOf(error));
    }
}

void TLoop::StoreCurrentValue(const QString& variable)
{
    const TVariant value = GetCurrentValue();
    if (variable.isEmpty())
        return;
    FAction.SetVariable(variable, value);
    if (!LogsIterations())
        return;
    QString shown = u"*****"_s;
    if (FAction.GetVariableType(variable) != TVariableType::btPassword) {
        const QString text = value.ToStringDef();
        shown = ValuesAreNames() ? ShownEscaped(ShownValue(text)) : ShownEscapedValue(text);
    }
    FAction.LogInfo("Variable " + variable + " set to " + shown);
}

void TLoop::RunEvent(const QString& name, const char* parameter, int value)
{
    const TScriptRun run = FAction.RunScriptEvent(name, {{parameter, value}});
    if (!run.Failed())
        return;
    FAction.LogError(ScriptErrorRule);
    FAction.LogError("Error in " + name + " : " + run.Language());
    if (name == OnAfterEachIteration || name == OnBeforeEachIteration)
        FAction.LogError(Format("Iterator stopped after %d iterations", value));
    FAction.LogError(ScriptErrorRule);
    throw Exception("Script error : ");
}

void TLoop::GetLoopNextActionSource(TJQNextActionSourceState state, TJQNextAction& next)
{
    const bool isAfterChildren = state == TJQNextActionSourceState::nsAfterChildren;
    next = TJQNextAction::naDelegateToParent;
    if (FInitialised && NoMoreIterations()) {
        if (isAfterChildren)
            FAction.SetActionStatus(TJQActionStatus::bsCompleted);
    } else if (FInitialised)
        next = isAfterChildren ? TJQNextAction::naSelf : BeginPass();

    // The children may never come back: a failure or an exit can carry the run past the end of the loop.
    FMustRestart = FInitialised && next != TJQNextAction::naSelf;
    if (isAfterChildren)
        Set(&TLoop::FExitLoopCalled, false);
}

TJQNextAction TLoop::BeginPass()
{
    try {
        RunEvent(OnBeforeEachIteration, "Iteration", FCurrentIteration);
    } catch (const std::exception& error) {
        FPendingError = MessageOf(error);
        return TJQNextAction::naSelf;
    }
    return FAction.GetFirstExcutableChildAction() ? TJQNextAction::naFirstChild : TJQNextAction::naSelf;
}

QString TLoop::GetLoopStatusText(const QString& actionStatusText) const
{
    if (!actionStatusText.startsWith("Completed"))
        return actionStatusText;
    const int current = FCurrentIteration;
    const int count = FIterationCount;
    if (!FInitialised || NoMoreIterations())
        return Format("Completed x %d", std::min(current, count));

    constexpr int LongestText = 17;
    const QString text = FCountKnown ? Format("Iteration %d of %d", current, count) : Format("Iteration %d", current);
    if (text.size() <= LongestText)
        return text;
    return FCountKnown ? Format("%d/%d", current, count) : IntToStr(current);
}

} // namespace Quillax
