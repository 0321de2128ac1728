/*
 * Keeps the stack of running targets and routes the host's commands to them. ProcessCommands holds
 * a target on the stack for the length of its run, then passes its outcome to the target beneath.
 * Run and step commands go to the current target alone, while other commands look from the
 * innermost target outward. FTargetStackLock is released before a target is called; where both
 * locks are needed, FSummaryLock is taken first.
 */
#include "Core/Stepping/Stepper.h"

#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Project/Target.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Threads/MainThread.h"

#include <utility>

namespace Quillax {

TStepper::TStepper() : TStepper(Create<TCancellationToken>()) {}

TStepper::TStepper(TRef<TCancellationToken> token) : FToken(std::move(token)) {}

void TStepper::Init(const TRef<IStepperTarget>& baseTarget)
{
    if (!baseTarget)
        throw EArgumentException("ABaseTarget in TStepper.Init was passed as nil");
    {
        const std::lock_guard lock(FTargetStackLock);
        FBaseTarget = baseTarget;
    }
    TargetUpdated();
}

void TStepper::Reset()
{
    // Declared first, so that the targets are released after the lock.
    std::vector<TRef<IStepperTarget>> forgotten;
    const std::lock_guard lock(FTargetStackLock);
    forgotten.swap(FTargetStack);
    forgotten.push_back(std::move(FBaseTarget));
}

void TStepper::ProcessCommands(const TRef<IStepperTarget>& target, TSteppingMode stepMode,
                               const TRef<TJQAction>& firstAction)
{
    // Comes before the TFinally, so a null target raises while there is nothing to pop.
    PushTarget(target);
    // A run that breaks down stops the whole run; only wrong parameters are an ordinary failure of the call.
    TRunOutcome outcome{.RunResult = false, .BuildStopped = true, .BuildStoppedResult = false};
    // Captures the outcome by reference and so reports whatever it holds when the scope ends,
    // whether by return or by exception.
    const TFinally pop([&] { PopTarget(outcome); });
    try {
        target->ProcessCommands(stepMode, firstAction);
    } catch (const ETargetParameterException&) {
        // Replaces the pessimistic outcome: the call has failed, but BuildStopped is back at its
        // default.
        outcome = {.RunResult = false};
        throw;
    }
    outcome = target->GetOutcome();
}

void TStepper::PushTarget(const TRef<IStepperTarget>& target)
{
    if (!target)
        throw Exception(u"Nil target is being pushed on the stack!"_s);
    const std::lock_guard lock(FTargetStackLock);
    FTargetStack.push_back(target);
}

// The caller is told only after the lock is released. The outermost target has no caller, so its
// outcome is passed to nobody here.
void TStepper::PopTarget(const TRunOutcome& outcome)
{
    {
        const std::lock_guard lock(FTargetStackLock);
        if (!FTargetStack.empty())
            FTargetStack.pop_back();
    }
    if (const auto caller = PeekTarget())
        caller->UpdateRunState(outcome);
}

TRef<IStepperTarget> TStepper::PeekTarget() const
{
    const std::lock_guard lock(FTargetStackLock);
    return FTargetStack.empty() ? nullptr : FTargetStack.back();
}

int TStepper::TargetCount() const
{
    const std::lock_guard lock(FTargetStackLock);
    return int(FTargetStack.size());
}

// Unlike PeekTarget, falls back to the base target when nothing runs, so that a first Run command
// has a receiver.
TRef<IStepperTarget> TStepper::CurrentTarget() const
{
    const std::lock_guard lock(FTargetStackLock);
    return FTargetStack.empty() ? FBaseTarget : FTargetStack.back();
}

// The copy holds references, so the targets outlive a pop that happens while commands are being
// sent.
std::vector<TRef<IStepperTarget>> TStepper::InnermostFirst() const
{
    const std::lock_guard lock(FTargetStackLock);
    return {FTargetStack.rbegin(), FTargetStack.rend()};
}

bool TStepper::Dispatch(TSteppingCommand command)
{
    switch (command) {
    case TSteppingCommand::Run:
        return Resume(command, TSteppingMode::None);
    case TSteppingCommand::StepInto:
        return Resume(command, TSteppingMode::SteppingInto);
    case TSteppingCommand::StepOver:
        return Resume(command, TSteppingMode::SteppingOver);
    default:
        // The stepping mode is cleared only if some target took the command; a refused one leaves
        // it alone.
        if (!Interupt(command))
            return false;
        FStepMode = TSteppingMode::None;
        return true;
    }
}

// The state may change between the check and SendCommand, so the command can still be refused. The
// previous mode is then put back.
bool TStepper::Resume(TSteppingCommand command, TSteppingMode mode)
{
    const auto target = CurrentTarget();
    if (!target || !target->GetStepState().Allows(command))
        return false;
    // The run's thread reads the mode as soon as it wakes.
    const TSteppingMode previous = FStepMode.exchange(mode);
    if (target->SendCommand(command))
        return true;
    FStepMode = previous;
    return false;
}

// If A has called B and B has called C, a stop goes to C, B and A in turn. Another command goes to
// C alone, or to B if C is stopped. The result is true if at least one target accepted.
bool TStepper::Interupt(TSteppingCommand command)
{
    bool accepted = false;
    for (const auto& target : InnermostFirst()) {
        // A called list that is just starting or ending leaves the command to its caller.
        if (target->GetStepState().IsStopped())
            continue;
        accepted |= target->SendCommand(command);
        // A stop is for the calling actions too, which might otherwise go on to retry or to pause.
        if (command != TSteppingCommand::Stop)
            break;
    }
    return accepted;
}

// The lock is held through the callback, so that state changes are reported one at a time and in
// order.
void TStepper::TargetUpdated()
{
    const std::lock_guard lock(FSummaryLock);
    const auto target = CurrentTarget();
    if (!target)
        return;
    const auto state = TSummaryState::Of(target->GetStepState());
    // The new state is stored even without a listener, and an unchanged one is not reported.
    if (std::exchange(FSummaryState, state) != state && OnStateChanged)
        OnStateChanged(state);
}

TSummaryState TStepper::GetSummaryState() const
{
    const std::lock_guard lock(FSummaryLock);
    return FSummaryState;
}

TRef<IJQApplicationInstance> TStepper::OpenProject(const QString& projectFile,
                                                   const TRef<IJQApplicationInstance>& parent, bool useLogFile,
                                                   bool hookNamespace)
{
    TRef<IJQApplicationInstance> instance;
    // The result is read right afterwards, so InternalSync must not return before the method has
    // run. Without a handler the instance stays null.
    if (OnOpenProject)
        InternalSync([&] { instance = OnOpenProject(projectFile, parent, useLogFile, hookNamespace); });
    return instance;
}

// Without a handler the answer is false, meaning that nobody has taken the project over.
bool TStepper::ReleaseProject(const IJQApplicationInstance& instance, const IJQApplicationInstance& parent)
{
    bool takenOver = false;
    if (OnReleaseProject)
        InternalSync([&] { takenOver = OnReleaseProject(instance.GetProjectFileName(), parent.GetProjectFileName()); });
    return takenOver;
}

void TStepper::ProjectReady(const TRef<IJQApplicationInstance>& instance)
{
    if (OnProjectReady)
        InternalSync([&] { OnProjectReady(instance); });
}

void TStepper::InternalSync(const std::function<void()>& method)
{
    TMainThreadQueue::Synchronize(method);
}

} // namespace Quillax
