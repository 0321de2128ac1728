#include "Platform/Threads/MainThread.h"

#include "Platform/Base/Exception.h"
#include "Platform/Threads/Wait.h"

#include <unistd.h>

#include <deque>

namespace Quillax {
namespace {

struct TQueue {
    static TQueue& Instance()
    {
        static auto* queue = new TQueue;
        return *queue;
    }

    std::size_t Count()
    {
        const std::lock_guard lock(Mutex);
        if (Work.empty())
            Pending.Reset();
        return Work.size();
    }

    /// Empty when a nested pump has taken everything.
    std::function<void()> Take()
    {
        const std::lock_guard lock(Mutex);
        if (Work.empty())
            return nullptr;
        auto work = std::move(Work.front());
        Work.pop_front();
        if (Work.empty())
            Pending.Reset();
        return work;
    }

    std::mutex Mutex;
    std::deque<std::function<void()>> Work;
    TEvent Pending;
};

/// One `Synchronize`. Whoever claims it first, the main thread or the cancelled caller, decides whether it runs.
struct TCall {
    std::atomic_flag IsClaimed;
    std::exception_ptr Failure;
    TEvent Done;
};

} // namespace

bool IsMainThread()
{
    static thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void TMainThreadQueue::Post(std::function<void()> work)
{
    TQueue& queue = TQueue::Instance();
    {
        const std::lock_guard lock(queue.Mutex);
        queue.Work.push_back(std::move(work));
    }
    queue.Pending.Set();
}

bool TMainThreadQueue::Synchronize(const std::function<void()>& work, const TEvent* cancel)
{
    if (cancel && cancel->IsSet())
        return false;
    if (IsMainThread()) {
        work();
        return true;
    }

    const auto call = std::make_shared<TCall>();
    Post([call, &work] {
        if (call->IsClaimed.test_and_set())
            return;
        try {
            work();
        } catch (...) {
            call->Failure = std::current_exception();
        }
        call->Done.Set();
    });
    WaitForAny({&call->Done, cancel});
    if (!call->IsClaimed.test_and_set())
        return false;
    call->Done.WaitFor();
    if (call->Failure)
        std::rethrow_exception(std::exchange(call->Failure, nullptr));
    return true;
}

bool TMainThreadQueue::Pump()
{
    Assert(IsMainThread(), "Only the main thread may pump its queue");
    TQueue& queue = TQueue::Instance();
    // Work that posts more work must not keep the host from its other duties.
    const std::size_t count = queue.Count();
    for (std::size_t done = 0; done < count; ++done) {
        if (const auto work = queue.Take())
            work();
    }
    return count > 0;
}

bool TMainThreadQueue::PumpUntil(const TEvent& done, TDeadline deadline)
{
    while (true) {
        Pump();
        if (WaitForAny({&done, &Pending()}, deadline) == 0)
            return true;
        if (deadline.HasPassed())
            return false;
    }
}

const TEvent& TMainThreadQueue::Pending()
{
    return TQueue::Instance().Pending;
}

} // namespace Quillax
