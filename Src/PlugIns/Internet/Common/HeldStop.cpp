#include "PlugIns/Internet/Common/HeldStop.h"

#include "Platform/Text/Format.h"

#include <algorithm>
#include <exception>

namespace Quillax {

THeldStop::THeldStop(const TEvent& stop, TMilliseconds grace)
    : FGrace(grace), FLastMove(TClock::Now().time_since_epoch().count()),
      FStopped(stop.Subscribe([this] { StartWatch(); }))
{}

THeldStop::~THeldStop()
{
    // Once the subscription is gone no stop can start the watcher any more.
    FStopped = {};
    FDone.Set();
    FWatcher.Join();
}

void THeldStop::StartWatch() noexcept
{
    if (FWatching.exchange(true))
        return;
    try {
        FWatcher = TThread("held stop", [this, stopped = TClock::Now()] { Watch(stopped); });
    } catch (const std::exception&) {
        // Without a watcher the stop cannot be held off: it ends the transfer at once.
        FGivenUp.Set();
    }
}

void THeldStop::Moved() noexcept
{
    FLastMove.store(TClock::Now().time_since_epoch().count(), std::memory_order_relaxed);
}

void THeldStop::Watch(TInstant stopped)
{
    // Each wake is at the end of a grace: the last move's, or the stop's.
    for (;;) {
        const TInstant lastMove(TInstant::duration(FLastMove.load(std::memory_order_relaxed)));
        const TInstant end = std::max(stopped, lastMove) + FGrace;
        if (TClock::Now() >= end)
            break;
        if (FDone.WaitFor(end))
            return;
    }
    FGivenUp.Set();
}

QString THeldStop::GivenUpText(const QString& transfer) const
{
    return Format("Stopped: nothing has moved for %d s since the stop, so the %s ends unfinished",
                  int(std::chrono::duration_cast<std::chrono::seconds>(FGrace).count()), transfer);
}

} // namespace Quillax
