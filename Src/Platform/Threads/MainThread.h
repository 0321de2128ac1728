#pragma once

#include "Platform/Threads/Event.h"

namespace Quillax {

/// True on the thread that the process started with.
bool IsMainThread();

/// Work that other threads hand to the main thread. It runs when the host pumps.
class TMainThreadQueue {
public:
    /// Queues the work and returns, on the main thread too.
    static void Post(std::function<void()> work);

    /// Runs the work on the main thread (at once when called there), waits for it and raises what it raised.
    /// When `cancel` is set before the work has begun, the work never runs and the answer is false.
    static bool Synchronize(const std::function<void()>& work, const TEvent* cancel = nullptr);

    /// Main thread only: runs what has been queued so far and answers whether there was anything. What posted work
    /// raises leaves through here, and the rest stays queued.
    static bool Pump();
    /// Main thread only: pumps until `done` is set. False when the deadline passed first.
    static bool PumpUntil(const TEvent& done, TDeadline deadline = {});

    /// Set while work is queued. A host with an event loop watches its `Descriptor()` and calls `Pump`.
    static const TEvent& Pending();
};

} // namespace Quillax
