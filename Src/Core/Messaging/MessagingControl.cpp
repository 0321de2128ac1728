#include "Core/Messaging/MessagingControl.h"

#include "Platform/Threads/MainThread.h"

namespace Quillax {
namespace {

constexpr std::chrono::minutes LongestWait(10);

constinit std::atomic<int> Depth = 0;
constinit std::mutex GateMutex;
thread_local bool IsExempt = false;

TEvent& Unblocked()
{
    static auto* event = new TEvent(TEvent::TReset::Manual, true);
    return *event;
}

} // namespace

// Between crossing a mark and taking the lock, other threads may have carried the depth across the opposite mark.
// Looking again keeps the gate from being left in the older state.

void TMessagingControl::IncrementGlobalQueueDepth()
{
    if (++Depth != ClosingDepth)
        return;
    const std::lock_guard lock(GateMutex);
    if (Depth > OpeningDepth)
        Unblocked().Reset();
}

void TMessagingControl::DecrementGlobalQueueDepth(int count)
{
    const int before = Depth.fetch_sub(count);
    if (before <= OpeningDepth || before - count > OpeningDepth)
        return;
    const std::lock_guard lock(GateMutex);
    if (Depth < ClosingDepth)
        Unblocked().Set();
}

int TMessagingControl::GetGlobalQueueDepth()
{
    return Depth;
}

void TMessagingControl::PushbackIfNeeded()
{
    if (Depth < ClosingDepth || IsExempt || IsMainThread())
        return;
    if (!Unblocked().WaitFor(LongestWait))
        Unblocked().Set();
}

void TMessagingControl::ExemptCurrentThread()
{
    IsExempt = true;
}

} // namespace Quillax
