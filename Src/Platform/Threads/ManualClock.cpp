#include "Platform/Threads/ManualClock.h"

#include "Platform/Base/Exception.h"
#include "Platform/Threads/ClockState.h"

namespace Quillax {

TManualClock::TManualClock(TMode mode) : FStart(TClock::Now())
{
    TClockState& state = TClockState::Instance();
    Assert(!state.IsManual, "The clock has been replaced already");
    state.ManualNow = FStart;
    state.SkipsWaits = mode == TMode::SkipWaits;
    state.IsManual = true;
}

TManualClock::~TManualClock()
{
    TClockState& state = TClockState::Instance();
    state.SkipsWaits = false;
    state.IsManual = false;
    // Nothing else could end the waits that are still under way.
    state.AdvanceTo(TInstant::max());
}

void TManualClock::Advance(TMilliseconds duration)
{
    TClockState::Instance().AdvanceTo(TClock::Now() + duration);
}

TMilliseconds TManualClock::Elapsed() const
{
    return TClock::Since(FStart);
}

void TManualClock::AwaitWaiters(int count, TMilliseconds atLeast) const
{
    TClockState& state = TClockState::Instance();
    std::unique_lock lock(state.Mutex);
    state.AlarmAdded.wait(lock, [&] {
        return std::distance(state.Alarms.lower_bound(TClock::Now() + atLeast), state.Alarms.end()) >= count;
    });
}

} // namespace Quillax
