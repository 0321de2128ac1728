#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Stepping/TargetState.h"
#include "Platform/Base/Exception.h"

namespace Quillax {

/// A run was started on a target whose state does not allow it.
QUILLAX_EXCEPTION(EActionListRunnerException, Exception);

/// Something that the stepper drives: the project task, a dependency runner or an action-list runner.
class IStepperTarget : public virtual IInterface {
public:
    // From any thread.

    virtual TTargetRunnerState GetStepState() const = 0;
    virtual TRunOutcome GetOutcome() const = 0;
    bool GetRunResult() const { return GetOutcome().RunResult; }

    /// False when the target's state does not allow the command, which is then dropped.
    virtual bool SendCommand(TSteppingCommand command) = 0;
    bool SendRunCommand() { return SendCommand(TSteppingCommand::Run); }
    bool SendStepOverCommand() { return SendCommand(TSteppingCommand::StepOver); }
    bool SendStepIntoCommand() { return SendCommand(TSteppingCommand::StepInto); }
    bool InteruptWithPause() { return SendCommand(TSteppingCommand::Pause); }
    bool InteruptWithStop() { return SendCommand(TSteppingCommand::Stop); }
    bool InteruptWithTerminateAction() { return SendCommand(TSteppingCommand::TerminateAction); }
    bool InteruptWithSkipPauseInterval() { return SendCommand(TSteppingCommand::SkipPauseInterval); }

    // On the run's thread, from the stepper.

    /// Runs to the end, waiting for commands while paused. Without a first action it starts at the top of the list.
    virtual void ProcessCommands(TSteppingMode initialStepMode, const TRef<TJQAction>& firstAction) = 0;
    /// Takes the outcome of a nested run that has just returned to this target.
    virtual void UpdateRunState(const TRunOutcome& nested) = 0;
};

/// A target that runs another one, and shows that one's state as its own.
class TDebugTargetNested : public TObject, public IStepperTarget {
public:
    TTargetRunnerState GetStepState() const override;
    TRunOutcome GetOutcome() const override;
    bool SendCommand(TSteppingCommand command) override;
    /// The outcome is the nested target's own, so there is nothing to take.
    void UpdateRunState(const TRunOutcome&) override {}

protected:
    /// May be null. Asked from any thread.
    virtual TRef<IStepperTarget> NestedDebugTarget() const = 0;

    /// The given action, else the list's first executable one. Null for a list without actions; raises for a list
    /// none of whose actions can run.
    static TRef<TJQAction> InitialAction(const TTarget& list, const TRef<TJQAction>& firstAction);
};

} // namespace Quillax
