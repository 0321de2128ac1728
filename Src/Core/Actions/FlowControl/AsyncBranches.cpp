#include "Core/Actions/FlowControl/AsyncBranches.h"

#include "Core/ActionBase/Action.h"
#include "Core/Project/Target.h"
#include "Core/Stepping/TargetRunnerThread.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Threads/Wait.h"

namespace Quillax {

namespace {

/// The action stays in the group's own child list all the while.
void HangUnder(TJQAction& action, const TRef<TJQAction>& parent)
{
    action.InternalSetParent(parent);
    if (auto* owner = Supports<IOwnsVariableNamespace>(&action))
        owner->UpdateNamespaceParent();
}

} // namespace

TAsyncBranches::TAsyncBranches(TJQAction& group) : FGroup(group)
{
    for (const auto& child : group.ChildActions()) {
        if (!child->GetIsRunable())
            continue;
        const auto list = CreateBranchList();
        FBranches.push_back({child, list, std::make_unique<TTargetRunnerThread>(*group.GetActionContext(), list)});
    }
}

TAsyncBranches::~TAsyncBranches() = default;

/// A list that passes for the running one, with a root that passes for the group, so that the log shows neither.
TRef<TTarget> TAsyncBranches::CreateBranchList() const
{
    const auto runningList = FGroup.GetActionContext()->GetCurrentActionList();
    auto list = TTarget::CreatePseudoTarget(runningList->GetTargetID(), FGroup.GetVariableNameSpace());
    list->SetID(runningList->GetID());
    list->SetListName(runningList->GetListName());
    list->SetRunInstance(runningList->GetRunInstance());

    const auto root = list->GetRootAction();
    root->SetRootObject(FGroup.GetRootObject());
    root->SetObjectID(FGroup.GetObjectID());
    root->SetRunCount(FGroup.GetRunCount());
    root->HideActionFromLog = FGroup.HideActionFromLog;
    return list;
}

std::vector<TRunOutcome> TAsyncBranches::Run(int maxThreads, TMilliseconds startDelay)
{
    try {
        for (const TBranch& branch : FBranches) {
            branch.Target->GetRootAction()->AddChildAction(branch.Action);
            HangUnder(*branch.Action, branch.Target->GetRootAction());
        }
        StartAndWait(maxThreads, startDelay);
    } catch (const std::exception&) {
        StopAndCollect();
        throw;
    }
    return StopAndCollect();
}

void TAsyncBranches::StartAndWait(int maxThreads, TMilliseconds startDelay)
{
    const int count = int(FBranches.size());
    const int firstBatch = std::min(maxThreads, count);
    int slots = 0;
    int started = 0;
    TDeadline nextSlot = TClock::Now();

    while (FEndedCount < count && !FGroup.IsInterrupted()) {
        // Each branch that has ended makes room for one from beyond the first batch.
        if (started < slots + std::min(FEndedCount.load(), count - firstBatch)) {
            FBranches[started++].RunnerThread->Start([this] {
                ++FEndedCount;
                FBranchEnded.Set();
            });
        } else if (slots == firstBatch) {
            WaitForAny({&FGroup.InterruptEvent(), &FBranchEnded});
        } else if (nextSlot.HasPassed()) {
            ++slots;
            nextSlot = startDelay;
        } else {
            InterruptibleWait(nextSlot.Remaining(), {&FGroup.InterruptEvent(), &FBranchEnded});
        }
    }
}

std::vector<TRunOutcome> TAsyncBranches::StopAndCollect()
{
    for (const TBranch& branch : FBranches)
        branch.RunnerThread->StopSignalled();
    std::vector<TRunOutcome> outcomes;
    for (const TBranch& branch : FBranches)
        outcomes.push_back(branch.RunnerThread->Join());

    for (const TBranch& branch : FBranches) {
        branch.Target->GetRootAction()->RemoveChildAction(*branch.Action);
        HangUnder(*branch.Action, RefTo(&FGroup));
    }
    return outcomes;
}

void TAsyncBranches::TerminateAction()
{
    for (const TBranch& branch : FBranches)
        branch.RunnerThread->TerminateAction();
}

} // namespace Quillax
