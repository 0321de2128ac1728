/*
 * Lets one thread cut short another's wait on a socket: the wait polls the socket together with an
 * eventfd and up to two stop events, and `Await` then turns any stop or abort into an exception.
 */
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
    // The flag comes first: a waiter woken by the write must already find a reason.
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
    // Drains the eventfd, as a leftover count would end every later wait at once. With nothing to
    // drain, the non-blocking read just fails.
    eventfd_read(FWake.Get(), &count);
    FAborted = false;
}

void TNetWaker::SetStopEvents(const TEvent* first, const TEvent* second)
{
    FStops[0] = first;
    FStops[1] = second;
}

TNetWakeReason TNetWaker::Reason() const
{
    const TEvent* first = FStops[0];
    const TEvent* second = FStops[1];
    if (first && first->IsSet())
        return TNetWakeReason::FirstStop;
    if (second && second->IsSet())
        return TNetWakeReason::SecondStop;
    return FAborted ? TNetWakeReason::Abort : TNetWakeReason::None;
}

void TNetWaker::ThrowIfAborted() const
{
    if (Reason() != TNetWakeReason::None)
        throw ENetAborted("Operation aborted");
}

void TNetWaker::Await(int descriptor, short events, TDeadline deadline, const char* what) const
{
    ThrowIfAborted();
    const bool ready = Wait(descriptor, events, deadline);
    // `Wait` also returns true when woken by an abort, so only this check tells that from a ready
    // socket.
    ThrowIfAborted();
    if (!ready)
        throw ENetTimeout(QString::fromUtf8(what) + " timed out");
}

bool TNetWaker::Wait(int descriptor, short events, TDeadline deadline) const
{
    const TEvent* first = FStops[0];
    const TEvent* second = FStops[1];
    // `poll` skips negative descriptors, so an unset event needs no special case.
    pollfd descriptors[] = {{descriptor, events, 0},
                            {FWake.Get(), POLLIN, 0},
                            {first ? first->Descriptor() : -1, POLLIN, 0},
                            {second ? second->Descriptor() : -1, POLLIN, 0}};
    return WaitForDescriptors(descriptors, deadline);
}

} // namespace Quillax
