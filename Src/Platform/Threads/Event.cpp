#include "Platform/Threads/Event.h"

#include "Platform/Base/Exception.h"
#include "Platform/Threads/Wait.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>

namespace Quillax {

struct TSubscription::TCallback {
    void Run()
    {
        const std::lock_guard lock(Running);
        if (IsAttached)
            Function();
    }

    void Detach()
    {
        const std::lock_guard lock(Running);
        IsAttached = false;
    }

    std::function<void()> Function;
    /// Recursive, so that a callback may end its own subscription.
    std::recursive_mutex Running;
    bool IsAttached = true;
};

TSubscription& TSubscription::operator=(TSubscription&& other) noexcept
{
    TSubscription former(std::move(other));
    std::swap(FCallback, former.FCallback);
    return *this;
}

TSubscription::~TSubscription()
{
    if (FCallback)
        FCallback->Detach();
}

TEvent::~TEvent()
{
    // A waiter may destroy the event as soon as it sees it set, while `Set` has yet to leave the lock.
    const std::lock_guard lock(FMutex);
    if (FDescriptor >= 0)
        close(FDescriptor);
}

void TEvent::Set()
{
    std::vector<std::weak_ptr<TSubscription::TCallback>> callbacks;
    {
        const std::lock_guard lock(FMutex);
        if (FIsSet.exchange(true))
            return;
        if (FDescriptor >= 0)
            eventfd_write(FDescriptor, 1);
        callbacks = FCallbacks;
    }
    for (const auto& entry : callbacks) {
        if (const auto callback = entry.lock())
            callback->Run();
    }
}

void TEvent::Reset()
{
    Clear();
}

bool TEvent::Clear() const
{
    // Most clears find the event clear: such a clear comes before any set that it could meet, and needs no lock.
    if (!FIsSet)
        return false;
    const std::lock_guard lock(FMutex);
    if (!FIsSet.exchange(false))
        return false;
    eventfd_t count = 0;
    if (FDescriptor >= 0)
        eventfd_read(FDescriptor, &count);
    return true;
}

bool TEvent::WaitFor(TDeadline deadline) const
{
    return WaitForAny({this}, deadline).has_value();
}

bool TEvent::TryWait() const
{
    return FIsSet && (FReset == TReset::Manual || Clear());
}

TSubscription TEvent::Subscribe(std::function<void()> callback) const
{
    TSubscription subscription;
    subscription.FCallback = std::make_shared<TSubscription::TCallback>();
    subscription.FCallback->Function = std::move(callback);

    std::unique_lock lock(FMutex);
    std::erase_if(FCallbacks, [](const auto& entry) { return entry.expired(); });
    FCallbacks.push_back(subscription.FCallback);
    if (FIsSet) {
        lock.unlock();
        subscription.FCallback->Run();
    }
    return subscription;
}

int TEvent::Descriptor() const
{
    const std::lock_guard lock(FMutex);
    if (FDescriptor < 0)
        FDescriptor = eventfd(FIsSet ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (FDescriptor < 0)
        throw Exception("Could not create an event : " + QString::fromUtf8(strerror(errno)));
    return FDescriptor;
}

} // namespace Quillax
