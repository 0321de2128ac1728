#include "Core/Messaging/MessageQueue.h"

#include "Core/Messaging/Graveyard.h"
#include "Core/Messaging/MessagingControl.h"
#include "Platform/Base/Exception.h"

#include <array>

namespace Quillax {

TRef<IMessageChannel> TMessageQueue::Channel() const
{
    const TLock lock(FMutex);
    return FChannel.lock();
}

void TMessageQueue::SetChannel(const TRef<IMessageChannel>& channel)
{
    const TLock lock(FMutex);
    FChannel = channel;
}

void TMessageQueue::SetTarget(TMessageTarget* target)
{
    TLock lock(FMutex);
    const bool hadAnother = FTarget.exchange(target) != target;
    if (!hadAnother || !IsDelivering() || FDeliverer == std::this_thread::get_id())
        return;
    const std::uint64_t spells = FSpells;
    FProgress.Wait(lock, [&] { return FSpells != spells; });
}

void TMessageQueue::SetEnabled(bool enabled)
{
    TLock lock(FMutex);
    FIsEnabled = enabled;
    FProgress.NotifyAll();
    Wake(lock, true);
}

void TMessageQueue::Post(const TMessageRef& message)
{
    if (!FIsEnabled)
        return;
    TLock lock(FMutex);
    FMessages.push_back(message);
    ++FPosted;
    TMessagingControl::IncrementGlobalQueueDepth();
    Wake(lock, TMessagingControl::GetGlobalQueueDepth() >= TMessagingControl::ClosingDepth);
}

bool TMessageQueue::WaitUntilDelivered(const TEvent* cancel)
{
    TLock lock(FMutex);
    if (FDeliverer == std::this_thread::get_id())
        return false;
    const std::uint64_t posted = FPosted;
    Wake(lock, true);
    if (!lock)
        lock.lock();
    FProgress.Wait(
        lock, [&] { return FHandled >= posted || IsHoldingBack() || FIsClosed; }, {}, cancel);
    return FHandled >= posted;
}

void TMessageQueue::Close()
{
    TLock lock(FMutex);
    FIsClosed = true;
    FTarget = nullptr;
    const auto dropped = std::exchange(FMessages, {});
    TMessagingControl::DecrementGlobalQueueDepth(int(dropped.size()));
    FProgress.NotifyAll();
    Wake(lock, true);
}

void TMessageQueue::Deliver(TLock& lock, std::size_t count)
{
    std::array<TMessageRef, BatchSize> batch;
    count = std::min({count, BatchSize, FMessages.size()});
    std::move(FMessages.begin(), FMessages.begin() + count, batch.begin());
    FMessages.erase(FMessages.begin(), FMessages.begin() + count);
    RunHandlers(lock, [&] {
        TMessagingControl::DecrementGlobalQueueDepth(int(count));
        for (TMessageRef& message : std::span(batch).first(count)) {
            Dispatch(*message);
            if (!message->HoldsValuesOnly())
                message = nullptr; // What it holds may have to end now.
        }
        TMessageGraveyard::Bury(std::span(batch).first(count));
    });
    FHandled += count;
    FProgress.NotifyAll();
}

void TMessageQueue::ReportIdle(TLock& lock)
{
    if (std::exchange(FHandledAtIdle, FHandled) == FHandled)
        return;
    RunHandlers(lock, [this] {
        try {
            if (TMessageTarget* target = FTarget)
                target->Idle();
        } catch (const std::exception& error) {
            HandlerFailed(MessageOf(error));
        }
    });
    FProgress.NotifyAll();
}

template <class TWork>
void TMessageQueue::RunHandlers(TLock& lock, TWork work)
{
    FDeliverer = std::this_thread::get_id();
    lock.unlock();
    work();
    lock.lock();
    FDeliverer = {};
    ++FSpells;
}

void TMessageQueue::Dispatch(const IMessage& message)
{
    try {
        if (TMessageTarget* target = FTarget)
            target->Dispatch(message);
    } catch (const std::exception& error) {
        HandlerFailed(MessageOf(error));
    }
}

} // namespace Quillax
