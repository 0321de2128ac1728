/*
 * Carries commands and state between the thread that runs a target and the threads that control
 * it. `FMutex` guards the run state, the outcome and the action in its body, and `FChanged` wakes
 * a runner that is paused in `WaitForCommand`. `TBody` publishes an action while it executes;
 * `TVisit` keeps it there while another thread calls it, without holding the mutex. An interrupt
 * noted between `BeginRun` and `EndRun` lasts until the latter has turned it into the outcome.
 */
#include "Core/Stepping/RunControl.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Object/IoC.h"
#include "Core/Stepping/Stepper.h"

#include <utility>

namespace Quillax {

using enum TTargetState;

namespace {

void SignalStop(TJQAction& action)
{
    try {
        action.StopSignalled();
    } catch (const std::exception&) {
        // The run stops all the same.
    }
}

bool InterruptScriptOf(const TJQAction& action)
{
    const auto provider = TCoreIoC::TryResolve<IJQScriptEngineProvider>();
    return provider && provider->InterruptScriptOf(action);
}

} // namespace

/// Holds the running action in its body, so that another thread may call it. Empty when no action is in its body.
class TStepperTarget::TVisit {
public:
    explicit TVisit(TStepperTarget& target) : FTarget(target)
    {
        const std::lock_guard lock(target.FMutex);
        FAction = target.FActionInBody;
        if (FAction)
            ++target.FVisitors;
    }
    TVisit(const TVisit&) = delete;
    TVisit& operator=(const TVisit&) = delete;

    ~TVisit()
    {
        const std::lock_guard lock(FTarget.FMutex);
        // Visits can overlap or nest, as when `DoTerminateAction` calls `RequestStop`, so only the
        // last one out wakes the waiting `~TBody`.
        if (FAction && --FTarget.FVisitors == 0)
            FTarget.FChanged.NotifyAll();
    }

    TJQAction* Action() const { return FAction.get(); }

private:
    TStepperTarget& FTarget;
    TRef<TJQAction> FAction;
};

TStepperTarget::TBody::TBody(TStepperTarget& target, const TRef<TJQAction>& action) : FTarget(target), FAction(*action)
{
    action->SetCanTerminateChanged([this](bool) { FTarget.RefreshCurrentAction(FAction); });
    {
        const std::lock_guard lock(target.FMutex);
        target.FActionInBody = action;
        target.FStopDelivered = false;
        target.FState.InBody = true;
    }
    target.RefreshCurrentAction(FAction);
    // A stop that came since the runner last looked found no action to tell.
    if (target.InteruptHasOccurred())
        target.RequestStop();
}

TStepperTarget::TBody::~TBody()
{
    // Detached first, so that a change reported later cannot set the flags again once they are
    // cleared below.
    FAction.SetCanTerminateChanged({});
    std::unique_lock lock(FTarget.FMutex);
    // From here on a new visit finds no action. Visits already counted are waited for, so that
    // none calls the action after its body has ended.
    FTarget.FActionInBody.reset();
    FTarget.FState.InBody = FTarget.FState.CurrentActionCanTerminate = FTarget.FState.CurrentActionCanSkipPause = false;
    if (FTarget.FVisitors > 0)
        FTarget.FChanged.Wait(lock, [this] { return FTarget.FVisitors == 0; });
}

TStepperTarget::TStepperTarget(const TRef<TStepper>& stepper)
    : FStepper(stepper), FToken(stepper->GetCancellationToken())
{}

TTargetRunnerState TStepperTarget::GetStepState() const
{
    const std::lock_guard lock(FMutex);
    return FState;
}

TRunOutcome TStepperTarget::GetOutcome() const
{
    const std::lock_guard lock(FMutex);
    return FOutcome;
}

bool TStepperTarget::SendCommand(TSteppingCommand command)
{
    switch (command) {
    case TSteppingCommand::Pause:
        return RequestPause();
    case TSteppingCommand::Stop:
        return RequestStop();
    case TSteppingCommand::TerminateAction:
        return DoTerminateAction();
    case TSteppingCommand::SkipPauseInterval:
        return SkipPauseInterval();
    default:
        return Resume(command);
    }
}

bool TStepperTarget::Resume(TSteppingCommand command)
{
    const std::lock_guard lock(FMutex);
    if (!FState.IsPaused() || !FState.Allows(command))
        return false;
    // The pause ends here and now, so that a second command cannot be left over for the next one.
    FState.RunState = command == TSteppingCommand::Run ? asRunning : asStepping;
    FStepperCommand = command;
    FChanged.NotifyAll();
    return true;
}

bool TStepperTarget::RequestPause()
{
    const std::lock_guard lock(FMutex);
    if (!FState.CanPause())
        return false;
    // The state is only a note for the runner. `EndRun` reads it too, so a pause asked for during
    // a list's last action ends up in `IsPaused`.
    FState.RunState = asPausing;
    return true;
}

bool TStepperTarget::RequestStop()
{
    if (GetRunState() == asStopped)
        return false;
    // Marked before the visit: if the visit finds no action because the body has yet to begin, the
    // `TBody` constructor sees the mark and signals the stop itself. In the opposite order a stop
    // could fall between the two.
    MarkInterupted();

    const TVisit visit(*this);
    const auto isFirstStop = [this] {
        const std::lock_guard lock(FMutex);
        // A controlling thread and the `TBody` constructor may both get here for one action; the
        // exchange lets just one of them signal it.
        return !std::exchange(FStopDelivered, true);
    };
    if (visit.Action() && isFirstStop())
        SignalStop(*visit.Action());
    return true;
}

bool TStepperTarget::DoTerminateAction()
{
    const TVisit visit(*this);
    TJQAction* action = visit.Action();
    if (!action)
        return false;

    const bool canTerminate = action->GetCanTerminate();
    // An action that has not begun to execute would forget a request to terminate.
    if (canTerminate && action->GetActionStatus() == TJQActionStatus::bsReady)
        RequestStop();
    if (canTerminate)
        action->TerminateAction();
    // The script is interrupted even when the action can terminate. The command is refused only if
    // neither way worked, so an action that cannot terminate but whose script was interrupted
    // still ends the run.
    if (!InterruptScriptOf(*action) && !canTerminate)
        return false;
    MarkInterupted();
    return true;
}

bool TStepperTarget::SkipPauseInterval()
{
    const TVisit visit(*this);
    if (!visit.Action() || !visit.Action()->CanSkipPause())
        return false;
    visit.Action()->SkipPause();
    return true;
}

void TStepperTarget::MarkInterupted()
{
    const std::lock_guard lock(FMutex);
    if (!FState.IsStopped() && !FState.IsInterupted())
        FState.RunState = asInteruptStopping;
    // The state is no longer paused, so a waiting runner wakes, and without a command it returns
    // nullopt.
    FChanged.NotifyAll();
}

void TStepperTarget::BeginRun()
{
    const std::lock_guard lock(FMutex);
    if (!FState.IsStopped())
        throw EActionListRunnerException(u"TTargetRunner.RunFrom Called when not stopped"_s);
    FState.RunState = asRunning;
    FOutcome = {};
    FStepperCommand.reset();
}

void TStepperTarget::EndRun(bool userIsStepping)
{
    const std::lock_guard lock(FMutex);
    if (FState.IsInterupted() || FToken->IsCancelled()) {
        FOutcome.Interupted = FOutcome.BuildStopped = true;
        FOutcome.RunResult = FOutcome.BuildStoppedResult = false;
    } else {
        // `TProjectTask::RunTargets` uses this to start the next list paused.
        FOutcome.IsPaused = userIsStepping || FState.RunState == asPausing;
    }
    // Reset last, because the branches above read the state. `BeginRun` raises unless the target
    // is stopped.
    FState = {};
}

void TStepperTarget::SetRunState(TTargetState state)
{
    const std::lock_guard lock(FMutex);
    // Keeps an interrupt from being overwritten: when the runner reports asRunning after a stop
    // has set asInteruptStopping, the report is ignored.
    if (!FState.IsInterupted() || state == asInteruptStopped)
        FState.RunState = state;
}

TTargetState TStepperTarget::GetRunState() const
{
    const std::lock_guard lock(FMutex);
    return FState.RunState;
}

bool TStepperTarget::InteruptHasOccurred() const
{
    return FToken->IsCancelled() || GetStepState().IsInterupted();
}

std::optional<TSteppingCommand> TStepperTarget::WaitForCommand()
{
    // Sent before the mutex is taken, since `GetStepState` needs the same one.
    SendStateUpdate();
    std::unique_lock lock(FMutex);
    // The wait tests the state and not the notification, so a resume that arrives before it begins
    // is not lost.
    FChanged.Wait(
        lock, [this] { return !FState.IsPaused(); }, {}, &StopEvent());
    return std::exchange(FStepperCommand, std::nullopt);
}

void TStepperTarget::RefreshCurrentAction(const TJQAction& action)
{
    // The action is asked before `ChangeState`, so its code does not run inside the state change.
    const bool canTerminate = action.GetCanTerminate();
    const bool canSkipPause = action.CanSkipPause();
    ChangeState([&](TTargetRunnerState& state) {
        state.CurrentActionCanTerminate = canTerminate;
        state.CurrentActionCanSkipPause = canSkipPause;
    });
    SendStateUpdate();
}

void TStepperTarget::SendStateUpdate() const
{
    if (const auto stepper = FStepper.lock())
        stepper->TargetUpdated();
}

} // namespace Quillax
