#pragma once

#include "Platform/Base/Object.h"

#include <QHashFunctions>

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quillax {

/// The action lists that have run as dependencies in one chain of calls, by target ID.
class TTargetDependencyChain : public TObject {
public:
    bool HasRun(const QString& targetID) const;
    void MarkAsRun(const QString& targetID);
    /// Sets the chain aside for an empty one, until `Restore`.
    void Reset();
    void Restore();
    /// Forgets everything, for a new run.
    void Clear();

private:
    mutable std::mutex FLock;
    std::unordered_set<QString> FDependencyChain;
    std::vector<std::unordered_set<QString>> FResetStack;
};

/// Counts how often each action list is running in one run.
class TTargetsRunning : public TObject {
public:
    /// Whether the list was running already.
    bool BeginListRun(const QString& targetID);
    void EndListRun(const QString& targetID);

private:
    std::mutex FLock;
    std::unordered_map<QString, int> FTargetCallCount;
};

} // namespace Quillax
