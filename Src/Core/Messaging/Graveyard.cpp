#include "Core/Messaging/Graveyard.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Quillax {
namespace {

struct TGraves {
    std::mutex Mutex;
    std::vector<TMessageRef> Messages;
    std::atomic<bool> IsEmpty = true;
};

/// Never destroyed: a dispatcher may still bury while the process ends.
TGraves& Graves()
{
    static auto* graves = new TGraves;
    return *graves;
}

} // namespace

void TMessageGraveyard::Bury(std::span<TMessageRef> messages)
{
    TGraves& graves = Graves();
    const std::lock_guard lock(graves.Mutex);
    for (TMessageRef& message : messages)
        if (message)
            graves.Messages.push_back(std::move(message));
    graves.IsEmpty = graves.Messages.empty();
}

void TMessageGraveyard::Clear()
{
    TGraves& graves = Graves();
    if (graves.IsEmpty)
        return;
    std::vector<TMessageRef> dead;
    {
        const std::lock_guard lock(graves.Mutex);
        dead.swap(graves.Messages);
        graves.IsEmpty = true;
    }
}

} // namespace Quillax
