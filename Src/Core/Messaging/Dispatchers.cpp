#include "Core/Messaging/Graveyard.h"
#include "Core/Messaging/MessageQueue.h"
#include "Core/Messaging/MessagingControl.h"
#include "Platform/Threads/MainThread.h"
#include "Platform/Threads/Thread.h"

#include <condition_variable>

namespace Quillax {
namespace {

class TThreadedQueue final : public TMessageQueue {
public:
    void Run()
    {
        TMessagingControl::ExemptCurrentThread();
        TLock lock(FMutex);
        while (!IsClosed()) {
            if (HasWork())
                Deliver(lock, BatchSize);
            else
                AwaitWork(lock);
        }
    }

private:
    enum class TState { Awake, Gathering, Asleep };

    /// Waking a thread costs more than most handlers do. So after a delivery the thread gathers messages for a moment,
    /// in which only a full batch or an urgent need wakes it. Before that, the target hears that all that was posted
    /// has been delivered.
    void AwaitWork(TLock& lock)
    {
        ReportIdle(lock);
        if (HasWork() || IsClosed())
            return;
        const auto isAwake = [this] { return FState == TState::Awake; };
        FState = TState::Gathering;
        if (!FWoken.wait_for(lock, TMilliseconds(5), isAwake) && !HasWork()) {
            FState = TState::Asleep;
            lock.unlock();
            TMessageGraveyard::Clear(); // Nobody may post for a long time.
            lock.lock();
            FWoken.wait(lock, [&] { return isAwake() || IsClosed(); });
        }
        FState = TState::Awake;
    }

    void Wake(TLock& lock, bool isUrgent) override
    {
        if (FState == TState::Awake || (FState == TState::Gathering && !isUrgent && Count() < 2 * BatchSize))
            return;
        FState = TState::Awake;
        lock.unlock();
        FWoken.notify_one();
    }

    void HandlerFailed(const QString& errorMessage) override
    {
        try {
            if (const auto channel = Channel())
                channel->HandleError(errorMessage);
        } catch (const std::exception&) {
            // There is nobody left to tell, and the other messages must keep flowing.
        }
    }

    TState FState = TState::Awake;
    std::condition_variable FWoken;
};

/// Needs no thread: each batch is a piece of work in the main thread's queue, and the host gets a turn between two.
class TUIQueue final : public TMessageQueue {
public:
    bool WaitUntilDelivered(const TEvent* cancel) override
    {
        if (!IsMainThread())
            return TMessageQueue::WaitUntilDelivered(cancel);
        TLock lock(FMutex);
        const std::size_t count = Count();
        const bool isDelivered = !IsDelivering() && DeliverUpTo(lock, count) == count;
        Wake(lock, true);
        return isDelivered;
    }

private:
    void Wake(TLock& lock, bool) override
    {
        if (FIsScheduled || !HasWork())
            return;
        FIsScheduled = true;
        lock.unlock();
        TMainThreadQueue::Post([self = std::static_pointer_cast<TUIQueue>(shared_from_this())] { self->RunBatch(); });
    }

    void RunBatch()
    {
        TLock lock(FMutex);
        DeliverUpTo(lock, BatchSize);
        FIsScheduled = false;
        Wake(lock, true);
    }

    /// One at a time, because any handler may disable the dispatcher.
    std::size_t DeliverUpTo(TLock& lock, std::size_t count)
    {
        std::size_t delivered = 0;
        for (; delivered < count && HasWork(); ++delivered)
            Deliver(lock, 1);
        return delivered;
    }

    void HandlerFailed(const QString&) override {}
    bool IsHoldingBack() const override { return !IsEnabled(); }

    bool FIsScheduled = false;
};

class TMessageDispatcher final : public TObject, public IMessageDispatcher {
public:
    explicit TMessageDispatcher(std::shared_ptr<TMessageQueue> queue, TThread thread = {})
        : FQueue(std::move(queue)), FThread(std::move(thread))
    {}

    ~TMessageDispatcher() override { FQueue->Close(); }

    TRef<IMessageChannel> GetChannel() const override { return FQueue->Channel(); }

    void SetChannel(const TRef<IMessageChannel>& channel) override
    {
        const TRef<IMessageDispatcher> self = RefTo(this);
        const auto former = FQueue->Channel();
        if (former == channel)
            return;
        if (former)
            former->UnSubscribe(*this);
        FQueue->SetChannel(channel);
        if (channel)
            channel->Subscribe(self);
    }

    TMessageTarget* GetTarget() const override { return FQueue->Target(); }
    void SetTarget(TMessageTarget* target) override { FQueue->SetTarget(target); }
    bool GetEnabled() const override { return FQueue->IsEnabled(); }
    void SetEnabled(bool enabled) override { FQueue->SetEnabled(enabled); }
    void PostMessage(const TMessageRef& message) override { FQueue->Post(message); }

    bool WaitUntilDelivered(const TEvent* cancel) override
    {
        const auto queue = FQueue; // A handler may release the dispatcher meanwhile.
        return queue->WaitUntilDelivered(cancel);
    }

private:
    const std::shared_ptr<TMessageQueue> FQueue;
    TThread FThread;
};

} // namespace

TRef<IMessageDispatcher> TMessageDispatcherFactory::CreateDispatcher()
{
    const auto queue = std::make_shared<TThreadedQueue>();
    return Create<TMessageDispatcher>(queue, TThread("Dispatcher", [queue] { queue->Run(); }));
}

TRef<IMessageDispatcher> TMessageDispatcherFactory::CreateUIDispatcher()
{
    return Create<TMessageDispatcher>(std::make_shared<TUIQueue>());
}

} // namespace Quillax
