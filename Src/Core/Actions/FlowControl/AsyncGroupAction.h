#pragma once

#include "Core/Actions/FlowControl/ErrorRelay.h"
#include "Core/Actions/FlowControl/GroupAction.h"
#include "Core/Interfaces/FlowControl.h"

namespace Quillax {

class TAsyncBranches;
struct TRunOutcome;

/// Runs each of its children as a branch on a thread of its own, and succeeds when all of them do. Stepped into, or
/// with `DisableAsync`, it is a plain group.
class TJQParallelGroupAction : public TErrorRelay<TGroupAction>,
                               public IJQAsyncGroupAction,
                               public IJQActionNeedsRuntimeReset {
    QUILLAX_CLASS(TJQParallelGroupAction, TGroupAction);

public:
    static constexpr int MinThreads = 2;

    bool DisableAsync = false;
    unsigned ThreadStartDelayMs = 0;
    bool LimitThreads = false;
    int GetMaxThreads() const { return FMaxThreads; }
    void SetMaxThreads(int count) { FMaxThreads = std::max(count, MinThreads); }

    void AfterConstruction() override;
    TJQActionType GetActionType() const override { return TJQActionType::atAsyncAction; }
    QString GetFormattedDescription() const override;

    void StartAction(IJQActionContext& context) override;
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;
    void TerminateAction() override;
    bool GetBuildStopped() const override { return FBuildStopped; }
    void Reset() override { FBuildStopped = false; }

protected:
    bool Execute() override;

private:
    QStringList OptionTexts() const;
    bool CheckChildren();
    std::vector<TRunOutcome> RunBranches();
    bool CombineOutcomes(const std::vector<TRunOutcome>& outcomes);

    int FMaxThreads = MinThreads;
    bool FRanAsync = false;
    bool FBuildStopped = false;

    std::mutex FBranchesLock;
    std::weak_ptr<TAsyncBranches> FBranches;
};

} // namespace Quillax
