#pragma once

#include "Core/Stepping/ProjectRunnerMessageService.h"
#include "Core/Stepping/StepperTarget.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Thread.h"

#include <exception>
#include <functional>

namespace Quillax {

class TTargetDependencyRunner;

/// A project runner or its task was used out of turn.
QUILLAX_EXCEPTION(EProjectRunnerException, Exception);

/// The outermost target of every run: it knows where the run starts, owns the run's thread, and announces the start
/// and the end. Its own operations belong to the host's thread, between runs.
class TProjectTask : public TDebugTargetNested {
public:
    /// Called on the run's thread as its last deed, with the exception that ended the run, if one did.
    using TOnRunEnded = std::function<void(std::exception_ptr error)>;
    using TTargets = std::vector<TRef<TTarget>>;
    using TActions = std::vector<TRef<TJQAction>>;

    TProjectTask(const TRef<TStepper>& stepper, TOnRunEnded onRunEnded);
    ~TProjectTask() override;

    /// These two raise during a run.
    void SetProject(const TRef<IJQApplicationInstance>& application, const TRef<IJQProject>& project);
    /// Forgets the set-up and the last run's result, and clears the actions' statuses and the error counters.
    void Reset();

    // A set-up chooses where runs start until the next one. During a run it changes nothing.

    void SetupForRun();
    void SetupForRunTargets(const TTargets& lists);
    void SetupForStepInto() { SetupForRun(); }
    void SetupForStepOver() { SetupForRun(); }
    void SetupForRunActionList(const TRef<TTarget>& list);
    void SetupForRunFrom(const TRef<TTarget>& list, const TRef<TJQAction>& action);
    void SetupForRunRestart(const TRef<TTarget>& list, const TRef<TJQAction>& action);
    /// For one run, of copies of the actions. When none of them can run, there is no set-up afterwards.
    void SetupForRunSelected(const TRef<TTarget>& list, const TActions& actions, bool includeChildren);
    bool SetupDone() const { return FSetupDone; }
    void ClearSetup();
    /// Between runs, looks again for the action that the next one starts with, which decides the steps it may start by.
    void ShowStart();

    bool GetEnableBreakPoints() const { return FEnableBreakPoints; }
    void SetEnableBreakPoints(bool enable);
    bool GetEnableScriptDebugger() const { return FEnableScriptDebugger; }
    void SetEnableScriptDebugger(bool enable);
    /// What the start record says. Every set-up clears it, so set it afterwards.
    bool GetIsAutoBuild() const { return FIsAutoBuild; }
    void SetIsAutoBuild(bool isAutoBuild) { FIsAutoBuild = isAutoBuild; }
    /// The values for the parameters of the lists that a run starts with.
    TRef<TTargetParamValueList> GetParamValues() const;
    void SetParamValues(const TTargetParamValueList& values);

    // The project runner's side of a run.

    /// Lets the next run or step command start the run's thread.
    void RequestRun();
    /// From `RequestRun` until `CompleteRun`.
    bool IsRunActive() const { return FRunActive; }
    /// Set while the run's thread has nothing left to do.
    const TEvent& RunEnded() const { return FRunEnded; }
    /// Joins the run's thread, and puts the project back after a run of selected actions.
    void CompleteRun();

    bool SendCommand(TSteppingCommand command) override;
    TRunOutcome GetOutcome() const override;
    void ProcessCommands(TSteppingMode initialStepMode, const TRef<TJQAction>& firstAction) override;

protected:
    TRef<IStepperTarget> NestedDebugTarget() const override;

private:
    void RefuseDuringRun() const;
    void UseProject(const TRef<IJQProject>& project);
    void Setup(TProjectStartMode mode, const TRef<TTarget>& list, const TRef<TJQAction>& action,
               const TTargets& targetsToRun = {});
    void RestoreOriginalProject();

    void StartRunThread(TSteppingMode stepMode);
    void CommandProcessing(TSteppingMode stepMode);
    void RunTargets(TSteppingMode stepMode);
    void RunTarget(const TRef<TTarget>& list, TSteppingMode stepMode, const TRef<TJQAction>& startAction);
    void SendStartMessage(const TTarget& entryList);
    void SendEndMessage();

    const TWeak<TStepper> FStepper;
    const TOnRunEnded FOnRunEnded;
    TRef<IJQApplicationInstance> FApplication;
    TRef<IJQProject> FProject;
    /// The real project, while `FProject` is the proxy of a run of selected actions.
    TRef<IJQProject> FOriginalProject;
    TActions FSelectedActions;

    bool FSetupDone = false;
    bool FEnableBreakPoints = false;
    bool FEnableScriptDebugger = false;
    bool FIsAutoBuild = false;
    TProjectStartMode FStartMode = TProjectStartMode::smRun;
    TRef<TTarget> FRunFromActionList;
    TRef<TJQAction> FRunFromAction;
    TTargets FTargetsToRun;

    bool FRunActive = false;
    bool FStartAnnounced = false;
    /// Written by the run's thread, and read once that has ended.
    TRunOutcome FOutcome;
    TEvent FRunEnded{TEvent::TReset::Manual, true};

    /// Guards what follows against the thread that delivers commands.
    mutable std::mutex FLock;
    TRef<TTargetDependencyRunner> FTargetRunner;
    bool FRunRequested = false;
    TThread FRunThread;
};

} // namespace Quillax
