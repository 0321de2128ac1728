#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/Types.h"

#include <optional>

namespace Quillax {

/// How a run of an action list ended, or how it stands so far.
struct TRunOutcome {
    /// False after a failure, and after a stop whose result is failure.
    bool RunResult = true;
    /// Ended by Stop Run or by the host.
    bool BuildStopped = false;
    bool BuildStoppedResult = true;
    /// Ended by the host, so that not even a Finally block may run.
    bool Interupted = false;
    /// The user was stepping or had asked for a pause, so whatever runs next is to pause first.
    bool IsPaused = false;
    QString ErrorMsgs;
    QString ErrorActionDesc;
};

/// Where an action-list runner stands, and which commands that allows.
struct TTargetRunnerState {
    TTargetState RunState = TTargetState::asStopped;
    std::optional<TJQActionType> CurrentActionType;
    std::optional<TJQActionType> NextActionType;
    /// The current action is in its body, where requests from other threads can reach it.
    bool InBody = false;
    bool CurrentActionCanTerminate = false;
    bool CurrentActionCanSkipPause = false;
    /// How many scripts of the current action are running, one inside the other.
    int RunningScripts = 0;

    bool IsStopped() const { return RunState == TTargetState::asStopped; }
    bool IsPaused() const { return RunState == TTargetState::asPaused; }
    bool IsRunning() const { return RunState == TTargetState::asRunning; }
    bool IsStepping() const { return RunState == TTargetState::asStepping; }
    /// The host has stopped the run or terminated its action.
    bool IsInterupted() const;

    bool CanRun() const { return IsStopped() || IsPaused(); }
    bool CanStepOver() const { return CanRun() && NextActionType; }
    bool CanStepInto() const;
    bool CanPause() const;
    bool CanStop() const;
    bool CanTerminateAction() const { return InBody && (CurrentActionCanTerminate || RunningScripts > 0); }
    bool CanSkipPauseInterval() const;
    bool Allows(TSteppingCommand command) const;
};

/// What a host needs to know to enable its commands.
struct TSummaryState {
    bool CanTerminateAction = false;
    bool CanSkipPauseInterval = false;
    bool CanPause = false;
    bool CanRun = true;
    bool CanStepOver = false;
    bool CanStepInto = false;
    bool CanStop = false;
    bool CanProcessCommands = true;
    bool IsStopped = true;
    bool IsRunning = false;
    bool IsWaiting = false;

    static TSummaryState Of(const TTargetRunnerState& state);
    bool operator==(const TSummaryState&) const = default;
};

} // namespace Quillax
