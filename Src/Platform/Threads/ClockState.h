#pragma once

#include "Platform/Threads/Event.h"

#include <condition_variable>
#include <map>

namespace Quillax {

/// What the clock, its replacement and the waits share. Only this folder uses it.
struct TClockState {
    static TClockState& Instance();

    /// Moves the manual time forward and rings the alarms that are due.
    void AdvanceTo(TInstant instant);

    std::atomic<bool> IsManual = false;
    std::atomic<bool> SkipsWaits = false;
    std::atomic<TInstant> ManualNow;

    std::mutex Mutex;
    std::condition_variable AlarmAdded;
    std::multimap<TInstant, TEvent*> Alarms;
};

/// Under a manual clock no timer of the system can tell when a deadline has come. A wait watches this instead.
class TAlarm {
public:
    explicit TAlarm(TDeadline deadline);
    ~TAlarm();

    /// Null when the deadline is infinite or real time governs it.
    const TEvent* Event() const { return FIsArmed ? &FEvent : nullptr; }

private:
    TEvent FEvent;
    const bool FIsArmed;
    std::multimap<TInstant, TEvent*>::iterator FEntry;
};

} // namespace Quillax
