#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Messaging/Message.h"
#include "Platform/Base/Enum.h"

#include <mutex>
#include <vector>

namespace Quillax {

QUILLAX_ENUM(TProjectStartMode, smRun, smRunSelectedAction, smRunSelectedActionAndChildren, smStartFromAction,
             smContinue);

struct TProjectStartedMessage {
    static constexpr std::uint32_t MsgID = 0x501;

    TRef<IJQProject> Project;
    TProjectStartMode StartMode = TProjectStartMode::smRun;
    bool IsIncludedProject = false;
};

struct TProjectCompletedMessage {
    static constexpr std::uint32_t MsgID = 0x502;

    TRef<IJQProject> Project;
    bool Result = false;
    bool IsIncludedProject = false;
};

/// A subscriber adds a handler, with `On`, for each record that it wants.
using IProjectRunnerMessageSubscriber = TMessageTarget;

/// Tells its subscribers, on the run's own thread, when any run of the process starts and ends.
class TProjectMessageService {
public:
    /// The subscriber receives the records all of whose identifier's bits are in the mask; with 0, every record. It is
    /// kept alive until it unsubscribes, which a handler may do. False when it has subscribed already.
    bool SubScribe(const TRef<IProjectRunnerMessageSubscriber>& subscriber, std::uint32_t mask);
    /// Waits for a delivery on another thread.
    void UnSubScribe(const IProjectRunnerMessageSubscriber& subscriber);

    template <class TRecord>
    void SendProjectMessage(TRecord record)
    {
        Deliver(TZQMessageWrapper<TRecord>(std::move(record)));
    }

private:
    struct TSubscriber {
        TRef<IProjectRunnerMessageSubscriber> Target;
        std::uint32_t Mask;
    };

    void Deliver(const IMessage& message);
    bool HasSubscribed(const IProjectRunnerMessageSubscriber& subscriber) const;

    std::recursive_mutex FLock;
    std::vector<TSubscriber> FSubscribers;
};

using IProjectRunnerMessageService = TProjectMessageService;

IProjectRunnerMessageService& ProjectRunnerMessageService();

} // namespace Quillax
