#pragma once

#include "Platform/Threads/Clock.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Quillax {

/// Keeps a callback attached to an event. Once it is destroyed the callback is not running on another thread and
/// will not run again, so do not destroy it while holding a lock that the callback takes. It may outlive the event.
class [[nodiscard]] TSubscription {
public:
    TSubscription() = default;
    TSubscription(TSubscription&&) = default;
    TSubscription& operator=(TSubscription&& other) noexcept;
    ~TSubscription();

private:
    friend class TEvent;
    struct TCallback;

    std::shared_ptr<TCallback> FCallback;
};

/// A flag that threads can wait for, alone or together with other events and descriptors (see Wait.h).
class TEvent {
public:
    enum class TReset {
        Manual, ///< Stays set until `Reset`.
        Auto    ///< The wait that it ends resets it.
    };

    explicit TEvent(TReset reset = TReset::Manual, bool isSet = false) : FReset(reset), FIsSet(isSet) {}
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;
    ~TEvent();

    void Set();
    void Reset();
    bool IsSet() const { return FIsSet; }

    /// False when the deadline passed first.
    bool WaitFor(TDeadline deadline = {}) const;
    /// A wait of no length.
    bool TryWait() const;

    /// Runs `callback`, which must not raise, on the setting thread whenever the event becomes set, and at once if
    /// it is set already. This is how a stop reaches a blocking library call.
    TSubscription Subscribe(std::function<void()> callback) const;

    /// For a foreign `poll` or event loop: readable while the event is set. Do not read or close it.
    int Descriptor() const;

private:
    /// Answers whether it was set.
    bool Clear() const;

    const TReset FReset;
    mutable std::mutex FMutex;
    mutable std::atomic<bool> FIsSet;
    mutable int FDescriptor = -1;
    mutable std::vector<std::weak_ptr<TSubscription::TCallback>> FCallbacks;
};

} // namespace Quillax
