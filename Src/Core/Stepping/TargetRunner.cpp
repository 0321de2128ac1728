/*
 * Drives one action list on the run's thread. RunList brackets the run with its start and end
 * messages, and inside it a full run either runs on or steps and then waits for a command.
 * FNextAction is the cursor: StepAction executes an action and leaves the following one there,
 * null meaning that the list is over. The loops test for that and for an interrupt after a step,
 * before they use FNextAction again. Pauses and stops show up as changes of the run state, which a
 * command from another thread can cause.
 */
#include "Core/Stepping/TargetRunner.h"

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/BreakPoint.h"
#include "Core/Project/Target.h"
#include "Core/Stepping/Stepper.h"
#include "Core/Utils/LockList.h"
#include "Platform/Base/Finally.h"
#include "Platform/Threads/ThreadStop.h"

namespace Quillax {

using enum TTargetState;

TTargetRunner::TTargetRunner(const TRunSettings& settings)
    : TStepperTarget(settings.Stepper.lock()), TRunnerContext(settings)
{}

void TTargetRunner::SetNextAction(const TRef<TJQAction>& action)
{
    FNextAction = action;
    const auto type = action ? std::optional(action->GetActionType()) : std::nullopt;
    ChangeState([&](TTargetRunnerState& state) { state.NextActionType = type; });
}

void TTargetRunner::Reset()
{
    FLastFailure = {};
    ChangeOutcome([](TRunOutcome& outcome) { outcome = {}; });
}

void TTargetRunner::FailRun()
{
    ChangeOutcome([](TRunOutcome& outcome) { outcome.RunResult = false; });
}

void TTargetRunner::ProcessCommands(TSteppingMode initialStepMode, const TRef<TJQAction>& firstAction)
{
    const auto first =
        firstAction ? firstAction : GetCurrentActionList()->GetRootAction()->GetFirstExcutableChildAction();
    // With nothing to execute the run still begins and ends, but no start or end message is sent.
    if (!first) {
        BeginRun();
        EndRun(initialStepMode != TSteppingMode::None);
        return;
    }
    RunList([&] {
        SetNextAction(first);
        ProcessCommandsUntilStopped(initialStepMode);
    });
}

void TTargetRunner::RunSelection(std::span<const TRef<TJQAction>> actions)
{
    if (!GetStepState().IsStopped())
        throw EActionListRunnerException(u"TTargetRunner.RunFrom Called when not stopped"_s);
    GetCurrentActionList()->GetRootAction()->ResetBuildStatus();
    if (actions.empty())
        return;

    // The old setting is captured before the next line switches breakpoints off, and it comes back
    // even when an action throws.
    const TFinally restore([this, enabled = GetEnableBreakPoints()] { SetEnableBreakPoints(enabled); });
    SetEnableBreakPoints(false);
    RunList([&] {
        for (const auto& action : actions) {
            if (action->GetActionType() == TJQActionType::atRunActionListAction)
                continue;
            UpdateCallStack(action.get());
            // This also sets FNextAction, which the loop ignores: the order is that of the
            // selection.
            StepAction(action);
            if (!GetRunResult() || GetBuildStopped() || InteruptHasOccurred())
                break;
        }
    });
}

/// Whatever `run` does, the list's start is followed by its end, and the runner is ready for another list.
void TTargetRunner::RunList(const std::function<void()>& run)
{
    BeginRun();
    FUserIsStepping = false;
    const TFinally end([this] {
        FFrames.Clear();
        FNextAction.reset();
        EndRun(FUserIsStepping);
        UpdateCallStack(nullptr);
        SendTargetEndMessage(GetRunResult());
    });

    // The list's own scripts, between its actions, stop with the run; each action names its own stop.
    const TThreadStop stop([this] { return &StopEvent(); });
    try {
        SendTargetStartMessage();
        // Depth 100 still runs, while 101 falls through to the error below. The start message has
        // been sent either way, so the end message has its partner.
        if (GetCallDepth() <= MaxCallDepth)
            return run();
    } catch (const std::exception&) {
        // Must come before the rethrow: `end` runs during unwinding and puts the run result into
        // the end message.
        FailRun();
        throw;
    }
    SendTargetMessage(u"Error: Call stack limit has been reached!"_s, TStatusTag::Error);
    FailRun();
}

void TTargetRunner::ProcessCommandsUntilStopped(TSteppingMode initialStepMode)
{
    std::optional command = TSteppingCommand::Run;
    // A run started in a stepping mode pauses before its first action, just as at a breakpoint.
    if (CheckBreakCondition(*FNextAction) || initialStepMode != TSteppingMode::None) {
        SetRunState(asPaused);
        SendActionBreakPointMessage(*FNextAction);
        command = WaitUntilResumed();
    }

    while (command) {
        const bool isStep = command != TSteppingCommand::Run;
        if (isStep)
            StepNextAction();
        else
            DoRun();
        // Inside a call the user may have gone on in another way than this step began.
        FUserIsStepping = isStep && GetStepper()->GetStepMode() == TSteppingMode::SteppingOver;
        if (!FNextAction || InteruptHasOccurred())
            return;

        // Read before the state becomes asPaused, which would hide a pause request. When a step
        // into ends with the stepper in another mode than SteppingOver, the list passes through
        // its pause but sends itself Run before it waits.
        const bool runsOn = command == TSteppingCommand::StepInto && !FUserIsStepping && GetRunState() != asPausing;
        SetRunState(asPaused);
        SendBuildPausingMessage(*FNextAction);
        if (runsOn)
            SendRunCommand();
        command = WaitUntilResumed();
    }
}

std::optional<TSteppingCommand> TTargetRunner::WaitUntilResumed()
{
    // Without a command the caller's loop ends and this action is not executed.
    const auto command = WaitForCommand();
    FNextAction->SetActionStatus(TJQActionStatus::bsReady);
    if (command)
        SendBuildContinuingMessage(*FNextAction);
    else
        SendActionEndBreakPointMessage(*FNextAction);
    return command;
}

/// Until the list ends, is interrupted, or has to pause.
void TTargetRunner::DoRun()
{
    while (GetRunState() == asRunning) {
        StepNextAction();
        if (!FNextAction || InteruptHasOccurred())
            return;
        // Tested after the step, for the action that comes next. Testing before it would make a
        // run resumed at a breakpoint halt there again.
        if (CheckBreakCondition(*FNextAction)) {
            SendActionBreakPointMessage(*FNextAction);
            return;
        }
    }
}

void TTargetRunner::StepNextAction()
{
    if (InteruptHasOccurred())
        return;
    // A copy, because StepAction moves FNextAction on while this action is still in use.
    const auto action = FNextAction;
    if (!GetIsAsync())
        return StepAction(action);

    const QString lockID = action->GetEffectiveLockID();
    // On a stop the wait ends without the lock. The action is not executed and FNextAction stays,
    // so the callers rely on their interrupt check to leave.
    if (!LockList().LockObject(lockID, &StopEvent()))
        return;
    const TFinally unlock([&] { UnLockObject(lockID); });
    StepAction(action);
}

bool TTargetRunner::CheckBreakCondition(TJQAction& action) const
{
    if (!GetEnableBreakPoints())
        return false;
    const auto breakPoint = action.GetBreakPoint();
    return breakPoint && breakPoint->GetEnabled() && breakPoint->Evaluate(action);
}

/// Announces the end of each parent that the next action is no longer inside.
void TTargetRunner::UpdateCallStack(const TJQAction* next)
{
    // With Outer and Inner on the stack and a next action that is inside Outer only, Inner is
    // announced and Outer stays. Null empties the stack, innermost first.
    while (!FCallStack.empty() && !(next && FCallStack.back()->IsChildAction(*next))) {
        const auto parent = std::move(FCallStack.back());
        FCallStack.pop_back();
        SendActionChildrenDoneMessage(*parent);
    }
}

void TTargetRunner::UpdateRunState(const TRunOutcome& nested)
{
    // ExecuteAction looks for asInteruptStopped after the call and then skips the after script and
    // the recording of a result. A nested pause only marks this list as pausing, which ends DoRun
    // once the calling action is done.
    if (nested.Interupted) {
        InteruptWithStop();
        SetRunState(asInteruptStopped);
    } else if (nested.IsPaused) {
        SetRunState(asPausing);
    }
    // BuildStopped is only parked here: NoteStop takes it out again, and Unwind puts it back once
    // no handler is left. Error texts already present are kept.
    ChangeOutcome([&](TRunOutcome& outcome) {
        outcome.BuildStopped = nested.BuildStopped;
        outcome.BuildStoppedResult = nested.BuildStoppedResult;
        if (outcome.ErrorMsgs.isEmpty())
            outcome.ErrorMsgs = nested.ErrorMsgs;
        if (outcome.ErrorActionDesc.isEmpty())
            outcome.ErrorActionDesc = nested.ErrorActionDesc;
    });
    SendStateUpdate();
}

void TTargetRunner::SendActionPausingMessage(TJQAction& action)
{
    RefreshCurrentAction(action);
    TRunnerContext::SendActionPausingMessage(action);
}

void TTargetRunner::SendActionContinuingMessage(TJQAction& action)
{
    RefreshCurrentAction(action);
    TRunnerContext::SendActionContinuingMessage(action);
}

void TTargetRunner::SendExportLogMessage()
{
    // StepAction sets FCurrentAction and EndStep clears it, so this holds only within a step.
    Assert(FCurrentAction != nullptr, "The log can only be exported by a running action");
    SendExportMarker(*FCurrentAction);
}

void TTargetRunner::LockObject(const QString& name)
{
    // Unlike StepNextAction, this must throw, or the caller would go on without holding the lock.
    if (!LockList().LockObject(name, &StopEvent()))
        throw EFailAction(u"The run was stopped while waiting for the lock "_s + name);
}

void TTargetRunner::UnLockObject(const QString& name)
{
    LockList().UnlockObject(name);
}

} // namespace Quillax
