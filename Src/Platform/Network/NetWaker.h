#pragma once

// What a stream and a listener share: the wait for their socket that an abort from another thread, or a stop event,
// cuts short.

#include "Platform/Files/Descriptor.h"
#include "Platform/Threads/Clock.h"

#include <atomic>

namespace Quillax {

class TEvent;

/// Why a waker ends waits: the first stop event is set, else the second, else it was aborted.
enum class TNetWakeReason { None, FirstStop, SecondStop, Abort };

class TNetWaker {
public:
    TNetWaker();

    /// From any thread.
    void Abort();
    bool IsAborted() const;
    /// Forgets an abort, for a stream that is closed and may connect again.
    void Reset();
    void SetStopEvents(const TEvent* first, const TEvent* second);
    TNetWakeReason Reason() const;

    /// Raises `ENetAborted` after an abort or while a stop event is set.
    void ThrowIfAborted() const;
    /// Waits until `descriptor` has `events` (POLLIN, POLLOUT); raises `ENetAborted` or `ENetTimeout` ("`what` timed
    /// out") otherwise.
    void Await(int descriptor, short events, TDeadline deadline, const char* what) const;
    /// The wait itself, for a caller that words its own failures: false when the deadline passed first, true when
    /// the descriptor is ready or a `Reason` has come up.
    bool Wait(int descriptor, short events, TDeadline deadline) const;

private:
    TDescriptor FWake;
    std::atomic<bool> FAborted = false;
    std::atomic<const TEvent*> FStops[2] = {nullptr, nullptr};
};

} // namespace Quillax
