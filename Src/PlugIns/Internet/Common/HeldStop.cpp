#include "PlugIns/Internet/Common/HeldStop.h"

#include "Platform/Network/NetStream.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Text.h"

#include <algorithm>
#include <exception>

namespace Quillax {

THeldStop::THeldStop(const TEvent& stop, TMilliseconds grace, THeldStopNotice notice)
    : FGrace(grace), FNotice(std::move(notice)), FLastMove(TClock::Now().time_since_epoch().count()),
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
    MovedAt(TClock::Now());
}

void THeldStop::MovedAt(TInstant when) noexcept
{
    const TInstant::rep at = when.time_since_epoch().count();
    TInstant::rep last = FLastMove.load(std::memory_order_relaxed);
    while (last < at && !FLastMove.compare_exchange_weak(last, at, std::memory_order_relaxed)) {
    }
}

TInstant THeldStop::LastMove() const noexcept
{
    return TInstant(TInstant::duration(FLastMove.load(std::memory_order_relaxed)));
}

void THeldStop::Measure(const TNetStream* connection)
{
    const std::lock_guard lock(FMeasureMutex);
    FMeasured = connection;
    if (connection)
        FDelivered = connection->Delivery().value_or(TNetDelivery{});
}

THeldStop::TPeerTook THeldStop::PeerTook()
{
    const std::lock_guard lock(FMeasureMutex);
    if (!FMeasured)
        return TPeerTook::Nothing;
    const std::optional<TNetDelivery> delivered = FMeasured->Delivery();
    if (!delivered)
        return TPeerTook::Nothing;
    const TInstant now = TClock::Now();
    const TInstant lastAck = now - delivered->SinceLastAck;
    const std::uint64_t previous = std::exchange(FDelivered, *delivered).Acknowledged;
    if (delivered->PeerHoldsItAll) {
        // Nothing can cut the file any more: the peer holds every byte and is still at them, as its open side
        // shows. Its reply ends the wait, else the reply's own time-out.
        MovedAt(now);
        return TPeerTook::AllOfIt;
    }
    // The last acknowledgement came no earlier than the last byte taken, so the grace is never cut short.
    if (delivered->Acknowledged == previous)
        return TPeerTook::Nothing;
    MovedAt(lastAck);
    return TPeerTook::Bytes;
}

void THeldStop::Watch(TInstant stopped)
{
    // Each wake is at the end of a grace: the last move's, or the stop's. Only once the transfer's own counts have
    // stood still for a grace is the system asked what the peer took.
    bool told = false;
    for (;;) {
        const TInstant end = std::max(stopped, LastMove()) + FGrace;
        if (TClock::Now() < end) {
            if (FDone.WaitFor(end))
                return;
            continue;
        }
        const TPeerTook took = PeerTook();
        if (took == TPeerTook::Nothing)
            break;
        if (took == TPeerTook::AllOfIt && !std::exchange(told, true))
            Tell();
    }
    FGivenUp.Set();
}

QString THeldStop::GivenUpText(const QString& transfer) const
{
    return Format("Stopped: nothing has moved for %d s since the stop, so the %s ends unfinished",
                  int(std::chrono::duration_cast<std::chrono::seconds>(FGrace).count()), transfer);
}

void THeldStop::Tell() noexcept
{
    if (!FNotice)
        return;
    try {
        FNotice(HeldForPeerText());
    } catch (const std::exception&) {
        // A notice that cannot be logged changes nothing of the wait.
    }
}

QString THeldStop::HeldForPeerText()
{
    return u"The stop waits for the server, which holds the whole file, to answer; interrupt again to stop waiting"_s;
}

} // namespace Quillax
