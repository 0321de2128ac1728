/*
 * Keeps one process-wide list of subscribers to project records and passes each record to those
 * whose mask admits it. A recursive lock covers the list and the whole delivery, so a handler may
 * subscribe or unsubscribe from within, while other threads wait.
 */
#include "Core/Stepping/ProjectRunnerMessageService.h"

#include "Platform/Base/Exception.h"

#include <algorithm>

namespace Quillax {

bool TProjectMessageService::SubScribe(const TRef<IProjectRunnerMessageSubscriber>& subscriber, std::uint32_t mask)
{
    const std::lock_guard lock(FLock);
    if (HasSubscribed(*subscriber))
        return false;
    FSubscribers.push_back({subscriber, mask});
    return true;
}

void TProjectMessageService::UnSubScribe(const IProjectRunnerMessageSubscriber& subscriber)
{
    const std::lock_guard lock(FLock);
    const auto entry = std::ranges::find(FSubscribers, &subscriber, [](const auto& it) { return it.Target.get(); });
    if (entry == FSubscribers.end())
        return;
    // Should this be the last reference, the subscriber's destructor finds the list in order.
    const auto leaving = std::move(entry->Target);
    FSubscribers.erase(entry);
}

void TProjectMessageService::Deliver(const IMessage& message)
{
    const std::uint32_t id = message.ID();
    Assert(id > 0x500, "Assertion failure");

    const std::lock_guard lock(FLock);
    // Handlers may change the list, so the loop walks a copy and asks again before each dispatch;
    // a target that an earlier handler removed is skipped.
    const auto subscribers = FSubscribers;
    for (const auto& [target, mask] : subscribers) {
        // Mask 0x503 admits both 0x501 and 0x502; mask 0x502 rejects 0x501, because 0x501 & 0x502
        // gives 0x500.
        if ((mask == 0 || (id & mask) == id) && HasSubscribed(*target))
            target->Dispatch(message);
    }
}

bool TProjectMessageService::HasSubscribed(const IProjectRunnerMessageSubscriber& subscriber) const
{
    return std::ranges::any_of(FSubscribers, [&](const auto& it) { return it.Target.get() == &subscriber; });
}

IProjectRunnerMessageService& ProjectRunnerMessageService()
{
    static TProjectMessageService service;
    return service;
}

} // namespace Quillax
