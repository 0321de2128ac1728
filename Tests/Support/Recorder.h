/*
 * Stores messages on the posting thread under a lock and signals `Posted`, so that a test can wait
 * for one and then read a copy of the list.
 */
#pragma once

#include "Core/Messaging/Messaging.h"
#include "Platform/Threads/Event.h"

#include <vector>

namespace Quillax::Test {

/// Keeps every message of the channels it is subscribed to. It has no queue, so it is never behind.
class TRecorder : public TObject, public IMessageDispatcher {
public:
    std::vector<TMessageRef> Messages() const
    {
        const std::lock_guard lock(FLock);
        return FMessages;
    }

    void Clear()
    {
        const std::lock_guard lock(FLock);
        FMessages.clear();
    }

    void PostMessage(const TMessageRef& message) override
    {
        const std::lock_guard lock(FLock);
        FMessages.push_back(message);
        // Set after the append, so a woken reader finds the message. Several posts may leave one
        // signal, and `Clear` does not reset it, so check `Messages` after each wait.
        Posted.Set();
    }

    TEvent Posted{TEvent::TReset::Auto};

    TRef<IMessageChannel> GetChannel() const override { return nullptr; }
    void SetChannel(const TRef<IMessageChannel>& channel) override { channel->Subscribe(RefTo(this)); }
    TMessageTarget* GetTarget() const override { return nullptr; }
    void SetTarget(TMessageTarget*) override {}
    bool GetEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    // Nothing is ever pending, since `PostMessage` stores the message before it returns.
    bool WaitUntilDelivered(const TEvent*) override { return true; }

private:
    mutable std::mutex FLock;
    std::vector<TMessageRef> FMessages;
};

} // namespace Quillax::Test
