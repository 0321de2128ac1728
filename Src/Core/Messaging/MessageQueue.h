#pragma once

#include "Core/Messaging/Graveyard.h"
#include "Core/Messaging/Messaging.h"
#include "Platform/Threads/Wait.h"

#include <span>
#include <thread>
#include <vector>

namespace Quillax {

/// The working part of a dispatcher. Whoever delivers shares it, so a dispatcher may be destroyed by its own handler.
///
/// A post takes no lock: it pushes its message onto a stack with one atomic operation, and the deliverer, who alone
/// takes the lock, moves the stack over into its queue in the order of the posts. A post made while a handler runs, or
/// while the deliverer holds the lock for anything else, would otherwise wait for it.
///
/// The queue keeps the order in a list of its own and leaves the links that the posters made as they are: the poster's
/// thread destroys each message when it has been delivered, and a line that the deliverer had written to would come
/// back from the deliverer's cache each time.
class TMessageQueue : public std::enable_shared_from_this<TMessageQueue> {
public:
    static constexpr std::size_t BatchSize = 20;

    virtual ~TMessageQueue();

    TRef<IMessageChannel> Channel() const;
    void SetChannel(const TRef<IMessageChannel>& channel);
    TMessageTarget* Target() const { return FTarget; }
    void SetTarget(TMessageTarget* target);
    bool IsEnabled() const { return FIsEnabled; }
    void SetEnabled(bool enabled);

    void Post(const TMessageRef& message);
    virtual bool WaitUntilDelivered(const TEvent* cancel);
    /// Drops what is queued and ends delivery for good.
    void Close();

protected:
    using TLock = std::unique_lock<std::mutex>;

    /// Sees to it that the queue is looked at after a post, which holds no lock: at once when `isUrgent`, else soon.
    /// `waiting` is how many messages wait now, counting this one.
    virtual void Posted(std::size_t waiting, bool isUrgent) = 0;
    /// Sees to it that the queue is looked at at once after the other changes, made with the lock held. May release
    /// it.
    virtual void Wake(TLock& lock) = 0;
    virtual void HandlerFailed(const QString& errorMessage) = 0;
    virtual bool IsHoldingBack() const { return false; }

    bool IsDelivering() const { return FDeliverer != std::thread::id(); }
    /// Whether a post is left that the lock's holder has not taken yet. Ordered with the posts' own pushes, so that
    /// a deliverer that says it sleeps and then finds nothing here will be woken by the next poster.
    bool HasPosted() const { return FPosted.load() != nullptr; }
    bool HasWork()
    {
        TakePosted();
        return Queued() != 0 && !IsHoldingBack() && !IsDelivering();
    }
    bool IsClosed() const { return FIsClosed; }
    std::size_t Count()
    {
        TakePosted();
        return Queued();
    }
    /// Takes up to `count` messages and runs their handlers with the lock released.
    void Deliver(TLock& lock, std::size_t count);
    /// Runs the target's idle handler with the lock released, unless nothing was delivered since it last ran.
    void ReportIdle(TLock& lock);

    mutable std::mutex FMutex;

private:
    /// Moves what was posted since into the queue.
    void TakePosted();
    std::size_t Queued() const { return FOrder.size() - FFront; }
    /// Takes as many messages from the front of the queue as `taken` holds.
    void TakeFirst(std::span<TPostedMessage*> taken);
    /// Destroys what is queued and answers how many there were.
    std::size_t DeleteQueued();
    /// Destroys what is queued, what was posted since and what a failed take kept, and counts it as taken and off the
    /// global depth.
    void DropAll();
    void Dispatch(const TPostedMessage& message);
    /// Runs handlers of the target with the lock released. Whoever replaces the target waits for it to finish.
    template <class TWork>
    void RunHandlers(TLock& lock, TWork work);

    /// Pushed by posters, newest first.
    std::atomic<TPostedMessage*> FPosted = nullptr;
    std::atomic<std::uint64_t> FPostCount = 0;
    /// Taken out for delivery or dropped, changed only with the lock: posters, who have no lock, tell from it and their
    /// own count how many messages wait.
    std::atomic<std::uint64_t> FTakenCount = 0;

    // The queue in the order of the posts, from `FFront` on, and the rest: only with the lock.
    std::vector<TPostedMessage*> FOrder;
    std::size_t FFront = 0;
    /// What a take that found no room in `FOrder` took from the posters' stack, newest first. It is older than what
    /// was posted since: pushed back onto the stack, it would be delivered after that.
    TPostedMessage* FUntaken = nullptr;
    TWeak<IMessageChannel> FChannel;
    std::atomic<TMessageTarget*> FTarget = nullptr;
    std::atomic<bool> FIsEnabled = true;
    bool FIsClosed = false;
    std::thread::id FDeliverer; ///< The thread that is running handlers, if any.
    std::uint64_t FHandled = 0;
    std::uint64_t FSpells = 0; ///< Of running handlers, counted when each ends.
    std::uint64_t FHandledAtIdle = 0;
    TCondition FProgress;
};

} // namespace Quillax
