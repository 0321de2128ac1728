#include "Core/Messaging/Graveyard.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Messaging/MessagingControl.h"
#include "Platform/Base/Exception.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Quillax {
namespace {

class TQuillaxMessageChannel final : public TObject, public IMessageChannel {
public:
    void PostMessage(const TMessageRef& message) override
    {
        if (!FEnabled)
            return;
        TMessagingControl::PushbackIfNeeded();
        const auto dispatchers = FDispatchers.load();
        for (const auto& dispatcher : *dispatchers) {
            if (FEnabled)
                dispatcher->PostMessage(message);
        }
        TMessageGraveyard::Clear();
    }

    bool GetEnabled() const override { return FEnabled; }
    void SetEnabled(bool enabled) override { FEnabled = enabled; }
    QString GetOwnerID() const override { return Read(FOwnerID); }
    void SetOwnerID(const QString& ownerID) override { Write(FOwnerID, ownerID); }
    bool GetIncludeParentID() const override { return FIncludeParentID; }
    void SetIncludeParentID(bool include) override { FIncludeParentID = include; }
    TOnErrorMethod GetOnError() const override { return Read(FOnError); }
    void SetOnError(TOnErrorMethod onError) override { Write(FOnError, std::move(onError)); }

    void HandleError(const QString& errorMessage) override
    {
        if (const auto onError = GetOnError())
            onError(errorMessage);
    }

    void Subscribe(const TRef<IMessageDispatcher>& dispatcher) override
    {
        EditDispatchers([&](TDispatchers& list) {
            if (dispatcher && std::ranges::find(list, dispatcher) == list.end())
                list.push_back(dispatcher);
        });
    }

    void UnSubscribe(const IMessageDispatcher& dispatcher) override
    {
        EditDispatchers([&](TDispatchers& list) {
            std::erase_if(list, [&](const auto& entry) { return entry.get() == &dispatcher; });
        });
    }

    bool HasSubscribers() const override { return !FDispatchers.load()->empty(); }

private:
    using TDispatchers = std::vector<TRef<IMessageDispatcher>>;

    template <class T>
    T Read(const T& field) const
    {
        const std::lock_guard lock(FMutex);
        return field;
    }

    template <class T>
    void Write(T& field, T value)
    {
        const std::lock_guard lock(FMutex);
        std::swap(field, value);
    }

    /// A list is never changed once posters can see it, so a post need not copy it, nor take the lock.
    void EditDispatchers(const std::function<void(TDispatchers&)>& edit)
    {
        std::shared_ptr<const TDispatchers> former; // May hold a last reference, so it goes after the lock.
        const std::lock_guard lock(FMutex);
        auto list = std::make_shared<TDispatchers>(*FDispatchers.load());
        edit(*list);
        former = FDispatchers.exchange(std::move(list));
    }

    mutable std::mutex FMutex;
    std::atomic<bool> FEnabled = true;
    std::atomic<bool> FIncludeParentID = false;
    QString FOwnerID;
    TOnErrorMethod FOnError;
    std::atomic<std::shared_ptr<const TDispatchers>> FDispatchers{std::make_shared<TDispatchers>()};
};

} // namespace

void TMessageTarget::Dispatch(const IMessage& message)
{
    if (const auto handler = FHandlers.find(message.ID()); handler != FHandlers.end())
        handler->second(message);
}

TChannelHelper::TChannelHelper(IMessageChannelPost* channel) : FChannel(channel)
{
    Assert(channel != nullptr, "proc cannot be nil!");
}

TRef<IMessageChannel> TMessageChannelFactory::CreateChannel()
{
    return Create<TQuillaxMessageChannel>();
}

} // namespace Quillax
