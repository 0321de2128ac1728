#pragma once

#include "Core/Messaging/Message.h"

#include <span>

namespace Quillax {

/// Where dispatchers leave the messages that they have delivered, for the next poster to destroy. A message is made
/// on the thread that posts it, mostly a run's, and the allocator works fastest when its blocks come back on the
/// thread that took them: otherwise every thread queues for the allocator's lock. Only records that hold nothing but
/// values go there, since the others may keep objects alive whose end must come when their last user lets go.
class TMessageGraveyard {
public:
    /// Takes the messages that are left, all of which hold values only: whoever delivers lets go of the others.
    static void Bury(std::span<TMessageRef> messages);
    /// Destroys what lies there, on this thread.
    static void Clear();
};

} // namespace Quillax
