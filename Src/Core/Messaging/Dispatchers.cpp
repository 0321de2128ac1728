#include "Core/Messaging/Graveyard.h"
#include "Core/Messaging/MessageQueue.h"
#include "Core/Messaging/MessagingControl.h"
#include "Platform/Threads/Futex.h"
#include "Platform/Threads/MainThread.h"
#include "Platform/Threads/Thread.h"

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
    enum TState : std::uint32_t { Awake, Gathering, Asleep };

    /// Waking a thread costs more than most handlers do. So after a delivery the thread gathers messages for a moment,
    /// in which only a full batch or an urgent need wakes it. Before that, the target hears that all that was posted
    /// has been delivered.
    ///
    /// Posters read the state without a lock, so the thread says that it gathers or sleeps before it looks for posts a
    /// last time: a post either comes before that look, or its poster sees the state and wakes the thread.
    void AwaitWork(TLock& lock)
    {
        ReportIdle(lock);
        if (HasWork() || IsClosed())
            return;
        FState.Store(Gathering);
        if (!HasPosted()) {
            lock.unlock();
            Gather();
            lock.lock();
        }
        FState.Store(Awake);
    }

    void Gather()
    {
        auto now = std::chrono::steady_clock::now();
        for (const auto end = now + GatheringTime; FState.Load() == Gathering && now < end;
             now = std::chrono::steady_clock::now())
            FState.WaitWhile(Gathering, end - now);
        std::uint32_t state = Gathering;
        if (!FState.CompareExchange(state, Asleep) || HasPosted())
            return;
        TMessageGraveyard::Clear(); // Nobody may post for a long time.
        while (FState.Load() == Asleep)
            FState.WaitWhile(Asleep);
    }

    void Posted(std::size_t waiting, bool isUrgent) override
    {
        std::uint32_t state = FState.Load();
        while (state != Awake && (state == Asleep || isUrgent || waiting >= 2 * BatchSize)) {
            if (FState.CompareExchange(state, Awake)) {
                FState.WakeOne();
                return;
            }
        }
    }

    void Wake(TLock&) override
    {
        if (FState.Exchange(Awake) != Awake)
            FState.WakeOne();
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

    static constexpr std::chrono::milliseconds GatheringTime{5};

    TFutexWord FState{Awake};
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
        Wake(lock);
        return isDelivered;
    }

private:
    /// A batch that is scheduled already takes this post too, or schedules the next.
    void Posted(std::size_t, bool) override
    {
        if (!FIsScheduled.exchange(true))
            Schedule();
    }

    void Wake(TLock& lock) override
    {
        if (!HasWork() || FIsScheduled.exchange(true))
            return;
        lock.unlock();
        Schedule();
    }

    void Schedule()
    {
        TMainThreadQueue::Post([self = std::static_pointer_cast<TUIQueue>(shared_from_this())] { self->RunBatch(); });
    }

    /// Says that no batch is scheduled before it looks for work, which a post that comes meanwhile schedules.
    void RunBatch()
    {
        TLock lock(FMutex);
        DeliverUpTo(lock, BatchSize);
        FIsScheduled = false;
        Wake(lock);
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

    std::atomic<bool> FIsScheduled = false;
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
