#include "Platform/Threads/WorkPool.h"

#include <algorithm>
#include <thread>

namespace Quillax {

TWorkPool& TWorkPool::Shared()
{
    // More threads gain nothing on the file systems that they mostly wait for, and cost a busy machine.
    static TWorkPool pool(int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    return pool;
}

TWorkPool::TWorkPool(int threads)
{
    FThreads.reserve(threads);
    for (int n = 0; n < threads; ++n)
        FThreads.emplace_back("Work pool", [this] { Serve(); }, 1 << 20);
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
    {
        const std::lock_guard lock(FMutex);
        FTasks.push_back(std::move(task));
    }
    FPosted.notify_one();
}

void TWorkPool::Serve()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(FMutex);
            FPosted.wait(lock, [this] { return FClosing || !FTasks.empty(); });
            if (FTasks.empty())
                return;
            task = std::move(FTasks.front());
            FTasks.pop_front();
        }
        task();
    }
}

} // namespace Quillax
