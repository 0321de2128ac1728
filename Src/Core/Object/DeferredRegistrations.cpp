#include "Core/Object/DeferredRegistrations.h"

#include "Platform/Base/Finally.h"

#include <atomic>
#include <mutex>

namespace Quillax {
namespace {

struct TDeferred {
    /// Read without the lock, so that a look-up that misses costs one load once all is registered.
    std::atomic<bool> Waiting = false;
    std::recursive_mutex Mutex;
    std::function<void()> RegisterAll;
    bool Running = false;
};

thread_local bool Completing = false;

TDeferred& Deferred()
{
    static auto* deferred = new TDeferred;
    return *deferred;
}

} // namespace

void DeferRegistrations(std::function<void()> registerAll)
{
    CompleteDeferredRegistrations();
    TDeferred& deferred = Deferred();
    const std::lock_guard lock(deferred.Mutex);
    deferred.RegisterAll = std::move(registerAll);
    deferred.Waiting.store(deferred.RegisterAll != nullptr, std::memory_order_release);
}

void CompleteDeferredRegistrations()
{
    TDeferred& deferred = Deferred();
    if (!deferred.Waiting.load(std::memory_order_acquire))
        return;
    // Recursive, since the registrations look up names themselves on this thread.
    const std::lock_guard lock(deferred.Mutex);
    if (deferred.Running || !deferred.RegisterAll)
        return;
    deferred.Running = Completing = true;
    const auto registerAll = std::exchange(deferred.RegisterAll, nullptr);
    const TFinally done([&] {
        deferred.Running = Completing = false;
        deferred.Waiting.store(false, std::memory_order_release);
    });
    registerAll();
}

bool IsCompletingDeferredRegistrations()
{
    return Completing;
}

void DropDeferredRegistrations()
{
    TDeferred& deferred = Deferred();
    const std::lock_guard lock(deferred.Mutex);
    if (deferred.Running)
        return;
    deferred.RegisterAll = nullptr;
    deferred.Waiting.store(false, std::memory_order_release);
}

} // namespace Quillax
