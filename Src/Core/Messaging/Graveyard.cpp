#include "Core/Messaging/Graveyard.h"

#include <atomic>

namespace Quillax {
namespace {

/// Never destroyed: a dispatcher may still bury while the process ends. The delivered messages form a stack that
/// dispatchers push their batches onto and the poster takes whole, so neither side waits for the other: posts come
/// at every step of a run, and a lock here was fought over by the run's thread and each dispatcher's.
constinit std::atomic<TPostedMessage*> Graves = nullptr;

} // namespace

void TMessageGraveyard::Bury(TPostedMessage* first, TPostedMessage* last)
{
    last->Next = Graves.load(std::memory_order_relaxed);
    while (!Graves.compare_exchange_weak(last->Next, first, std::memory_order_release, std::memory_order_relaxed)) {
    }
}

void TMessageGraveyard::Clear()
{
    if (!Graves.load(std::memory_order_relaxed))
        return;
    DeleteChain(Graves.exchange(nullptr, std::memory_order_acquire));
}

} // namespace Quillax
