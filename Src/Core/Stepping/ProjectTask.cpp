/*
 * Chooses where a project run starts, carries it out on a thread of its own and reports its end. A
 * set-up stores the start list, action or selection; `RequestRun` then arms the task, and the next
 * run or step command starts the thread, which hands the task to the stepper and takes the chosen
 * lists through `FTargetRunner`. `CompleteRun` has to follow before a set-up has any effect again.
 * Until then `FRunActive` keeps the set-ups out, so the run's thread reads them without a lock,
 * while `FLock` covers what the command thread shares.
 */
#include "Core/Stepping/ProjectTask.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Messaging/Messages.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Project/ProjectProxy.h"
#include "Core/Project/Target.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Stepping/DependencyRunner.h"
#include "Core/Stepping/SelectedActions.h"
#include "Core/Stepping/Stepper.h"
#include "Core/Utils/SystemUtils.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/PathText.h"

#include <algorithm>

namespace Quillax {

using enum TProjectStartMode;

namespace {

TRef<TJQAction> FirstActionOf(const TRef<TTarget>& list)
{
    return list ? list->GetRootAction()->GetFirstExcutableChildAction() : nullptr;
}

} // namespace

TProjectTask::TProjectTask(const TRef<TStepper>& stepper, TOnRunEnded onRunEnded)
    : FStepper(stepper), FOnRunEnded(std::move(onRunEnded))
{}

TProjectTask::~TProjectTask()
{
    // The project outlives this task, and must not keep the list of a selection that never ran.
    const TFinally restore([this] { RestoreOriginalProject(); });
}

// ----- The project and the set-ups

void TProjectTask::RefuseDuringRun() const
{
    if (FRunActive)
        throw EProjectRunnerException(u"The project cannot be changed or reset while it is running."_s);
}

void TProjectTask::SetProject(const TRef<IJQApplicationInstance>& application, const TRef<IJQProject>& project)
{
    RefuseDuringRun();
    // A pending selection has to be popped while `FProject` is still its proxy, so this comes
    // before the project is replaced.
    RestoreOriginalProject();
    // Application and project are kept together or not at all. The application is stored first
    // because `UseProject` copies it into the run settings.
    FApplication = project ? application : nullptr;
    UseProject(application ? project : nullptr);
    ClearSetup();
}

void TProjectTask::UseProject(const TRef<IJQProject>& project)
{
    FProject = project;
    TRef<TTargetDependencyRunner> runner;
    if (project) {
        const TRunSettings settings{.Application = FApplication,
                                    .Project = project,
                                    .Stepper = FStepper,
                                    .EnableBreakPoints = FEnableBreakPoints,
                                    .ScriptDebuggerEnable = FEnableScriptDebugger};
        runner = Create<TTargetDependencyRunner>(settings, project->GetVariables());
    }
    // The swap leaves the old runner in the local, which is destroyed after the lock has been
    // released, so its destructor does not run under `FLock`.
    const std::lock_guard lock(FLock);
    FTargetRunner.swap(runner);
}

void TProjectTask::Reset()
{
    RefuseDuringRun();
    // This also puts the original project back after a selection, so the statuses below are reset
    // on the real project and not on the proxy.
    ClearSetup();
    FOutcome = {};
    if (!FProject)
        return;
    FProject->ResetBuildStatus();
    for (const char* counter : {"IGNOREDERRORS", "ERRORCOUNT", "OVIGNOREDRUNERRORS", "OVRUNERRORS"})
        FApplication->GetVariableNameSpace()->SetVariableValue(counter, 0);
}

// Returns to the default start, the project's start list, and then takes back the mark that
// `Setup` made, so that `SetupDone` reports no choice.
void TProjectTask::ClearSetup()
{
    if (FRunActive)
        return;
    SetupForRun();
    FSetupDone = false;
}

void TProjectTask::SetupForRun()
{
    SetupForRunTargets({});
}

void TProjectTask::SetupForRunTargets(const TTargets& lists)
{
    if (FRunActive)
        return;
    // `FProject` may be the proxy of a selection, so the real project has to be back before its
    // start list is looked up.
    RestoreOriginalProject();
    const auto start = FProject ? FProject->GetActionLists()->GetStartActionList() : nullptr;
    Setup(smRun, start, nullptr, lists);
}

void TProjectTask::SetupForRunActionList(const TRef<TTarget>& list)
{
    Setup(smRunSelectedAction, list, nullptr);
}

void TProjectTask::SetupForRunFrom(const TRef<TTarget>& list, const TRef<TJQAction>& action)
{
    Setup(smStartFromAction, list, action);
}

void TProjectTask::SetupForRunRestart(const TRef<TTarget>& list, const TRef<TJQAction>& action)
{
    Setup(smRunSelectedAction, list, action);
}

void TProjectTask::SetupForRunSelected(const TRef<TTarget>& list, const TActions& actions, bool includeChildren)
{
    if (FRunActive)
        return;
    ClearSetup();
    if (!FProject) {
        FSetupDone = true;
        return;
    }
    if (!list)
        throw Exception(u"Action List is nil in TDebuggerWorker.RunSelection"_s);

    const auto proxy = Create<TProjectProxy>(FProject);
    const auto selection = CreateListOfSelectedActions(proxy, *list, actions, includeChildren);
    if (!selection->HasActions())
        return;

    proxy->GetActionLists()->PushTarget(selection);
    // `Setup` has to run before `FOriginalProject` is assigned: it calls `RestoreOriginalProject`,
    // which would otherwise undo the selection at once.
    Setup(includeChildren ? smRunSelectedActionAndChildren : smRunSelectedAction, selection, nullptr);
    FSelectedActions = actions;
    FOriginalProject = FProject;
    UseProject(proxy);
    // `UseProject` has made a new runner, which has not been given the start action that `Setup`
    // showed to the old one.
    ShowStart();
}

void TProjectTask::Setup(TProjectStartMode mode, const TRef<TTarget>& list, const TRef<TJQAction>& action,
                         const TTargets& targetsToRun)
{
    if (FRunActive)
        return;
    RestoreOriginalProject();
    FStartMode = mode;
    FRunFromActionList = list;
    FRunFromAction = action;
    FTargetsToRun = targetsToRun;
    FIsAutoBuild = false;
    FSetupDone = true;
    ShowStart();
}

// An explicit start action wins over a list. With lists A, B and C to run and A empty, the first
// action of B is shown; when all three are empty, null is.
void TProjectTask::ShowStart()
{
    if (!FTargetRunner || FRunActive)
        return;
    TRef<TTarget> list = FRunFromActionList;
    if (!FTargetsToRun.empty()) {
        const auto first = std::ranges::find_if(FTargetsToRun, &TTarget::HasActions);
        list = first != FTargetsToRun.end() ? *first : nullptr;
    }
    FTargetRunner->Runner().SetNextAction(FRunFromAction ? FRunFromAction : FirstActionOf(list));
}

void TProjectTask::RestoreOriginalProject()
{
    if (!FOriginalProject)
        return;
    // Popped first, while `FProject` is still the proxy. Emptying `FOriginalProject` afterwards
    // makes a repeated call do nothing.
    FProject->GetActionLists()->PopTarget(std::exchange(FRunFromActionList, nullptr));
    FSelectedActions.clear();
    UseProject(std::exchange(FOriginalProject, nullptr));
}

void TProjectTask::SetEnableBreakPoints(bool enable)
{
    FEnableBreakPoints = enable;
    if (FTargetRunner)
        FTargetRunner->Runner().SetEnableBreakPoints(enable);
}

void TProjectTask::SetEnableScriptDebugger(bool enable)
{
    FEnableScriptDebugger = enable;
    if (FTargetRunner)
        FTargetRunner->Runner().SetScriptDebuggerEnable(enable);
}

TRef<TTargetParamValueList> TProjectTask::GetParamValues() const
{
    return FTargetRunner ? FTargetRunner->GetParamValues() : nullptr;
}

void TProjectTask::SetParamValues(const TTargetParamValueList& values)
{
    if (FTargetRunner && !FRunActive)
        FTargetRunner->SetParamValues(values);
}

// ----- The run's thread, from outside

void TProjectTask::RequestRun()
{
    FRunActive = true;
    // Reset before the request becomes visible: the command thread may start and even finish the
    // run as soon as it sees `FRunRequested`, and a later reset would erase that end.
    FRunEnded.Reset();
    const std::lock_guard lock(FLock);
    FRunRequested = true;
}

bool TProjectTask::SendCommand(TSteppingCommand command)
{
    using enum TSteppingCommand;
    if (command == Run || command == StepInto || command == StepOver) {
        const std::lock_guard lock(FLock);
        // The first such command uses up the request, so a second one is passed on to the nested
        // target and does not start another thread.
        if (std::exchange(FRunRequested, false)) {
            // Either kind of step begins by pausing at the first action.
            StartRunThread(command == Run ? TSteppingMode::None : TSteppingMode::SteppingInto);
            return true;
        }
    }
    return TDebugTargetNested::SendCommand(command);
}

void TProjectTask::StartRunThread(TSteppingMode stepMode)
{
    const auto body = [this, stepMode] { CommandProcessing(stepMode); };
    try {
        FRunThread = TThread("CentralProcessing", body, RunThreadStackSize);
    } catch (const std::exception&) {
        // The host is waiting for the end of this run all the same.
        FOutcome = {.RunResult = false};
        FRunEnded.Set();
        // This happens on the thread that sent the command, with `FLock` still held by
        // `SendCommand`, so the callback must not itself call `CompleteRun` or anything else that
        // takes the lock.
        FOnRunEnded(std::current_exception());
    }
}

void TProjectTask::CompleteRun()
{
    // A short run can report its end before its thread has been stored in `FRunThread`. The
    // assignment is made under this lock, so taking it here waits for that.
    std::unique_lock lock(FLock);
    TThread thread = std::move(FRunThread);
    // Released before the join, so that `SendCommand` and `NestedDebugTarget` are not held up
    // while the thread finishes.
    lock.unlock();
    thread.Join();
    // Cleared before the calls below, because `ShowStart` and `ClearSetup` do nothing during a
    // run.
    FRunActive = false;

    if (!FOriginalProject)
        return ShowStart();
    // A copy, because `ClearSetup` empties `FSelectedActions` when it restores the project.
    const TActions selected = FSelectedActions;
    ClearSetup();
    for (const auto& action : selected)
        action->LoadDynamicProperties();
}

TRunOutcome TProjectTask::GetOutcome() const
{
    // The event starts out set, so before the first run this gives the default `FOutcome`. During
    // a run that field belongs to the run's thread, and the base class answers instead.
    return FRunEnded.IsSet() ? FOutcome : TDebugTargetNested::GetOutcome();
}

TRef<IStepperTarget> TProjectTask::NestedDebugTarget() const
{
    const std::lock_guard lock(FLock);
    return FTargetRunner;
}

// ----- The run's thread

void TProjectTask::CommandProcessing(TSteppingMode stepMode)
{
    std::exception_ptr error;
    try {
        FStepper.lock()->ProcessCommands(RefTo(this), stepMode);
    } catch (...) {
        error = std::current_exception();
    }
    // Set before the callback, so that whoever it notifies already gets the final result from
    // `GetOutcome`.
    FRunEnded.Set();
    FOnRunEnded(error);
}

void TProjectTask::ProcessCommands(TSteppingMode initialStepMode, const TRef<TJQAction>&)
{
    FOutcome = {};
    if (!FTargetRunner)
        return;
    FTargetRunner->Reset();
    // Runs on each way out below, and after the catch block, so the outcome includes what
    // `FailRun` recorded. It is stored before the end message, which reports it.
    const TFinally end([this] {
        FOutcome = FTargetRunner->GetOutcome();
        FTargetRunner->SetTarget(nullptr);
        SendEndMessage();
    });

    try {
        if (!FTargetsToRun.empty())
            return RunTargets(initialStepMode);
        if (!FRunFromActionList)
            throw Exception(u"FRunFromActionList in nil in TDebuggerWorker.DoRun"_s);
        RunTarget(FRunFromActionList, initialStepMode, InitialAction(*FRunFromActionList, FRunFromAction));
    } catch (const std::exception&) {
        FTargetRunner->Runner().FailRun();
        throw;
    }
}

// Goes on only while lists succeed and are not stopped: if the second of three fails, the third
// does not start. A list that ended paused makes the next one begin by pausing, so stepping
// carries on across lists.
void TProjectTask::RunTargets(TSteppingMode stepMode)
{
    for (const auto& list : FTargetsToRun) {
        if (!list->HasActions())
            continue;
        RunTarget(list, stepMode, FirstActionOf(list));
        const TRunOutcome outcome = FTargetRunner->GetOutcome();
        if (!outcome.RunResult || outcome.BuildStopped)
            return;
        stepMode = outcome.IsPaused ? TSteppingMode::SteppingInto : TSteppingMode::None;
    }
}

void TProjectTask::RunTarget(const TRef<TTarget>& list, TSteppingMode stepMode, const TRef<TJQAction>& startAction)
{
    // Nothing is announced for a list without a start action. If no list has one, the run sends
    // neither a start nor an end message.
    if (!startAction)
        return;
    if (!FStartAnnounced)
        SendStartMessage(*list);
    FTargetRunner->SetTarget(list);
    FStepper.lock()->ProcessCommands(FTargetRunner, stepMode, startAction);
}

void TProjectTask::SendStartMessage(const TTarget& entryList)
{
    FApplication->SetEntryActionListID(entryList.GetID());
    const QString fileName = FProject->GetFileName();
    FApplication->GetActionMessageChannel()->GetQueue().PostMessage(TCoreBuildStartMessage{
        .ProjectFile = fileName, .StartedBy = TWindowsUtils::WindowsUserID(), .IsAutoStart = FIsAutoBuild});
    // Set as soon as the start message is posted, so the matching end message follows even if a
    // later step here raises.
    FStartAnnounced = true;
    FTargetRunner->Runner().SendSetLogTitleMessage(fileName.isEmpty() ? u"Unsaved Project"_s
                                                                      : ExtractFileName(fileName));
    // In a run of selected actions `FProject` is the proxy, and the start and completion records
    // both carry it.
    ProjectRunnerMessageService().SendProjectMessage(TProjectStartedMessage{FProject, FStartMode});
}

void TProjectTask::SendEndMessage()
{
    if (!std::exchange(FStartAnnounced, false))
        return;
    const TTargetRunner& runner = FTargetRunner->Runner();
    FApplication->GetActionMessageChannel()->GetQueue().PostMessage(
        TCoreBuildEndMessage{.ErrorActionID = runner.GetErrorActionID(),
                             .ErrorActionInstance = runner.GetErrorActionInstance(),
                             .BuildResult = FOutcome.RunResult,
                             .BuildStopped = FOutcome.BuildStopped});
    ProjectRunnerMessageService().SendProjectMessage(TProjectCompletedMessage{FProject, FOutcome.RunResult});
}

} // namespace Quillax
