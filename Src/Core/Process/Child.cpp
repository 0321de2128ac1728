#include "Core/Process/Child.h"

#include "Core/Process/Leftovers.h"
#include "Core/Process/ProcessTree.h"
#include "Core/Process/Reaper.h"
#include "Platform/Files/OSError.h"

#include <sys/wait.h>
#include <unistd.h>

namespace Quillax {

TChild::TChild(const TLaunch& launch) : FID(Spawn(launch)), FDescriptor(OpenProcess(FID))
{
    if (FDescriptor)
        return;
    const int error = errno;
    TerminateProcessTree(FID);
    TEMP_FAILURE_RETRY(waitpid(FID, nullptr, 0));
    throw EOSError(error, SysErrorMessage(error));
}

TChild::~TChild()
{
    if (!ExitCode())
        TReaper::AdoptChild(std::move(FDescriptor));
}

std::optional<int> TChild::ExitCode()
{
    const std::lock_guard lock(FMutex);
    if (FExitCode)
        return FExitCode;
    int status = 0;
    const pid_t ended = waitpid(FID, &status, WNOHANG);
    if (ended < 0)
        FExitCode = errno; // Somebody else collected it. Its result is unknown, which is no success.
    else if (ended > 0)
        FExitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return FExitCode;
}

void TChild::Terminate()
{
    const std::lock_guard lock(FMutex);
    if (!FExitCode && !std::exchange(FWasTerminated, true))
        TerminateProcessTree(FID);
}

void TChild::LeaveDescriptor()
{
    // By the exit code already taken: the destructor looks again at a child not yet collected, so this need not.
    const std::lock_guard lock(FMutex);
    if (FExitCode)
        TLeftovers::Add(std::move(FDescriptor));
}

bool TChild::WasTerminated() const
{
    const std::lock_guard lock(FMutex);
    return FWasTerminated;
}

} // namespace Quillax
