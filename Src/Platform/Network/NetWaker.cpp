#include "Platform/Network/NetWaker.h"

#include "Platform/Files/OSError.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Wait.h"

#include <poll.h>
#include <sys/eventfd.h>

namespace Quillax {

TNetWaker::TNetWaker() : FWake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!FWake)
        RaiseLastOSError();
}

void TNetWaker::Abort()
{
    FAborted = true;
    eventfd_write(FWake.Get(), 1);
}

bool TNetWaker::IsAborted() const
{
    return FAborted;
}

void TNetWaker::Reset()
{
    eventfd_t count;
    eventfd_read(FWake.Get(), &count);
    FAborted = false;
}

void TNetWaker::SetStopEvents(const TEvent* first, const TEvent* second)
{
    FStops[0] = first;
    FStops[1] = second;
}

void TNetWaker::ThrowIfAborted() const
{
    const TEvent* first = FStops[0];
    const TEvent* second = FStops[1];
    if (FAborted || (first && first->IsSet()) || (second && second->IsSet()))
        throw ENetAborted("Operation aborted");
}

void TNetWaker::Await(int descriptor, short events, TDeadline deadline, const char* what) const
{
    ThrowIfAborted();
    const TEvent* first = FStops[0];
    const TEvent* second = FStops[1];
    pollfd descriptors[] = {{descriptor, events, 0},
                            {FWake.Get(), POLLIN, 0},
                            {first ? first->Descriptor() : -1, POLLIN, 0},
                            {second ? second->Descriptor() : -1, POLLIN, 0}};
    const bool ready = WaitForDescriptors(descriptors, deadline);
    ThrowIfAborted();
    if (!ready)
        throw ENetTimeout(QString::fromUtf8(what) + " timed out");
}

} // namespace Quillax
