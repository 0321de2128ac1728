#include "Core/Stepping/TargetRunnerThread.h"

#include "Core/Stepping/Stepper.h"
#include "Core/Stepping/TargetRunner.h"

namespace Quillax {

namespace {

TRunSettings BranchSettings(const IJQActionContext& group, const TRef<TStepper>& stepper)
{
    return {.Application = group.GetApplicationInstance(),
            .Project = group.GetProject(),
            .Stepper = stepper,
            .DependencyChain = group.GetDependencyChain(),
            .CallDepth = group.GetCallDepth(),
            .IsAsync = true,
            .EnableBreakPoints = false};
}

} // namespace

TTargetRunnerThread::TTargetRunnerThread(const IJQActionContext& group, const TRef<TTarget>& list)
    : FDebugStepper(Create<TStepper>()), FTargetRunner(Create<TTargetRunner>(BranchSettings(group, FDebugStepper))),
      // The branch has a token of its own so that the group can stop it alone, but it follows the run's at once.
      FRunStopped(group.GetStepper()->GetCancellationToken()->GetHandle().Subscribe(
          [token = FDebugStepper->GetCancellationToken()] { token->Cancel(); }))
{
    FTargetRunner->SetTarget(list);
}

TTargetRunnerThread::~TTargetRunnerThread() = default;

void TTargetRunnerThread::Start(std::function<void()> onRunnerTerminate)
{
    const auto body = [this, onRunnerTerminate = std::move(onRunnerTerminate)] {
        Execute();
        onRunnerTerminate();
    };
    FThread = TThread("AsyncBranch", body, RunThreadStackSize);
}

void TTargetRunnerThread::Execute()
{
    try {
        FDebugStepper->ProcessCommands(FTargetRunner, TSteppingMode::None);
        FOutcome = FTargetRunner->GetOutcome();
    } catch (const std::exception& error) {
        FOutcome = {.RunResult = false, .ErrorMsgs = MessageOf(error)};
    }
}

void TTargetRunnerThread::StopSignalled()
{
    FDebugStepper->GetCancellationToken()->Cancel();
    FDebugStepper->Dispatch(TSteppingCommand::Stop);
}

void TTargetRunnerThread::TerminateAction()
{
    FDebugStepper->Dispatch(TSteppingCommand::TerminateAction);
}

TRunOutcome TTargetRunnerThread::Join()
{
    FThread.Join();
    return FOutcome;
}

} // namespace Quillax
