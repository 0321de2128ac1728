#include "Core/Messaging/Graveyard.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Messaging/MessagingControl.h"
#include "Platform/Base/Exception.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Quillax {
namespace {

class TQuillaxMessageChannel final : public TObject, public IMessageChannel {
public:
    ~TQuillaxMessageChannel() override { delete FDispatchers.load(); }

    void PostMessage(const TMessageRef& message) override
    {
        if (!FEnabled)
            return;
        TMessagingControl::PushbackIfNeeded();
        {
            const TReading reading(*this);
            for (const auto& dispatcher : reading.Dispatchers()) {
                if (FEnabled)
                    dispatcher->PostMessage(message);
            }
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

    bool HasSubscribers() const override { return !TReading(*this).Dispatchers().empty(); }

private:
    using TDispatchers = std::vector<TRef<IMessageDispatcher>>;

    /// Keeps the list that it reads, and the dispatchers on it, from going while it reads. A post costs two changes
    /// of a count that only posters share, where counting references to the list cost four, on a line that the
    /// list's other readers fought over.
    class TReading {
    public:
        explicit TReading(const TQuillaxMessageChannel& channel) : FReaders(channel.FReaders)
        {
            FReaders.fetch_add(1);
            FDispatchers = channel.FDispatchers.load();
        }
        ~TReading() { FReaders.fetch_sub(1, std::memory_order_release); }
        TReading(const TReading&) = delete;
        TReading& operator=(const TReading&) = delete;

        const TDispatchers& Dispatchers() const { return *FDispatchers; }

    private:
        std::atomic<int>& FReaders;
        const TDispatchers* FDispatchers;
    };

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

    /// A list is never changed once posters can see it, so a post need not copy it, nor take the lock. The list that
    /// it replaces goes once no post reads it: a post counts itself in before it reads which list is current, and so
    /// it either has the new one or is counted here.
    void EditDispatchers(const std::function<void(TDispatchers&)>& edit)
    {
        std::unique_ptr<const TDispatchers> former; // May hold a last reference, so it goes after the lock.
        {
            const std::lock_guard lock(FMutex);
            auto list = std::make_unique<TDispatchers>(*FDispatchers.load());
            edit(*list);
            former.reset(FDispatchers.exchange(list.release()));
            while (FReaders.load() != 0)
                std::this_thread::yield();
        }
    }

    mutable std::mutex FMutex;
    std::atomic<bool> FEnabled = true;
    std::atomic<bool> FIncludeParentID = false;
    QString FOwnerID;
    TOnErrorMethod FOnError;
    std::atomic<const TDispatchers*> FDispatchers = new TDispatchers;
    alignas(64) mutable std::atomic<int> FReaders = 0;
};

} // namespace

void TMessageTarget::Dispatch(const IMessage& message)
{
    Dispatch(message.ID(), message.MessagePtr());
}

void TMessageTarget::Dispatch(std::uint32_t id, const void* record)
{
    if (const auto handler = FHandlers.find(id); handler != FHandlers.end())
        handler->second(record);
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
