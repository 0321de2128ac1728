#include "Core/Messaging/Graveyard.h"

#include <array>
#include <atomic>
#include <memory>
#include <utility>

namespace Quillax {
namespace {

struct TGrave;

/// Never destroyed: a dispatcher may still bury while the process ends.
constinit std::atomic<TGrave*> Graves = nullptr;

/// Of one dispatcher's batch, in one block. Graves form a stack that dispatchers push onto and the poster takes whole,
/// so neither side waits for the other: posts come at every step of a run, and a lock here was fought over by the
/// run's thread and each dispatcher's.
struct TGrave {
    std::array<TMessageRef, 20> Messages;
    TGrave* Next = nullptr;
};

void Push(std::unique_ptr<TGrave> grave)
{
    grave->Next = Graves.load(std::memory_order_relaxed);
    while (!Graves.compare_exchange_weak(grave->Next, grave.get(), std::memory_order_release,
                                         std::memory_order_relaxed)) {
    }
    grave.release();
}


} // namespace

void TMessageGraveyard::Bury(std::span<TMessageRef> messages)
{
    std::unique_ptr<TGrave> grave;
    std::size_t count = 0;
    for (TMessageRef& message : messages) {
        if (!message)
            continue;
        if (!grave)
            grave = std::make_unique<TGrave>();
        grave->Messages[count++] = std::move(message);
        if (count == grave->Messages.size()) {
            Push(std::move(grave));
            count = 0;
        }
    }
    if (grave)
        Push(std::move(grave));
}

void TMessageGraveyard::Clear()
{
    if (!Graves.load(std::memory_order_relaxed))
        return;
    for (TGrave* grave = Graves.exchange(nullptr, std::memory_order_acquire); grave;)
        delete std::exchange(grave, grave->Next);
}

} // namespace Quillax
