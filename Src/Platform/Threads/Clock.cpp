/*
 * Tells the time for the waits, from the steady clock or from a manual time. `TClockState` holds
 * the manual time and the alarms: a `TAlarm` enters its event there under its deadline,
 * `AdvanceTo` sets those that are due, and the destructor takes the entry out, all under one
 * mutex.
 */
#include "Platform/Threads/Clock.h"

#include "Platform/Threads/ClockState.h"

#include <time.h>

namespace Quillax {

TInstant TClock::Now()
{
    const TClockState& state = TClockState::Instance();
    return state.IsManual ? state.ManualNow.load() : std::chrono::steady_clock::now();
}

TInstant TClock::CoarseNow()
{
    const TClockState& state = TClockState::Instance();
    if (state.IsManual)
        return state.ManualNow.load();
    // The kernel's time of its last tick, read without a look at the processor's counter.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return TInstant(std::chrono::duration_cast<TInstant::duration>(std::chrono::seconds(now.tv_sec) +
                                                                   std::chrono::nanoseconds(now.tv_nsec)));
}

TMilliseconds TClock::Since(TInstant start)
{
    // Rounded down, so 1.9 ms counts as 1 and no interval seems over too early.
    return std::chrono::floor<TMilliseconds>(Now() - start);
}

TDeadline::TDeadline(TMilliseconds timeout) : FInstant(TInstant::max())
{
    // An instant cannot hold much more, and nobody can tell this from for ever.
    constexpr auto longest = std::chrono::years(200);
    // Compared before adding, since `Infinite` added to an instant would overflow its nanoseconds.
    // A negative time-out counts as zero.
    if (timeout < std::chrono::duration_cast<TMilliseconds>(longest))
        FInstant = TClock::Now() + std::max(timeout, TMilliseconds::zero());
}

TMilliseconds TDeadline::Remaining() const
{
    if (IsInfinite())
        return Infinite;
    // Rounded up, so that 0.4 ms left does not become a wait of zero before the deadline.
    return std::max(std::chrono::ceil<TMilliseconds>(FInstant - TClock::Now()), TMilliseconds::zero());
}

TClockState& TClockState::Instance()
{
    // Not deleted, so it can still be used while the program's static objects are destroyed.
    static auto* state = new TClockState;
    return *state;
}

void TClockState::AdvanceTo(TInstant instant)
{
    const std::lock_guard lock(Mutex);
    // An earlier instant does not turn the time back.
    ManualNow = std::max(instant, ManualNow.load());
    // The map is ordered by deadline, so the first later one ends the loop. Entries stay until
    // their `TAlarm` removes them.
    for (auto alarm = Alarms.begin(); alarm != Alarms.end() && alarm->first <= instant; ++alarm)
        alarm->second->Set();
}

TAlarm::TAlarm(TDeadline deadline) : FIsArmed(!deadline.IsInfinite() && TClockState::Instance().IsManual)
{
    if (!FIsArmed)
        return;
    TClockState& state = TClockState::Instance();
    const std::lock_guard lock(state.Mutex);
    FEntry = state.Alarms.emplace(deadline.Instant(), &FEvent);
    // The time may have reached the deadline, or manual time ended, before the entry was in the
    // map.
    if (!state.IsManual || deadline.HasPassed())
        FEvent.Set();
    state.AlarmAdded.notify_all();
}

TAlarm::~TAlarm()
{
    if (!FIsArmed)
        return;
    TClockState& state = TClockState::Instance();
    const std::lock_guard lock(state.Mutex);
    // The entry points to `FEvent`, so it must go before the members do.
    state.Alarms.erase(FEntry);
}

} // namespace Quillax
