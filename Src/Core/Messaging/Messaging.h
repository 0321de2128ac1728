#pragma once

#include "Core/Messaging/Message.h"
#include "Core/Messaging/SpareBlocks.h"
#include "Platform/Base/Object.h"

namespace Quillax {

class IMessageDispatcher;
class TEvent;

using TOnErrorMethod = std::function<void(const QString& errorMessage)>;

class IMessageChannelPost : public virtual IInterface {
public:
    /// From any thread. Off the main thread it waits while the receivers are behind (see MessagingControl.h).
    virtual void PostMessage(const TMessageRef& message) = 0;
};

/// Wraps records for a channel: `channel->GetQueue().PostMessage(TCoreBuildSetLogTitleMessage{.LogTitle = title});`
class TChannelHelper {
public:
    /// The channel must outlive the helper.
    explicit TChannelHelper(IMessageChannelPost* channel);

    template <class TRecord>
    void PostMessage(TRecord record) const
    {
        using TWrapper = TZQMessageWrapper<TRecord>;
        FChannel->PostMessage(std::allocate_shared<TWrapper>(TSpareAllocator<TWrapper>(), std::move(record)));
    }

private:
    IMessageChannelPost* FChannel;
};

/// Hands each message to every enabled dispatcher that has subscribed, and keeps those alive.
class IMessageChannel : public IMessageChannelPost {
public:
    TChannelHelper GetQueue() { return TChannelHelper(this); }

    /// A disabled channel drops what is posted.
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    /// What producers put into their messages to say whose they are.
    virtual QString GetOwnerID() const = 0;
    virtual void SetOwnerID(const QString& ownerID) = 0;
    virtual bool GetIncludeParentID() const = 0;
    virtual void SetIncludeParentID(bool include) = 0;

    /// Hears, on the dispatcher's thread, what the handlers of threaded dispatchers raise.
    virtual TOnErrorMethod GetOnError() const = 0;
    virtual void SetOnError(TOnErrorMethod onError) = 0;
    virtual void HandleError(const QString& errorMessage) = 0;

    /// Called by `IMessageDispatcher::SetChannel`.
    virtual void Subscribe(const TRef<IMessageDispatcher>& dispatcher) = 0;
    virtual void UnSubscribe(const IMessageDispatcher& dispatcher) = 0;
    /// Whether a dispatcher hears what is posted now: a producer need not make a message that nobody would get.
    virtual bool HasSubscribers() const = 0;
};

/// Queues messages and delivers them to its target in order. To end one, set its channel to null and release it;
/// what is still queued then is dropped.
class IMessageDispatcher : public virtual IInterface {
public:
    /// Null when none is set or it has gone.
    virtual TRef<IMessageChannel> GetChannel() const = 0;
    virtual void SetChannel(const TRef<IMessageChannel>& channel) = 0;

    virtual TMessageTarget* GetTarget() const = 0;
    /// The target is not owned: clear it before it dies. This waits for a handler that runs on another thread.
    /// Without a target, messages are discarded.
    virtual void SetTarget(TMessageTarget* target) = 0;

    /// A disabled dispatcher drops what is posted. One for the user interface also holds back what it has queued.
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    virtual void PostMessage(const TMessageRef& message) = 0;

    /// Waits until everything posted so far has been handled. False when that cannot be waited for (from one of its
    /// own handlers, or while it holds messages back) or `cancel` came first.
    virtual bool WaitUntilDelivered(const TEvent* cancel = nullptr) = 0;
};

class TMessageChannelFactory {
public:
    static TRef<IMessageChannel> CreateChannel();
};

class TMessageDispatcherFactory {
public:
    /// Delivers on a thread of its own.
    static TRef<IMessageDispatcher> CreateDispatcher();
    /// Delivers on the main thread, when the host pumps `TMainThreadQueue`. What handlers raise is ignored.
    static TRef<IMessageDispatcher> CreateUIDispatcher();
};

} // namespace Quillax
