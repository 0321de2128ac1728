#pragma once

#include "Platform/Threads/Clock.h"

#include <QString>

#include <memory>

namespace Quillax {

class TEvent;

/// `Abandoned`: the lock is now held, and its last holder died while this caller waited.
enum class TLockResult { Acquired, Abandoned, TimedOut, Cancelled };

/// A named lock for all threads, processes and users of the machine. The kernel holds it, so it needs no file and dies
/// with its holder. The thread that took it may take it again through another object; any thread may release it.
class TMachineLock {
public:
    TMachineLock() = default;
    TMachineLock(TMachineLock&&) = default;
    TMachineLock& operator=(TMachineLock&&) = default;

    /// Releases what this object held, then waits. Names are case-exact. Raises `EOSError`.
    TLockResult Acquire(const QString& name, TDeadline deadline = {}, const TEvent* cancel = nullptr);
    /// Harmless when nothing is held. Destruction releases too.
    void Release() { FHold.reset(); }
    bool IsHeld() const { return FHold != nullptr; }

    /// Whether anyone holds a lock of this name.
    static bool Exists(const QString& name);

private:
    class THold;
    std::shared_ptr<THold> FHold;
};

} // namespace Quillax
