#pragma once

#include "Core/Stepping/ProjectTask.h"
#include "Core/Stepping/Stepper.h"

#include <QStringList>

namespace Quillax {

class TCommandWorker;

/// What the host may do next, as of its last `Pump`. Without a project and a worker, nothing.
class TProjectRunnerState {
public:
    bool HasProject() const { return FHasProject; }
    bool HasController() const { return FHasController; }
    bool HasProjectAndController() const { return FHasProject && FHasController; }

    bool CanRun() const { return Flag(&TSummaryState::CanRun); }
    bool CanStepOver() const { return Flag(&TSummaryState::CanStepOver); }
    bool CanStepInto() const { return Flag(&TSummaryState::CanStepInto); }
    bool CanPause() const { return Flag(&TSummaryState::CanPause); }
    bool CanStop() const { return Flag(&TSummaryState::CanStop); }
    bool CanTerminateAction() const { return Flag(&TSummaryState::CanTerminateAction); }
    bool CanSkipPauseInterval() const { return Flag(&TSummaryState::CanSkipPauseInterval); }
    bool CanProcessCommands() const { return Flag(&TSummaryState::CanProcessCommands); }
    bool IsStopped() const { return Flag(&TSummaryState::IsStopped); }
    bool IsRunning() const { return Flag(&TSummaryState::IsRunning); }
    /// Paused between two actions.
    bool IsWaiting() const { return Flag(&TSummaryState::IsWaiting); }

private:
    friend class TProjectRunner;

    bool Flag(bool TSummaryState::*flag) const { return HasProjectAndController() && FProjectState.*flag; }

    bool FHasProject = false;
    bool FHasController = false;
    TSummaryState FProjectState;
};

/// How a host runs a project. It lives on the main thread, and its answers arrive when that thread pumps:
///
///     TProjectRunner runner;
///     runner.Init(Create<TStepper>());
///     runner.SetProject(application, project);
///     runner.OnCompleted = [&](TProjectRunner&) { done.Set(); };
///     runner.Run();
///     TMainThreadQueue::PumpUntil(done);
///
/// An exception that ends a run is raised out of the pump. `OnCompleted` still follows, with the next one.
class TProjectRunner {
public:
    TProjectRunner();
    TProjectRunner(const TProjectRunner&) = delete;
    TProjectRunner& operator=(const TProjectRunner&) = delete;
    /// Shuts down. A descendant whose hooks a run may still call does that in its own destructor.
    virtual ~TProjectRunner();

    /// May start the next run.
    std::function<void(TProjectRunner& sender)> OnCompleted;

    /// Once, before anything else.
    void Init(const TRef<TStepper>& stepper);
    /// Raises during a run. With null there is no project.
    virtual void SetProject(const TRef<IJQApplicationInstance>& application, const TRef<IJQProject>& project);
    /// The lists that runs start with, in place of "Default" and of any earlier set-up.
    void SetTargetsToRun(const TRef<IJQApplicationInstance>& application, const QStringList& targetIDs);
    /// For the other set-ups, breakpoints and `Reset`. Null without a project.
    const TRef<TProjectTask>& GetTask() const { return FProjectRunnerTask; }

    // A command that the run's state does not allow is dropped.

    /// `Run` and `StepOver` start a run, `StepOver` pausing before the first action, or go on with a paused one.
    /// `StepInto` goes into the call that a paused run stands at; before a run it starts one only where the first
    /// action is such a call (an action list, an included project, an Async Group: `CanStepInto`), and is dropped
    /// otherwise.
    void Run() { Resume(TSteppingCommand::Run); }
    void StepInto() { Resume(TSteppingCommand::StepInto); }
    void StepOver() { Resume(TSteppingCommand::StepOver); }
    void Pause() { Interupt(TSteppingCommand::Pause); }
    /// Ends the run, without its Finally blocks, once the current action has given up.
    void Stop() { Interupt(TSteppingCommand::Stop); }
    /// Ends the run by force, where the current action allows that.
    void TerminateAction() { Interupt(TSteppingCommand::TerminateAction); }
    void SkipPauseInterval() { Interupt(TSteppingCommand::SkipPauseInterval); }

    /// Handles the answers that have arrived.
    void Pump();
    /// Stops a run and waits for it, pumping meanwhile. `OnCompleted` is not called any more.
    void Shutdown();
    /// Asks for a new snapshot of the state.
    void ProjectTargetUpdated();

    const TProjectRunnerState& GetState() const { return FState; }
    /// From the command that starts a run until just before its `OnCompleted`.
    bool IsRunActive() const { return FProjectRunnerTask && FProjectRunnerTask->IsRunActive(); }
    bool GetRunResult() const;

protected:
    virtual void HandleCommandProcessingCompleted();
    virtual TRef<TProjectTask> CreateProjectRunnerTask(const TRef<TStepper>& stepper,
                                                       TProjectTask::TOnRunEnded onRunEnded);

    // For a host that shows the projects that the user steps into. See `TStepper::OpenProject`.

    virtual TRef<IJQApplicationInstance> DebuggerOnOpenProject(const QString& projectFile,
                                                               const TRef<IJQApplicationInstance>& parent,
                                                               bool useLogFile, bool hookNamespace);
    virtual bool DebuggerOnReleaseProject(const QString& projectFile, const QString& parentProjectFile);
    virtual void DebuggerOnProjectReady(const TRef<IJQApplicationInstance>& instance);

private:
    void CheckStepper() const;
    void Resume(TSteppingCommand command);
    void Interupt(TSteppingCommand command);
    void OnRunEnded();
    /// From any thread: runs the reply when the host next pumps, unless the runner has shut down by then.
    void Reply(std::function<void()> reply);
    void ReplyError(const std::exception_ptr& error);

    TRef<TStepper> FStepper;
    std::unique_ptr<TCommandWorker> FWorker;
    TRef<TProjectTask> FProjectRunnerTask;
    TProjectTask::TTargets FTargetsToRun;
    TProjectRunnerState FState;
    /// Shared with the replies that are still queued; read and written on the main thread only.
    const std::shared_ptr<bool> FAcceptsReplies = std::make_shared<bool>(true);
};

} // namespace Quillax
