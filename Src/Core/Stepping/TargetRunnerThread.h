#pragma once

#include "Core/Stepping/RunnerContext.h"
#include "Core/Stepping/TargetState.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Thread.h"

namespace Quillax {

class TTargetRunner;

/// One branch of an Async Group: a list that runs on a thread and a stepper of its own, without breakpoints.
class TTargetRunnerThread {
public:
    /// `group` is the context that the Async Group runs in.
    TTargetRunnerThread(const IJQActionContext& group, const TRef<TTarget>& list);
    ~TTargetRunnerThread();

    /// `onRunnerTerminate` is the last thing that the branch's thread does.
    void Start(std::function<void()> onRunnerTerminate);
    /// These two may be called from any thread, at any time.
    void StopSignalled();
    void TerminateAction();

    /// Waits for the thread. A branch that was never started has succeeded.
    TRunOutcome Join();

private:
    void Execute();

    const TRef<TStepper> FDebugStepper;
    const TRef<TTargetRunner> FTargetRunner;
    const TSubscription FRunStopped;
    TRunOutcome FOutcome;
    TThread FThread;
};

} // namespace Quillax
