// One step of an action-list runner: executing an action, and choosing the one after it.

#include "Core/Stepping/TargetRunner.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/FlowControl.h"
#include "Core/Project/Target.h"
#include "Core/Stepping/ErrorCounters.h"
#include "Platform/Base/Finally.h"
#include "Platform/Threads/ThreadStop.h"

namespace Quillax {

using enum TJQActionStatus;
using enum TJQActionType;

namespace {

/// The message of the error that this raised, if it did.
std::optional<QString> ResetLocalVariables(TJQAction& action)
{
    try {
        action.ResetLocalVariables();
        return {};
    } catch (const std::exception& error) {
        return MessageOf(error);
    }
}

void IncrementCounters(TJQAction& action, std::initializer_list<QString> names)
{
    for (const QString& name : names) {
        if (action.IsVariableDefined(name))
            AddToErrorCounter(*action.GetVariableNameSpace(), name, 1);
    }
}

TActionFailure FailureOf(const TJQAction& action)
{
    return {action.GetObjectID(), action.GetRunCount(), action.GetErrorActionDescription(), action.GetErrors()};
}

} // namespace

void TTargetRunner::StepAction(const TRef<TJQAction>& action)
{
    TStep step{.Action = action, .HasFrame = FFrames.Enter(action)};
    FCurrentAction = action;
    ChangeState([type = action->GetActionType()](TTargetRunnerState& state) { state.CurrentActionType = type; });
    if (action->GetHasChildActions())
        FCallStack.push_back(action);

    const auto localsError = ResetLocalVariables(*action);
    action->StartAction(*this);
    const TFinally end([&] { EndStep(step); });
    step.TitleCheck = SendActionStartMessage(*action);

    if (!localsError)
        return PerformStep(step);
    action->SetActionStatus(bsError);
    action->LogError(u"Error in Action Local variables : "_s + *localsError);
    LeaveList(false);
}

void TTargetRunner::PerformStep(TStep& step)
{
    {
        const TBody body(*this, step.Action);
        if (!CheckCondition(step))
            return LeaveList(false);
        ExecuteAction(step);
    }
    step.Success = step.RanOK || step.Action->GetIgnoreFailure();
    if (InteruptHasOccurred())
        LeaveList(false);
    else
        ChooseNextAction(step);
}

void TTargetRunner::EndStep(const TStep& step)
{
    FCurrentAction.reset();
    ChangeState([](TTargetRunnerState& state) { state.CurrentActionType.reset(); });
    step.Action->EndAction(step.Success);
    SendActionEndMessage(*step.Action, step.Success);
    UpdateCallStack(FNextAction.get());
}

void TTargetRunner::ExecuteAction(TStep& step)
{
    TJQAction& action = *step.Action;
    // A read or a lock of a file that would wait for ever, for a FIFO's writer or another process, whether for the
    // action or its scripts, ends on its stop or terminate.
    const TThreadStop stop([&action] { return &action.InterruptEvent(); });
    step.Skip |= action.IsComment();
    const bool mayExecute = step.Skip || DoBeforeScript(step);
    if (step.Skip) {
        step.RanOK = step.Continue = true;
        action.SetActionStatus(bsSkipped);
        return;
    }

    if (mayExecute && !step.HasRunScripts)
        action.KnowLogTitleCheck(std::move(step.TitleCheck));
    step.RanOK = mayExecute && action.DoExecute();
    if (step.RanOK && !step.HasFrame)
        step.RanOK = action.Fail(u"The Try action that this action belongs to has not run."_s);
    // The action was a call, and the list that it called has been interrupted and has said so.
    if (GetRunState() == TTargetState::asInteruptStopped)
        return;

    NoteStop(step);
    DoAfterScript(step);
    RecordResult(step);
}

/// Finds out whether the action has stopped the run, and with that whether it counts as a success.
void TTargetRunner::NoteStop(TStep& step)
{
    TJQAction& action = *step.Action;
    // The stop of a called list is this list's own only once it has passed the Finally blocks.
    ChangeOutcome([&](TRunOutcome& outcome) {
        if (std::exchange(outcome.BuildStopped, false))
            step.StopResult = std::exchange(outcome.BuildStoppedResult, true);
    });
    step.Continue = step.StopResult.value_or(step.RanOK) || action.GetIgnoreFailure();

    const TJQActionType type = action.GetActionType();
    if (type == atStopAction || (type == atAsyncAction && As<IJQAsyncGroupAction>(action).GetBuildStopped()))
        step.StopResult = step.Continue;
    else if (type == atIncludeProjectAction && action.GetIgnoreFailure())
        step.StopResult.reset();
}

void TTargetRunner::RecordResult(const TStep& step)
{
    TJQAction& action = *step.Action;
    if (!step.RanOK) {
        if (step.Continue)
            IncrementCounters(action, {u"IGNOREDERRORS"_s, u"OVIGNOREDRUNERRORS"_s});
        IncrementCounters(action, {u"ERRORCOUNT"_s, u"OVRUNERRORS"_s});
    }

    if (step.Continue) {
        action.SaveDynamicProperties();
        if (!step.RanOK)
            action.SetActionStatus(bsErrorIgnored);
        else if (action.GetActionStatus() == bsError)
            action.SetActionStatus(bsCompleted);
    } else {
        action.SetActionStatus(bsError);
        FLastFailure = FailureOf(action);
    }

    if (!step.RanOK && !action.GetIgnoreFailure())
        ReportFailure(FailureOf(action));
}

void TTargetRunner::ReportFailure(const TActionFailure& failure)
{
    const QString description = FCurrentAction->SafeExpandExpression(failure.Description, false);
    ChangeOutcome([&](TRunOutcome& outcome) {
        outcome.ErrorMsgs = failure.Errors;
        outcome.ErrorActionDesc = description;
    });
}

void TTargetRunner::ChooseNextAction(const TStep& step)
{
    using TKind = TUnwind::TKind;
    TJQAction& action = *step.Action;
    const TJQActionType type = action.GetActionType();

    if (step.StopResult)
        return Unwind({.Kind = TKind::Stop, .StopResult = *step.StopResult && step.Continue});
    if (!step.Continue)
        return action.GetIsErrorFatal() ? LeaveList(false) : Unwind({.Kind = TKind::Failure, .Failure = FLastFailure});

    if (type == atEndAction && step.HasFrame) {
        if (const auto pending = FFrames.Pop())
            return Unwind(*pending);
    } else if (type == atExitActionListAction && !step.Skip) {
        return Unwind({.Kind = TKind::ExitList});
    } else if (type == atExitLoop && !step.Skip) {
        if (auto loop = As<IJQExitLoopAction>(action).GetLoopAction())
            return Unwind({.Kind = TKind::ExitLoop, .ExitLoopAction = step.Action, .Loop = std::move(loop)});
    }
    MoveOn(step);
}

void TTargetRunner::MoveOn(const TStep& step)
{
    SetNextAction(step.Action->GetNextAction(*this, *step.Action));
    // An action that ends the list in the middle of a Try construct leaves it unfinished.
    if (!FNextAction && FFrames.Depth() > 0)
        Unwind({.Kind = TUnwind::TKind::Failure, .Failure = FailureOf(*step.Action)});
}

/// Goes to the next Catch, Finally or End in the way. When there is none left, it gets where it was going.
void TTargetRunner::Unwind(const TUnwind& unwind)
{
    if (const auto handler = FFrames.Unwind(unwind))
        return SetNextAction(handler);

    switch (unwind.Kind) {
    case TUnwind::TKind::ExitLoop:
        SetNextAction(As<IJQExitLoopAction>(*unwind.ExitLoopAction).LeaveLoop(*this));
        return unwind.Loop->ResetChildrenAtRuntime(true);
    case TUnwind::TKind::ExitList:
        return LeaveList(true);
    case TUnwind::TKind::Failure:
        // The Finally blocks on the way may have met, and caught, failures of their own.
        FLastFailure = unwind.Failure;
        ReportFailure(unwind.Failure);
        return LeaveList(false);
    case TUnwind::TKind::Stop:
        ChangeOutcome([&](TRunOutcome& outcome) {
            outcome.BuildStopped = true;
            outcome.BuildStoppedResult = unwind.StopResult;
        });
        return LeaveList(unwind.StopResult);
    }
}

/// Ends the list before its last action.
void TTargetRunner::LeaveList(bool result)
{
    SetNextAction(nullptr);
    GetCurrentActionList()->GetRootAction()->ResetChildrenAtRuntime(false);
    if (!result)
        FailRun();
}

} // namespace Quillax
