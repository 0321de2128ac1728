#include "PlugIns/Internet/Common/HeldStop.h"

#include "Platform/Text/Format.h"
#include "Platform/Threads/Wait.h"

#include <algorithm>

namespace Quillax {

THeldStop::THeldStop(const TEvent& stop, TMilliseconds grace)
    : FStop(stop), FGrace(grace), FLastMove(TClock::Now().time_since_epoch().count()),
      FWatcher("held stop", [this] { Watch(); })
{}

THeldStop::~THeldStop()
{
    FDone.Set();
    FWatcher.Join();
}

void THeldStop::Moved() noexcept
{
    FLastMove.store(TClock::Now().time_since_epoch().count(), std::memory_order_relaxed);
}

void THeldStop::Watch()
{
    if (WaitForAny({&FDone, &FStop}) != 1)
        return;
    const TInstant stopped = TClock::Now();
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
