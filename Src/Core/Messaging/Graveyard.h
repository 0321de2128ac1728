#pragma once

#include "Core/Messaging/Message.h"
#include "Core/Messaging/SpareBlocks.h"

#include <span>
#include <utility>

namespace Quillax {

/// A message on its way through one queue. The poster makes it, the queue's deliverer takes it out, and the
/// graveyard keeps it until the poster's thread destroys it. Its block comes round again on the thread that gives it
/// back, mostly the poster's.
struct TPostedMessage {
    explicit TPostedMessage(const TMessageRef& message)
        : Message(message), Record(message->MessagePtr()), ID(message->ID()),
          HoldsValuesOnly(message->HoldsValuesOnly())
    {}

    TMessageRef Message;
    /// Read on the poster's thread, so that the deliverer need not look into the message's first cache line.
    const void* Record;
    std::uint32_t ID;
    bool HoldsValuesOnly;
    TPostedMessage* Next = nullptr;

    static void* operator new(std::size_t) { return TSpareBlocks<sizeof(TPostedMessage)>::Allocate(); }
    static void operator delete(void* block) noexcept { TSpareBlocks<sizeof(TPostedMessage)>::Free(block); }
};

/// Destroys the chain that starts at `first` and answers how many there were.
inline std::size_t DeleteChain(TPostedMessage* first)
{
    std::size_t count = 0;
    for (; first; ++count)
        delete std::exchange(first, first->Next);
    return count;
}

/// Links the messages of `oldestFirst`, which must not be empty, from the newest to the oldest and answers the newest.
/// A poster linked each to the one that it found posted before it, so only the links between two takes of a queue's
/// posts change: the poster's thread, which destroys the messages, then finds the rest where it left them.
inline TPostedMessage* LinkNewestFirst(std::span<TPostedMessage* const> oldestFirst)
{
    for (std::size_t index = oldestFirst.size() - 1; index > 0; --index) {
        if (oldestFirst[index]->Next != oldestFirst[index - 1])
            oldestFirst[index]->Next = oldestFirst[index - 1];
    }
    return oldestFirst.back();
}

/// Where dispatchers leave the messages that they have delivered, for the next poster to destroy. A message is made
/// on the thread that posts it, mostly a run's, and the allocator works fastest when its blocks come back on the
/// thread that took them: otherwise every thread queues for the allocator's lock. Only records that hold nothing but
/// values go there, since the others may keep objects alive whose end must come when their last user lets go.
class TMessageGraveyard {
public:
    /// Takes the chain from `first` to `last`. Each holds values only or has let go of its message already: whoever
    /// delivers lets go of the others.
    static void Bury(TPostedMessage* first, TPostedMessage* last);
    /// Destroys what lies there, on this thread.
    static void Clear();
};

} // namespace Quillax
