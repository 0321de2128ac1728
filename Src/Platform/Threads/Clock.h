#pragma once

#include <chrono>

namespace Quillax {

using TMilliseconds = std::chrono::milliseconds;
using TInstant = std::chrono::steady_clock::time_point;

/// The time-out that never passes.
inline constexpr TMilliseconds Infinite = TMilliseconds::max();

/// The monotonic clock that every timed wait follows. Tests replace it with a `TManualClock`.
class TClock {
public:
    static TInstant Now();
    /// Up to a few milliseconds behind `Now`, and cheaper to ask: for a thread that asks for each of many small steps
    /// whether a long interval has passed. Compare it only with itself.
    static TInstant CoarseNow();
    static TMilliseconds Since(TInstant start);
};

/// The moment at which a wait gives up. A duration converts to it, counted from now: `event.WaitFor(5s)`.
class TDeadline {
public:
    TDeadline(TMilliseconds timeout = Infinite);
    template <class TRep, class TPeriod>
    TDeadline(std::chrono::duration<TRep, TPeriod> timeout) : TDeadline(std::chrono::ceil<TMilliseconds>(timeout))
    {}
    TDeadline(TInstant instant) : FInstant(instant) {}

    TInstant Instant() const { return FInstant; }
    bool IsInfinite() const { return FInstant == TInstant::max(); }
    bool HasPassed() const { return !IsInfinite() && TClock::Now() >= FInstant; }
    /// Rounded up; zero once it has passed.
    TMilliseconds Remaining() const;

    auto operator<=>(const TDeadline&) const = default;

private:
    TInstant FInstant;
};

} // namespace Quillax
