#include "Core/Stepping/TargetState.h"

namespace Quillax {

bool TTargetRunnerState::IsInterupted() const
{
    return RunState == TTargetState::asInteruptStopping || RunState == TTargetState::asInteruptStopped;
}

bool TTargetRunnerState::CanStepInto() const
{
    using enum TJQActionType;
    return CanRun() && (NextActionType == atAsyncAction || NextActionType == atRunActionListAction ||
                        NextActionType == atIncludeProjectAction);
}

bool TTargetRunnerState::CanPause() const
{
    const auto type = CurrentActionType ? CurrentActionType : NextActionType;
    return (IsStepping() || IsRunning()) && type != TJQActionType::atAsyncAction;
}

bool TTargetRunnerState::CanStop() const
{
    return IsPaused() || IsStepping() || IsRunning() || RunState == TTargetState::asPausing;
}

bool TTargetRunnerState::CanSkipPauseInterval() const
{
    return CurrentActionCanSkipPause && !IsInterupted();
}

bool TTargetRunnerState::Allows(TSteppingCommand command) const
{
    switch (command) {
    case TSteppingCommand::Run:
        return CanRun();
    case TSteppingCommand::StepOver:
        return CanStepOver();
    case TSteppingCommand::StepInto:
        return CanStepInto();
    case TSteppingCommand::Pause:
        return CanPause();
    case TSteppingCommand::Stop:
        return CanStop();
    case TSteppingCommand::TerminateAction:
        return CanTerminateAction();
    case TSteppingCommand::SkipPauseInterval:
        return CanSkipPauseInterval();
    }
    return false;
}

TSummaryState TSummaryState::Of(const TTargetRunnerState& state)
{
    return {.CanTerminateAction = state.CanTerminateAction(),
            .CanSkipPauseInterval = state.CanSkipPauseInterval(),
            .CanPause = state.CanPause(),
            .CanRun = state.CanRun(),
            .CanStepOver = state.CanStepOver(),
            .CanStepInto = state.CanStepInto(),
            .CanStop = state.CanStop(),
            .IsStopped = state.IsStopped(),
            .IsRunning = state.IsRunning(),
            .IsWaiting = state.IsPaused()};
}

} // namespace Quillax
