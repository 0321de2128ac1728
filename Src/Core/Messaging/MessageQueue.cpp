#include "Core/Messaging/MessageQueue.h"

#include "Core/Messaging/MessagingControl.h"
#include "Platform/Base/Exception.h"

namespace Quillax {

TMessageQueue::~TMessageQueue()
{
    // What a post that raced with `Close` left, and whatever `Close` was not called for.
    TMessagingControl::DecrementGlobalQueueDepth(DeleteChain(FPosted.exchange(nullptr)) + DeleteChain(FFirst));
}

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
    auto* const posted = new TPostedMessage(message); // First, so that a failed allocation leaves no count behind.
    // Counted before the deliverer can see it, so that neither count drops below what is there, and so that a wait
    // that counts this post also counts every post pushed ahead of it: otherwise a poster stopped between its push
    // and its count would let the deliveries of its message stand in for the waiter's own.
    TMessagingControl::IncrementGlobalQueueDepth();
    const std::size_t waiting = FWaiting.fetch_add(1, std::memory_order_relaxed) + 1;
    FPostCount.fetch_add(1, std::memory_order_release);
    posted->Next = FPosted.load(std::memory_order_relaxed);
    while (!FPosted.compare_exchange_weak(posted->Next, posted, std::memory_order_seq_cst,
                                          std::memory_order_relaxed)) {
    }
    Posted(waiting, TMessagingControl::GetGlobalQueueDepth() >= TMessagingControl::ClosingDepth);
}

bool TMessageQueue::WaitUntilDelivered(const TEvent* cancel)
{
    TLock lock(FMutex);
    if (FDeliverer == std::this_thread::get_id())
        return false;
    const std::uint64_t posted = FPostCount.load(std::memory_order_acquire);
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
    TakePosted();
    FWaiting.fetch_sub(FCount, std::memory_order_relaxed);
    FCount = 0;
    FLast = nullptr;
    TMessagingControl::DecrementGlobalQueueDepth(DeleteChain(std::exchange(FFirst, nullptr)));
    FProgress.NotifyAll();
    Wake(lock, true);
}

void TMessageQueue::TakePosted()
{
    // In the total order with the posts' pushes: the main thread's queue says that no batch is scheduled and then
    // looks here, while a poster pushes and then looks whether a batch is scheduled. A weaker load may be answered
    // before that store is seen, so that both miss the other and the post waits for the next one.
    TPostedMessage* newest = FPosted.load(std::memory_order_seq_cst);
    if (!newest)
        return;
    newest = FPosted.exchange(nullptr, std::memory_order_acquire);
    TPostedMessage* oldest = nullptr;
    std::size_t count = 0;
    for (TPostedMessage* posted = newest; posted; ++count) {
        TPostedMessage* const older = posted->Next;
        posted->Next = oldest;
        oldest = posted;
        posted = older;
    }
    (FLast ? FLast->Next : FFirst) = oldest;
    FLast = newest;
    FCount += count;
}

TPostedMessage* TMessageQueue::TakeFirst(std::size_t count)
{
    TPostedMessage* last = FFirst;
    for (std::size_t taken = 1; taken < count; ++taken)
        last = last->Next;
    FFirst = std::exchange(last->Next, nullptr);
    if (!FFirst)
        FLast = nullptr;
    FCount -= count;
    FWaiting.fetch_sub(count, std::memory_order_relaxed);
    return last;
}

void TMessageQueue::Deliver(TLock& lock, std::size_t count)
{
    count = std::min({count, BatchSize, Count()});
    if (count == 0)
        return;
    TPostedMessage* const first = FFirst;
    TPostedMessage* const last = TakeFirst(count);
    RunHandlers(lock, [&] {
        TMessagingControl::DecrementGlobalQueueDepth(int(count));
        for (TPostedMessage* posted = first; posted; posted = posted->Next) {
            Dispatch(*posted);
            if (!posted->HoldsValuesOnly)
                posted->Message = nullptr; // What it holds may have to end now.
        }
        TMessageGraveyard::Bury(first, last);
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

void TMessageQueue::Dispatch(const TPostedMessage& message)
{
    try {
        if (TMessageTarget* target = FTarget)
            target->Dispatch(message.ID, message.Record);
    } catch (const std::exception& error) {
        HandlerFailed(MessageOf(error));
    }
}

} // namespace Quillax
