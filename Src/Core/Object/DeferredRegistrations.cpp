/*
 * Keeps at most one waiting registration function and runs it when a look-up or listing needs it.
 * An atomic flag lets callers leave without locking when nothing waits; otherwise the mutex makes
 * other threads wait for the run. The function stays in place until it reports that nothing is
 * left.
 */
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
    TDeferredRegistration Registration;
    // Guarded by `Mutex`, which lets its own thread in again: this flag is what stops a nested
    // run.
    bool Running = false;
};

// Per thread, so a thread that merely waits for the run still reads false.
thread_local bool Completing = false;

TDeferred& Deferred()
{
    static auto* deferred = new TDeferred;
    return *deferred;
}

std::function<void(const TRegisteredName& name)>& Recorder()
{
    static auto* recorder = new std::function<void(const TRegisteredName& name)>;
    return *recorder;
}

void Complete(const std::optional<TRegisteredName>& name)
{
    TDeferred& deferred = Deferred();
    if (!deferred.Waiting.load(std::memory_order_acquire))
        return;
    // Recursive, since the registrations look up names themselves on this thread.
    const std::lock_guard lock(deferred.Mutex);
    // Another thread may have finished everything while this one waited for the lock.
    if (deferred.Running || !deferred.Registration)
        return;
    deferred.Running = Completing = true;
    // Also runs when the registration raises. The function then keeps waiting, and the next
    // look-up tries it again.
    const TFinally done([&] { deferred.Running = Completing = false; });
    if (!deferred.Registration(name)) {
        deferred.Registration = nullptr;
        deferred.Waiting.store(false, std::memory_order_release);
    }
}

} // namespace

QString TRegisteredName::IndexLine() const
{
    // `ActionName` with key "Foo" gives "1 foo", so the order of the enumerators is part of the
    // index format.
    return QString::number(int(Registry)) + u' ' + Key.toLower();
}

void DeferRegistrations(TDeferredRegistration registration)
{
    CompleteDeferredRegistrations();
    TDeferred& deferred = Deferred();
    const std::lock_guard lock(deferred.Mutex);
    deferred.Registration = std::move(registration);
    deferred.Waiting.store(deferred.Registration != nullptr, std::memory_order_release);
}

void CompleteDeferredRegistrations()
{
    Complete(std::nullopt);
}

void CompleteDeferredRegistrationsFor(TRegistry registry, const QString& key)
{
    if (Deferred().Waiting.load(std::memory_order_acquire))
        Complete(TRegisteredName{registry, key});
}

bool IsCompletingDeferredRegistrations()
{
    return Completing;
}

void DropDeferredRegistrations()
{
    TDeferred& deferred = Deferred();
    const std::lock_guard lock(deferred.Mutex);
    // True only when the registration itself calls this, as other threads wait at the lock. Its
    // function must not be destroyed while it runs.
    if (deferred.Running)
        return;
    deferred.Registration = nullptr;
    deferred.Waiting.store(false, std::memory_order_release);
}

void NoteRegisteredName(TRegistry registry, const QString& key)
{
    // Only the build's step listens, on one thread.
    if (const auto& recorder = Recorder())
        recorder({registry, key});
}

void RecordRegisteredNames(std::function<void(const TRegisteredName& name)> recorder)
{
    Recorder() = std::move(recorder);
}

} // namespace Quillax
