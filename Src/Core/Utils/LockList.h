#pragma once

#include "Platform/Text/Text.h"
#include "Platform/Threads/Wait.h"

#include <mutex>
#include <thread>

namespace Quillax {

/// Locks by name, for parallel branches that share a resource. Names ignore case, and a lock exists only while it is
/// held or waited for.
class TJQLockList {
public:
    /// Waits as long as it takes; false, without the lock, when `cancel` comes first. Re-entrant: unlock once for each
    /// lock.
    bool LockObject(const QString& name, const TEvent* cancel = nullptr);
    /// Does nothing unless this thread holds the name.
    void UnlockObject(const QString& name);

    /// The number of names in use.
    int Count() const;

private:
    struct TLockRecord {
        TCondition Released;
        std::thread::id Owner;
        int Depth = 0; ///< The owner's locks.
        int Count = 0; ///< Those and the waiters.
    };

    mutable std::mutex FGrabLock;
    TNameMap<TLockRecord> FLockList;
};

using IJQLockList = TJQLockList;

/// The list of the process.
IJQLockList& LockList();

} // namespace Quillax
