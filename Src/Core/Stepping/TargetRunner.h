#pragma once

#include "Core/Stepping/ExceptionFrame.h"
#include "Core/Stepping/RunControl.h"
#include "Core/Stepping/RunnerContext.h"

#include <span>

namespace Quillax {

/// Runs the actions of one action list, one at a time, asking each where to go on.
///
/// TargetRunner.cpp walks the list, TargetRunnerStep.cpp executes one action and chooses the next, and
/// TargetRunnerScripts.cpp runs the scripts around it.
class TTargetRunner : public TStepperTarget, public TRunnerContext {
public:
    static constexpr int MaxCallDepth = 100;

    explicit TTargetRunner(const TRunSettings& settings);

    void ProcessCommands(TSteppingMode initialStepMode, const TRef<TJQAction>& firstAction) override;
    void UpdateRunState(const TRunOutcome& nested) override;
    /// Runs just these actions of the list, without their children and without breakpoints. Calls are passed over.
    void RunSelection(std::span<const TRef<TJQAction>> actions);

    const TRef<TJQAction>& GetNextAction() const { return FNextAction; }
    /// Between runs this only tells the host which steps it may start a run with.
    void SetNextAction(const TRef<TJQAction>& action);
    /// Forgets the last run's outcome.
    void Reset();
    /// Turns the last run's outcome into a failure.
    void FailRun();
    /// The last action that failed without its failure being ignored.
    const QString& GetErrorActionID() const { return FLastFailure.ActionID; }
    int GetErrorActionInstance() const { return FLastFailure.ActionInstance; }

    void SendActionPausingMessage(TJQAction& action) override;
    void SendActionContinuingMessage(TJQAction& action) override;
    void SendExportLogMessage() override;
    bool GetBuildStopped() const override { return GetOutcome().BuildStopped; }
    bool GetBuildStoppedResult() const override { return GetOutcome().BuildStoppedResult; }
    bool GetExceptionOccurred() const override { return FFrames.HasPendingFailure(); }
    bool ExecuteScript(TJQAction& action, const QString& scriptName, TVariant& result) override;
    void LockObject(const QString& name) override;
    void UnLockObject(const QString& name) override;

private:
    /// What is known so far about the action that is being executed.
    struct TStep {
        const TRef<TJQAction> Action;
        /// False for a Catch, Finally or End whose Try has not run.
        bool HasFrame = true;
        bool Skip = false;
        /// The action did its work, or was rightly skipped.
        bool RanOK = false;
        /// The list goes on as if it had.
        bool Continue = false;
        /// What the action's end record says.
        bool Success = false;
        /// Set when the action has stopped the run, to the result of that stop.
        std::optional<bool> StopResult = {};
        /// The expansion of the log title for the start message.
        TLogTitleCheck TitleCheck = {};
        /// Since the start message: a script may have changed what the log title expands to.
        bool HasRunScripts = false;
    };

    void RunList(const std::function<void()>& run);
    void ProcessCommandsUntilStopped(TSteppingMode initialStepMode);
    std::optional<TSteppingCommand> WaitUntilResumed();
    void DoRun();
    void StepNextAction();
    bool CheckBreakCondition(TJQAction& action) const;
    void UpdateCallStack(const TJQAction* next);

    void StepAction(const TRef<TJQAction>& action);
    void PerformStep(TStep& step);
    void EndStep(const TStep& step);
    void ExecuteAction(TStep& step);
    void NoteStop(TStep& step);
    void RecordResult(const TStep& step);
    void ChooseNextAction(const TStep& step);
    void MoveOn(const TStep& step);
    void Unwind(const TUnwind& unwind);
    void LeaveList(bool result);
    void ReportFailure(const TActionFailure& failure);

    bool CheckCondition(TStep& step);
    bool DoBeforeScript(TStep& step);
    void DoAfterScript(TStep& step);
    bool RunScriptInEngine(TJQAction& action, TBuildScript& script, TVariant& result, QString& errorText);
    void CountRunningScript(int change);

    TRef<TJQAction> FNextAction;
    TRef<TJQAction> FCurrentAction;
    /// The parents whose children are being run, innermost last.
    std::vector<TRef<TJQAction>> FCallStack;
    TJQActionExceptionBlockStack FFrames;
    TActionFailure FLastFailure;
    bool FUserIsStepping = false;
};

} // namespace Quillax
