#include "Core/Stepping/ProjectRunner.h"

#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Interfaces/Project.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Stepping/CommandWorker.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"
#include "Platform/Threads/MainThread.h"

namespace Quillax {

namespace {

/// Pumps to the end whatever the pumped work raises, and leaves the first such exception in `error`.
void PumpUntil(const TEvent& done, std::exception_ptr& error)
{
    while (!done.IsSet()) {
        try {
            TMainThreadQueue::PumpUntil(done);
        } catch (...) {
            error = error ? error : std::current_exception();
        }
    }
}

} // namespace

TProjectRunner::TProjectRunner() = default;

TProjectRunner::~TProjectRunner()
{
    const TFinally shutDown([this] {
        if (FStepper)
            Shutdown();
    });
}

void TProjectRunner::CheckStepper() const
{
    if (!FStepper)
        throw EProjectRunnerException(
            "Init needs to be called before interacting with the Project Runner. The stepper has not been initialise.");
}

void TProjectRunner::Init(const TRef<TStepper>& stepper)
{
    if (FStepper)
        throw EProjectRunnerException("Init can only be called once for the project runner.");
    if (!stepper)
        throw EProjectRunnerException("The debug stepper passed to TProjectRunner is not an omni thread worker.");

    stepper->OnOpenProject = std::bind_front(&TProjectRunner::DebuggerOnOpenProject, this);
    stepper->OnReleaseProject = std::bind_front(&TProjectRunner::DebuggerOnReleaseProject, this);
    stepper->OnProjectReady = std::bind_front(&TProjectRunner::DebuggerOnProjectReady, this);
    stepper->OnStateChanged = [this](const TSummaryState& state) {
        Reply([this, state] { FState.FProjectState = state; });
    };
    FStepper = stepper;
    try {
        FWorker = std::make_unique<TCommandWorker>(stepper, [this](std::exception_ptr error) { ReplyError(error); });
    } catch (const std::exception&) {
        throw EProjectRunnerException("The ProjectRunner could not create a controller for the stepper.");
    }
    FState.FHasController = true;
}

void TProjectRunner::SetProject(const TRef<IJQApplicationInstance>& application, const TRef<IJQProject>& project)
{
    CheckStepper();
    if (FProjectRunnerTask)
        FProjectRunnerTask->SetProject(nullptr, nullptr);
    FState.FHasProject = false;
    FStepper->Reset();
    FProjectRunnerTask.reset();
    if (!application || !project)
        return;

    // Lists that were chosen in another project must not run in this one.
    std::erase_if(FTargetsToRun, [&](const TRef<TTarget>& list) {
        return project->GetActionLists()->GetListByTargetID(list->GetTargetID()) != list;
    });
    FProjectRunnerTask = CreateProjectRunnerTask(FStepper, [this](std::exception_ptr error) {
        ReplyError(error);
        Reply([this] { OnRunEnded(); });
    });
    FProjectRunnerTask->SetProject(application, project);
    FStepper->Init(FProjectRunnerTask);
    FState.FHasProject = true;
}

TRef<TProjectTask> TProjectRunner::CreateProjectRunnerTask(const TRef<TStepper>& stepper,
                                                           TProjectTask::TOnRunEnded onRunEnded)
{
    return Create<TProjectTask>(stepper, std::move(onRunEnded));
}

void TProjectRunner::SetTargetsToRun(const TRef<IJQApplicationInstance>& application, const QStringList& targetIDs)
{
    if (IsRunActive())
        throw EProjectRunnerException("The action lists to run cannot be changed during a run.");
    TProjectTask::TTargets lists;
    for (const QString& targetID : targetIDs) {
        auto list = application->GetProject()->GetActionLists()->GetListByTargetID(targetID);
        if (!list)
            throw EProjectRunnerException(Format("Action List [%s] not found in project", targetID));
        lists.push_back(std::move(list));
    }
    FTargetsToRun = std::move(lists);
    if (FProjectRunnerTask)
        FProjectRunnerTask->ClearSetup();
}

void TProjectRunner::Resume(TSteppingCommand command)
{
    CheckStepper();
    if (!FState.CanProcessCommands())
        return;
    if (!IsRunActive()) {
        if (!FProjectRunnerTask->SetupDone())
            FProjectRunnerTask->SetupForRunTargets(FTargetsToRun);
        FProjectRunnerTask->ShowStart();
        if (!FProjectRunnerTask->GetStepState().Allows(command))
            return;
        FProjectRunnerTask->RequestRun();
    }
    FWorker->Send(command);
}

void TProjectRunner::Interupt(TSteppingCommand command)
{
    CheckStepper();
    if (!FState.CanProcessCommands() || !IsRunActive())
        return;
    // First, so that an action that starts after the command has been delivered finds the token cancelled.
    if (command == TSteppingCommand::Stop)
        FStepper->GetCancellationToken()->Cancel();
    FWorker->Send(command);
}

void TProjectRunner::OnRunEnded()
{
    FStepper->GetCancellationToken()->Reset();
    {
        const TFinally showState([this] {
            FStepper->TargetUpdated();
            FState.FProjectState = FStepper->GetSummaryState();
        });
        FProjectRunnerTask->CompleteRun();
    }
    HandleCommandProcessingCompleted();
}

void TProjectRunner::HandleCommandProcessingCompleted()
{
    // A copy, because the handler may replace itself.
    if (const auto onCompleted = OnCompleted)
        onCompleted(*this);
}

void TProjectRunner::Reply(std::function<void()> reply)
{
    TMainThreadQueue::Post([accepted = FAcceptsReplies, reply = std::move(reply)] {
        if (*accepted)
            reply();
    });
}

void TProjectRunner::ReplyError(const std::exception_ptr& error)
{
    if (error)
        Reply([error] { std::rethrow_exception(error); });
}

void TProjectRunner::Pump()
{
    TMainThreadQueue::Pump();
}

void TProjectRunner::Shutdown()
{
    CheckStepper();
    if (!FState.FHasController)
        return;
    Stop();
    FState.FHasController = *FAcceptsReplies = false;

    // Either thread may be waiting for this one.
    std::exception_ptr error;
    PumpUntil(FWorker->Finish(), error);
    FWorker.reset();
    if (IsRunActive()) {
        PumpUntil(FProjectRunnerTask->RunEnded(), error);
        FProjectRunnerTask->CompleteRun();
    }

    FStepper->Reset();
    FStepper->OnOpenProject = {};
    FStepper->OnReleaseProject = {};
    FStepper->OnProjectReady = {};
    FStepper->OnStateChanged = {};
    if (error)
        std::rethrow_exception(error);
}

void TProjectRunner::ProjectTargetUpdated()
{
    if (FProjectRunnerTask)
        FProjectRunnerTask->ShowStart();
    if (FStepper)
        FStepper->TargetUpdated();
}

bool TProjectRunner::GetRunResult() const
{
    return FProjectRunnerTask && FProjectRunnerTask->GetRunResult();
}

TRef<IJQApplicationInstance> TProjectRunner::DebuggerOnOpenProject(const QString&, const TRef<IJQApplicationInstance>&,
                                                                   bool, bool)
{
    return nullptr;
}

bool TProjectRunner::DebuggerOnReleaseProject(const QString&, const QString&)
{
    return false;
}

void TProjectRunner::DebuggerOnProjectReady(const TRef<IJQApplicationInstance>&) {}

} // namespace Quillax
