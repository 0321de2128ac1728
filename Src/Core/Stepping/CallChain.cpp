#include "Core/Stepping/CallChain.h"

#include <utility>

namespace Quillax {

bool TTargetDependencyChain::HasRun(const QString& targetID) const
{
    const std::lock_guard lock(FLock);
    return FDependencyChain.contains(targetID);
}

void TTargetDependencyChain::MarkAsRun(const QString& targetID)
{
    const std::lock_guard lock(FLock);
    FDependencyChain.insert(targetID);
}

void TTargetDependencyChain::Reset()
{
    const std::lock_guard lock(FLock);
    FResetStack.push_back(std::exchange(FDependencyChain, {}));
}

void TTargetDependencyChain::Restore()
{
    const std::lock_guard lock(FLock);
    if (FResetStack.empty())
        return;
    FDependencyChain = std::move(FResetStack.back());
    FResetStack.pop_back();
}

void TTargetDependencyChain::Clear()
{
    const std::lock_guard lock(FLock);
    FDependencyChain.clear();
    FResetStack.clear();
}

bool TTargetsRunning::BeginListRun(const QString& targetID)
{
    const std::lock_guard lock(FLock);
    return ++FTargetCallCount[targetID] > 1;
}

void TTargetsRunning::EndListRun(const QString& targetID)
{
    const std::lock_guard lock(FLock);
    const auto entry = FTargetCallCount.find(targetID);
    if (entry != FTargetCallCount.end() && --entry->second == 0)
        FTargetCallCount.erase(entry);
}

} // namespace Quillax
