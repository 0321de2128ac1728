/*
 * Forwards posting, enabling, errors and subscriptions to the actual channel, and keeps only the
 * owner identifier and its parent flag here. A message posted through a proxy thus reaches the
 * same subscribers as one posted directly. Identifiers are put together when asked for, so a
 * change in the actual channel's shows at the next call.
 */
#pragma once

#include "Core/Messaging/Messaging.h"

#include <atomic>
#include <mutex>

namespace Quillax {

/// Another's channel under an owner identifier of its own: how an included project reports through its parent.
class TQuillaxMessageChannelProxy : public TObject, public IMessageChannel {
public:
    static TRef<IMessageChannel> CreateProxy(TRef<IMessageChannel> channel)
    {
        return Create<TQuillaxMessageChannelProxy>(std::move(channel));
    }
    // The channel must not be null: the forwarding methods use it unchecked.
    explicit TQuillaxMessageChannelProxy(TRef<IMessageChannel> channel) : FActualChannel(std::move(channel)) {}

    /// With `IncludeParentID`, the actual channel's identifier and a comma come first.
    QString GetOwnerID() const override;
    void SetOwnerID(const QString& ownerID) override;
    bool GetIncludeParentID() const override { return FIncludeParentID; }
    void SetIncludeParentID(bool include) override { FIncludeParentID = include; }

    void PostMessage(const TMessageRef& message) override { FActualChannel->PostMessage(message); }
    bool GetEnabled() const override { return FActualChannel->GetEnabled(); }
    // Switches the shared channel itself, and so affects its other users too.
    void SetEnabled(bool enabled) override { FActualChannel->SetEnabled(enabled); }
    TOnErrorMethod GetOnError() const override { return FActualChannel->GetOnError(); }
    void SetOnError(TOnErrorMethod onError) override { FActualChannel->SetOnError(std::move(onError)); }
    void HandleError(const QString& errorMessage) override { FActualChannel->HandleError(errorMessage); }
    void Subscribe(const TRef<IMessageDispatcher>& dispatcher) override { FActualChannel->Subscribe(dispatcher); }
    void UnSubscribe(const IMessageDispatcher& dispatcher) override { FActualChannel->UnSubscribe(dispatcher); }
    bool HasSubscribers() const override { return FActualChannel->HasSubscribers(); }

private:
    // Const, so it is read without the mutex, which guards FOwnerID alone.
    const TRef<IMessageChannel> FActualChannel;
    mutable std::mutex FOwnerMutex;
    QString FOwnerID;
    std::atomic<bool> FIncludeParentID = false;
};

} // namespace Quillax
