#include "Platform/Threads/Wait.h"

#include "Platform/Base/Exception.h"
#include "Platform/Threads/ClockState.h"

#include <poll.h>

#include <climits>
#include <cstring>

namespace Quillax {
namespace {

/// Puts one thread to sleep until any of the events that it watches becomes set.
class TSleeper {
public:
    void Watch(const TEvent* event)
    {
        if (event)
            FSubscriptions.push_back(event->Subscribe([this] { Wake(); }));
    }

    /// The deadline is one of real time. False when it passed.
    bool Sleep(TDeadline deadline)
    {
        std::unique_lock lock(FMutex);
        const auto takeWakeUp = [this] { return std::exchange(FIsWoken, false); };
        if (!deadline.IsInfinite())
            return FWoken.wait_until(lock, deadline.Instant(), takeWakeUp);
        FWoken.wait(lock, takeWakeUp);
        return true;
    }

private:
    void Wake()
    {
        {
            const std::lock_guard lock(FMutex);
            FIsWoken = true;
        }
        FWoken.notify_one();
    }

    std::mutex FMutex;
    std::condition_variable FWoken;
    bool FIsWoken = false;
    std::vector<TSubscription> FSubscriptions;
};

std::optional<int> TakeFirstSet(TEvents events)
{
    const auto found = std::ranges::find_if(events, [](const TEvent* event) { return event && event->TryWait(); });
    return found == events.end() ? std::nullopt : std::optional(int(found - events.begin()));
}

/// The deadline is one of real time.
bool Poll(std::span<pollfd> descriptors, TDeadline deadline)
{
    while (true) {
        const TMilliseconds timeout = deadline.Remaining();
        const int slice = timeout == Infinite ? -1 : int(std::min<std::int64_t>(timeout.count(), INT_MAX));
        const int ready = poll(descriptors.data(), descriptors.size(), slice);
        if (ready > 0)
            return true;
        if (ready == 0 && slice < INT_MAX)
            return false;
        if (ready < 0 && errno != EINTR)
            throw Exception("Could not wait : " + QString::fromUtf8(strerror(errno)));
    }
}

} // namespace

std::optional<int> WaitForAny(TEvents events, TDeadline deadline)
{
    if (const auto index = TakeFirstSet(events); index || deadline.HasPassed())
        return index;

    const TAlarm alarm(deadline);
    TSleeper sleeper;
    sleeper.Watch(alarm.Event());
    for (const TEvent* event : events)
        sleeper.Watch(event);
    while (true) {
        const bool isOver = alarm.Event() ? sleeper.Sleep({}) && alarm.Event()->IsSet() : !sleeper.Sleep(deadline);
        if (const auto index = TakeFirstSet(events); index || isOver)
            return index;
    }
}

bool InterruptibleWait(TMilliseconds duration, TEvents interruptions)
{
    const TDeadline deadline(duration);
    TClockState& clock = TClockState::Instance();
    if (clock.SkipsWaits && !deadline.IsInfinite()) {
        if (TakeFirstSet(interruptions))
            return false;
        clock.AdvanceTo(deadline.Instant());
    }
    return !WaitForAny(interruptions, deadline);
}

bool WaitForDescriptors(std::span<pollfd> descriptors, TDeadline deadline)
{
    const TAlarm alarm(deadline);
    if (!alarm.Event())
        return Poll(descriptors, deadline);

    std::vector<pollfd> all(descriptors.begin(), descriptors.end());
    all.push_back({alarm.Event()->Descriptor(), POLLIN, 0});
    Poll(all, {});
    std::copy_n(all.begin(), descriptors.size(), descriptors.begin());
    return std::ranges::any_of(descriptors, [](const pollfd& descriptor) { return descriptor.revents != 0; });
}

void TCondition::NotifyAll()
{
    std::unique_lock lock(FMutex);
    const auto notification = std::exchange(FNext, nullptr);
    lock.unlock();
    if (notification)
        notification->Set();
}

bool TCondition::Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& isMet, TDeadline deadline,
                      const TEvent* cancel)
{
    while (!isMet()) {
        const auto notification = NextNotification();
        lock.unlock();
        const bool isNotified = WaitForAny({cancel, notification.get()}, deadline) == 1;
        lock.lock();
        if (!isNotified)
            return isMet();
    }
    return true;
}

std::shared_ptr<TEvent> TCondition::NextNotification()
{
    const std::lock_guard lock(FMutex);
    if (!FNext)
        FNext = std::make_shared<TEvent>();
    return FNext;
}

} // namespace Quillax
