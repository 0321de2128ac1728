#pragma once

#include "Platform/Threads/Event.h"

#include <initializer_list>
#include <optional>
#include <span>

struct pollfd;

namespace Quillax {

/// The events of one wait: `{&done, &token->GetHandle()}`. Null entries are passed over.
using TEvents = std::initializer_list<const TEvent*>;

/// The index of the first of the events that is set, or nothing when the deadline passed first.
std::optional<int> WaitForAny(TEvents events, TDeadline deadline = {});

/// The wait behind every delay, retry pause and interval that a user sets. True when it ran its full length, false
/// when one of the events cut it short.
bool InterruptibleWait(TMilliseconds duration, TEvents interruptions);

/// `poll` that follows the clock and is not ended by signals. False when the deadline passed with nothing ready.
/// An event takes part through its `Descriptor()`; negative descriptors are passed over.
bool WaitForDescriptors(std::span<pollfd> descriptors, TDeadline deadline = {});

/// A condition variable whose waits follow the clock and can be cancelled.
class TCondition {
public:
    void NotifyAll();

    /// Waits, with `lock` released, until `isMet` holds. False when the deadline or `cancel` came first.
    bool Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isMet, TDeadline deadline = {},
              const TEvent* cancel = nullptr);

private:
    std::shared_ptr<TEvent> NextNotification();

    std::mutex FMutex;
    std::shared_ptr<TEvent> FNext;
};

} // namespace Quillax
