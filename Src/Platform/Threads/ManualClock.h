#pragma once

#include "Platform/Threads/Clock.h"

namespace Quillax {

/// Replaces the monotonic clock while it lives, so that a test of a ten-minute wait takes no time.
/// One at a time, and made before the waits that it is to govern begin.
class TManualClock {
public:
    enum class TMode {
        Frozen,   ///< Time moves only with `Advance`.
        SkipWaits ///< As `Frozen`, and every `InterruptibleWait` moves the time to its own end at once.
    };

    explicit TManualClock(TMode mode = TMode::Frozen);
    TManualClock(const TManualClock&) = delete;
    TManualClock& operator=(const TManualClock&) = delete;
    ~TManualClock();

    /// Ends the waits whose deadline this reaches.
    void Advance(TMilliseconds duration);
    /// How far the time has moved since construction.
    TMilliseconds Elapsed() const;
    /// Blocks until so many threads are in a wait whose deadline lies at least `atLeast` ahead.
    void AwaitWaiters(int count = 1, TMilliseconds atLeast = TMilliseconds(1)) const;

private:
    TInstant FStart;
};

} // namespace Quillax
