#include "Core/Scripting/Managed/ResidentThread.h"

#include <future>

namespace Quillax {

void RunOnResidentThread(const std::function<void()>& start)
{
    std::packaged_task<void()> task(start);
    std::future<void> outcome = task.get_future();
    std::thread([task = std::move(task)]() mutable {
        task();
        std::promise<void> never;
        never.get_future().wait();
    }).detach();
    outcome.get();
}

} // namespace Quillax
