#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Stepping/TargetState.h"
#include "Platform/Threads/Event.h"

#include <vector>

namespace Quillax {

class TTargetRunnerThread;

/// The branches of one execution of an Async Group. While they run, each of the group's runnable children hangs under
/// an action list of its own.
class TAsyncBranches {
public:
    explicit TAsyncBranches(TJQAction& group);
    ~TAsyncBranches();

    /// Runs them, at most `maxThreads` at once, and answers their outcomes in order. The first `maxThreads` starts are
    /// `startDelay` apart. An interruption of the group stops those that run, and the others never start.
    std::vector<TRunOutcome> Run(int maxThreads, TMilliseconds startDelay);
    /// From any thread.
    void TerminateAction();

private:
    struct TBranch {
        TRef<TJQAction> Action;
        TRef<TTarget> Target;
        std::unique_ptr<TTargetRunnerThread> RunnerThread;
    };

    TRef<TTarget> CreateBranchList() const;
    void StartAndWait(int maxThreads, TMilliseconds startDelay);
    std::vector<TRunOutcome> StopAndCollect();

    TJQAction& FGroup;
    std::atomic<int> FEndedCount = 0;
    TEvent FBranchEnded{TEvent::TReset::Auto};
    std::vector<TBranch> FBranches;
};

} // namespace Quillax
