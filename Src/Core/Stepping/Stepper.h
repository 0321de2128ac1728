#pragma once

#include "Core/Stepping/StepperTarget.h"
#include "Platform/Threads/CancellationToken.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Quillax {

/// The stack of a thread that runs action lists: a hundred nested calls, each with a script engine, must fit.
inline constexpr std::size_t RunThreadStackSize = 16 << 20;

/// Keeps the stack of nested runs of one thread, and hands the host's commands to the innermost.
class TStepper : public TObject {
public:
    using TOnOpenProject = std::function<TRef<IJQApplicationInstance>(
        const QString& projectFile, const TRef<IJQApplicationInstance>& parent, bool useLogFile, bool hookNamespace)>;
    using TOnReleaseProject = std::function<bool(const QString& projectFile, const QString& parentProjectFile)>;
    using TOnProjectReady = std::function<void(const TRef<IJQApplicationInstance>& instance)>;

    /// With a cancellation token of its own.
    TStepper();
    explicit TStepper(TRef<TCancellationToken> token);

    /// The host's callbacks for included projects, which run on the main thread. Set them before a run.
    TOnOpenProject OnOpenProject;
    TOnReleaseProject OnReleaseProject;
    TOnProjectReady OnProjectReady;
    /// Hears every snapshot that differs from the one before, in order and under a lock: it may only queue it.
    std::function<void(const TSummaryState&)> OnStateChanged;

    /// Sets the target that receives commands while nothing runs.
    void Init(const TRef<IStepperTarget>& baseTarget);
    /// Forgets every target.
    void Reset();

    /// Runs the target as a nested run on this thread, and passes its outcome to the target that it returns to.
    void ProcessCommands(const TRef<IStepperTarget>& target, TSteppingMode stepMode,
                         const TRef<TJQAction>& firstAction = nullptr);
    /// Null when nothing runs.
    TRef<IStepperTarget> PeekTarget() const;
    int TargetCount() const;

    /// Hands the command to the innermost target, from any thread. False when it was dropped.
    bool Dispatch(TSteppingCommand command);
    /// The mode of the last command that was accepted.
    TSteppingMode GetStepMode() const { return FStepMode; }
    /// Cancelled when the host stops the run.
    const TRef<TCancellationToken>& GetCancellationToken() const { return FToken; }

    /// Takes a new snapshot of the current target's state.
    void TargetUpdated();
    TSummaryState GetSummaryState() const;

    /// Null when the host does not open projects.
    TRef<IJQApplicationInstance> OpenProject(const QString& projectFile, const TRef<IJQApplicationInstance>& parent,
                                             bool useLogFile, bool hookNamespace);
    /// Whether the host has taken the instance over.
    bool ReleaseProject(const IJQApplicationInstance& instance, const IJQApplicationInstance& parent);
    void ProjectReady(const TRef<IJQApplicationInstance>& instance);
    /// Runs the method on the main thread and waits for it.
    static void InternalSync(const std::function<void()>& method);

private:
    void PushTarget(const TRef<IStepperTarget>& target);
    void PopTarget(const TRunOutcome& outcome);
    TRef<IStepperTarget> CurrentTarget() const;
    std::vector<TRef<IStepperTarget>> InnermostFirst() const;
    bool Resume(TSteppingCommand command, TSteppingMode mode);
    bool Interupt(TSteppingCommand command);

    const TRef<TCancellationToken> FToken;
    std::atomic<TSteppingMode> FStepMode = TSteppingMode::None;

    mutable std::mutex FTargetStackLock;
    TRef<IStepperTarget> FBaseTarget;
    std::vector<TRef<IStepperTarget>> FTargetStack;

    mutable std::mutex FSummaryLock;
    TSummaryState FSummaryState;
};

} // namespace Quillax
