#pragma once

#include "Core/Stepping/StepperTarget.h"
#include "Platform/Threads/CancellationToken.h"
#include "Platform/Threads/Wait.h"

namespace Quillax {

/// The side of an action-list runner that other threads see: its state, and the commands that change it.
///
/// One mutex guards both, and nothing is called while it is held. A request for the running action is made only while
/// that action is in its body, and the body does not end before the request has returned.
class TStepperTarget : public TObject, public IStepperTarget {
public:
    TTargetRunnerState GetStepState() const override;
    TRunOutcome GetOutcome() const override;
    bool SendCommand(TSteppingCommand command) override;

protected:
    explicit TStepperTarget(const TRef<TStepper>& stepper);

    // The rest belongs to the run's thread.

    /// The stretch of a step in which the action can be stopped, terminated, or have its pause skipped.
    class TBody {
    public:
        TBody(TStepperTarget& target, const TRef<TJQAction>& action);
        TBody(const TBody&) = delete;
        TBody& operator=(const TBody&) = delete;
        ~TBody();

    private:
        TStepperTarget& FTarget;
        TJQAction& FAction;
    };

    template <class TChange>
    void ChangeState(TChange change)
    {
        const std::lock_guard lock(FMutex);
        change(FState);
    }
    template <class TChange>
    void ChangeOutcome(TChange change)
    {
        const std::lock_guard lock(FMutex);
        change(FOutcome);
    }

    /// From stopped to running, with a fresh outcome. Raises in any other state.
    void BeginRun();
    /// Back to stopped. A run that the host has interrupted gets the outcome of a failed stop.
    void EndRun(bool userIsStepping);
    /// Does nothing once the run is interrupted.
    void SetRunState(TTargetState state);
    TTargetState GetRunState() const;
    /// Whether the host has stopped the run or terminated its action.
    bool InteruptHasOccurred() const;
    /// While paused: the run or step command that ends the pause, or nothing when the run is stopped.
    std::optional<TSteppingCommand> WaitForCommand();

    /// Reads again what the action allows.
    void RefreshCurrentAction(const TJQAction& action);
    void SendStateUpdate() const;
    const TEvent& StopEvent() const { return FToken->GetHandle(); }

private:
    class TVisit;

    bool Resume(TSteppingCommand command);
    bool RequestPause();
    bool RequestStop();
    bool DoTerminateAction();
    bool SkipPauseInterval();
    void MarkInterupted();

    const TWeak<TStepper> FStepper;
    const TRef<ICancellationToken> FToken;

    mutable std::mutex FMutex;
    TCondition FChanged;
    TTargetRunnerState FState;
    TRunOutcome FOutcome;
    std::optional<TSteppingCommand> FStepperCommand;
    TRef<TJQAction> FActionInBody;
    bool FStopDelivered = false;
    int FVisitors = 0;
};

} // namespace Quillax
