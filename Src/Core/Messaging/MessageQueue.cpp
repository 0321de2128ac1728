#include "Core/Messaging/MessageQueue.h"

#include "Core/Messaging/MessagingControl.h"
#include "Platform/Base/Exception.h"

#include <algorithm>
#include <array>

namespace Quillax {
namespace {

/// How far the front of a queue that never empties may move before the taken places at its start are given back.
constexpr std::size_t CompactingFront = 1024;

} // namespace

TMessageQueue::~TMessageQueue()
{
    // What a post that raced with `Close` left, and whatever `Close` was not called for.
    DropAll();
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
    Wake(lock);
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
    const std::uint64_t posts = FPostCount.fetch_add(1, std::memory_order_release) + 1;
    const std::uint64_t taken = FTakenCount.load(std::memory_order_relaxed); // May count later posts than this one.
    const std::size_t waiting = posts > taken ? posts - taken : 1;
    posted->Next = FPosted.load(std::memory_order_relaxed);
    while (!FPosted.compare_exchange_weak(posted->Next, posted, std::memory_order_seq_cst, std::memory_order_relaxed)) {
    }
    Posted(waiting, TMessagingControl::GetGlobalQueueDepth() >= TMessagingControl::ClosingDepth);
}

bool TMessageQueue::WaitUntilDelivered(const TEvent* cancel)
{
    TLock lock(FMutex);
    if (FDeliverer == std::this_thread::get_id())
        return false;
    const std::uint64_t posted = FPostCount.load(std::memory_order_acquire);
    Wake(lock);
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
    DropAll();
    FProgress.NotifyAll();
    Wake(lock);
}

void TMessageQueue::TakePosted()
{
    // In the total order with the posts' pushes: the main thread's queue says that no batch is scheduled and then
    // looks here, while a poster pushes and then looks whether a batch is scheduled. A weaker load may be answered
    // before that store is seen, so that both miss the other and the post waits for the next one.
    TPostedMessage* newest = FPosted.load(std::memory_order_seq_cst);
    if (newest)
        newest = FPosted.exchange(nullptr, std::memory_order_acquire);
    // What a failed take kept is older than everything on the stack, and so goes below it.
    if (TPostedMessage* const untaken = std::exchange(FUntaken, nullptr)) {
        TPostedMessage** end = &newest;
        while (*end)
            end = &(*end)->Next;
        *end = untaken;
    }
    if (!newest)
        return;
    std::size_t count = 0;
    for (const TPostedMessage* posted = newest; posted; posted = posted->Next)
        ++count;
    try {
        FOrder.resize(FOrder.size() + count);
    } catch (...) {
        FUntaken = newest;
        throw;
    }
    auto place = FOrder.end();
    for (TPostedMessage* posted = newest; posted; posted = posted->Next)
        *--place = posted;
}

void TMessageQueue::TakeFirst(std::span<TPostedMessage*> taken)
{
    const auto front = FOrder.begin() + std::ptrdiff_t(FFront);
    std::copy(front, front + std::ptrdiff_t(taken.size()), taken.begin());
    FFront += taken.size();
    if (FFront == FOrder.size()) {
        FOrder.clear();
        FFront = 0;
    } else if (FFront >= CompactingFront && 2 * FFront >= FOrder.size()) {
        FOrder.erase(FOrder.begin(), FOrder.begin() + std::ptrdiff_t(FFront));
        FFront = 0;
    }
    FTakenCount.store(FTakenCount.load(std::memory_order_relaxed) + taken.size(), std::memory_order_relaxed);
}

std::size_t TMessageQueue::DeleteQueued()
{
    // Not through their links: a message's link may lead to one that was taken out for delivery.
    const std::size_t count = Queued();
    for (std::size_t index = FFront; index < FOrder.size(); ++index)
        delete FOrder[index];
    FOrder.clear();
    FFront = 0;
    return count;
}

void TMessageQueue::DropAll()
{
    // What no take has moved into the queue ends in a null link: the first post after a take found the stack empty.
    const std::size_t dropped =
        DeleteChain(FPosted.exchange(nullptr)) + DeleteChain(std::exchange(FUntaken, nullptr)) + DeleteQueued();
    FTakenCount.store(FTakenCount.load(std::memory_order_relaxed) + dropped, std::memory_order_relaxed);
    TMessagingControl::DecrementGlobalQueueDepth(int(dropped));
}

void TMessageQueue::Deliver(TLock& lock, std::size_t count)
{
    count = std::min({count, BatchSize, Count()});
    if (count == 0)
        return;
    std::array<TPostedMessage*, BatchSize> storage;
    const std::span<TPostedMessage*> batch(storage.data(), count);
    TakeFirst(batch);
    RunHandlers(lock, [&] {
        TMessagingControl::DecrementGlobalQueueDepth(int(count));
        for (TPostedMessage* posted : batch) {
            Dispatch(*posted);
            if (!posted->HoldsValuesOnly)
                posted->Message = nullptr; // What it holds may have to end now.
        }
        TMessageGraveyard::Bury(LinkNewestFirst(batch), batch.front());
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
