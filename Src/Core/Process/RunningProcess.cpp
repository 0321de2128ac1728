#include "Core/Process/RunningProcess.h"

#include "Core/Process/ProcessTree.h"
#include "Platform/Files/OSError.h"
#include "Platform/Threads/Wait.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

namespace Quillax {

std::optional<TRunningProcess> TRunningProcess::Find(int id)
{
    if (id < 2)
        return std::nullopt;
    if (TDescriptor process = OpenProcess(id))
        return TRunningProcess(std::move(process));
    // The last two are what kernels answer for the number of a thread.
    if (errno != ESRCH && errno != EINVAL && errno != ENOENT)
        RaiseLastOSError();
    return std::nullopt;
}

void TRunningProcess::AskToEnd() const
{
    Signal(SIGTERM);
}

void TRunningProcess::Kill() const
{
    Signal(SIGKILL);
}

void TRunningProcess::Signal(int number) const
{
    if (syscall(SYS_pidfd_send_signal, FProcess.Get(), number, nullptr, 0) != 0 && errno != ESRCH)
        RaiseLastOSError();
}

bool TRunningProcess::WaitForEnd(TDeadline deadline, const TEvent& cancel) const
{
    pollfd descriptors[] = {{FProcess.Get(), POLLIN}, {cancel.Descriptor(), POLLIN}};
    return WaitForDescriptors(descriptors, deadline) && descriptors[0].revents != 0;
}

} // namespace Quillax
