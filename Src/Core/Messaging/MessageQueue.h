#pragma once

#include "Core/Messaging/Messaging.h"
#include "Platform/Threads/Wait.h"

#include <deque>
#include <thread>

namespace Quillax {

/// The working part of a dispatcher. Whoever delivers shares it, so a dispatcher may be destroyed by its own handler.
class TMessageQueue : public std::enable_shared_from_this<TMessageQueue> {
public:
    static constexpr std::size_t BatchSize = 20;

    virtual ~TMessageQueue() = default;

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

    /// Sees to it that the queue is looked at: at once when `isUrgent`, else soon. May release the lock.
    virtual void Wake(TLock& lock, bool isUrgent) = 0;
    virtual void HandlerFailed(const QString& errorMessage) = 0;
    virtual bool IsHoldingBack() const { return false; }

    bool IsDelivering() const { return FDeliverer != std::thread::id(); }
    bool HasWork() const { return !FMessages.empty() && !IsHoldingBack() && !IsDelivering(); }
    bool IsClosed() const { return FIsClosed; }
    std::size_t Count() const { return FMessages.size(); }
    /// Takes up to `count` messages and runs their handlers with the lock released.
    void Deliver(TLock& lock, std::size_t count);
    /// Runs the target's idle handler with the lock released, unless nothing was delivered since it last ran.
    void ReportIdle(TLock& lock);

    mutable std::mutex FMutex;

private:
    void Dispatch(const IMessage& message);
    /// Runs handlers of the target with the lock released. Whoever replaces the target waits for it to finish.
    template <class TWork>
    void RunHandlers(TLock& lock, TWork work);

    std::deque<TMessageRef> FMessages;
    TWeak<IMessageChannel> FChannel;
    std::atomic<TMessageTarget*> FTarget = nullptr;
    std::atomic<bool> FIsEnabled = true;
    bool FIsClosed = false;
    std::thread::id FDeliverer; ///< The thread that is running handlers, if any.
    std::uint64_t FPosted = 0;
    std::uint64_t FHandled = 0;
    std::uint64_t FSpells = 0; ///< Of running handlers, counted when each ends.
    std::uint64_t FHandledAtIdle = 0;
    TCondition FProgress;
};

} // namespace Quillax
