#include "Platform/Threads/WorkPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <pthread.h>
#include <thread>

namespace Quillax {
namespace {

/// Never destroyed, for its threads may be at work while the process ends.
std::atomic<TWorkPool*> SharedPool = nullptr;

} // namespace

TWorkPool& TWorkPool::Shared()
{
    // A forked child has none of the threads: it starts a pool of its own when it needs one.
    [[maybe_unused]] static const int registered = pthread_atfork(nullptr, nullptr, [] { SharedPool = nullptr; });
    if (TWorkPool* pool = SharedPool.load(std::memory_order_acquire))
        return *pool;
    // More threads gain nothing on the file systems that they mostly wait for, and cost a busy machine.
    auto fresh = std::make_unique<TWorkPool>(int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    TWorkPool* earlier = nullptr;
    if (SharedPool.compare_exchange_strong(earlier, fresh.get(), std::memory_order_acq_rel))
        return *fresh.release();
    return *earlier;
}

TWorkPool::TWorkPool(int threads)
{
    FThreads.reserve(threads);
    for (int n = 0; n < threads; ++n)
        FThreads.emplace_back(
            "Work pool", [this] { Serve(); }, 1 << 20);
}

TWorkPool::~TWorkPool()
{
    {
        const std::lock_guard lock(FMutex);
        FClosing = true;
    }
    FPosted.notify_all();
    FThreads.clear();
}

void TWorkPool::Post(std::function<void()> task)
{
    bool anyIdle = false;
    {
        const std::lock_guard lock(FMutex);
        FTasks.push_back(std::move(task));
        anyIdle = FIdle > 0;
    }
    // Busy threads come back for it without a call to the kernel.
    if (anyIdle)
        FPosted.notify_one();
}

void TWorkPool::Serve()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(FMutex);
            ++FIdle;
            FPosted.wait(lock, [this] { return FClosing || !FTasks.empty(); });
            --FIdle;
            if (FTasks.empty())
                return;
            task = std::move(FTasks.front());
            FTasks.pop_front();
        }
        task();
    }
}

void WorkAtOnce(std::size_t count, const std::function<void(std::size_t part)>& work)
{
    std::vector<TAhead<bool>> others;
    others.reserve(count > 1 ? count - 1 : 0);
    for (std::size_t part = 1; part < count; ++part)
        others.emplace_back(TWorkPool::Shared(), [&work, part] {
            work(part);
            return true;
        });
    std::exception_ptr failure;
    try {
        if (count > 0)
            work(0);
    } catch (...) {
        failure = std::current_exception();
    }
    for (TAhead<bool>& other : others) {
        try {
            other.Take();
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Quillax
