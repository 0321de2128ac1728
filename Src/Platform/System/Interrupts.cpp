#include "Platform/System/Interrupts.h"

#include "Platform/Files/OSError.h"
#include "Platform/Threads/Wait.h"

#include <csignal>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Quillax {

namespace {

std::atomic<int> Received = 0;
int FatalCount = 0;
int FatalExitCode = 0;
int Arrivals = -1;

void OnSignal(int)
{
    if (++Received >= FatalCount)
        _exit(FatalExitCode);
    const int saved = errno;
    eventfd_write(Arrivals, 1);
    errno = saved;
}

/// Both the shell and the kernel report a terminal that closes, which is still only one request.
void OnHangUp(int number)
{
    static std::atomic_flag isReported;
    if (!isReported.test_and_set())
        OnSignal(number);
}

/// Children have process groups of their own, so they would work on if a hang-up ended the host. Under `nohup` it
/// stays ignored.
void CatchHangUp()
{
    struct sigaction action {};
    if (sigaction(SIGHUP, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action.sa_handler = OnHangUp;
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

void TInterrupts::Catch(int fatalCount, int exitCode)
{
    FatalCount = fatalCount;
    FatalExitCode = exitCode;
    Arrivals = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (Arrivals < 0)
        RaiseLastOSError();

    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    CatchHangUp();
    signal(SIGPIPE, SIG_IGN);
}

int TInterrupts::Count()
{
    return Received;
}

void TInterrupts::WaitForOneOr(const TEvent& event)
{
    pollfd descriptors[] = {{Arrivals, POLLIN, 0}, {event.Descriptor(), POLLIN, 0}};
    WaitForDescriptors(descriptors);
    eventfd_t count;
    eventfd_read(Arrivals, &count);
}

} // namespace Quillax
