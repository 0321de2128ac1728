#include "Core/Process/TimeoutMonitorThread.h"

namespace Quillax {

TTimeoutMonitorThread::TTimeoutMonitorThread(TRef<IJQTimeoutTarget> target)
{
    // Asked here, so that the target's settings are read on its own thread.
    const TDeadline deadline = std::chrono::minutes(target->GetTimeoutLength());
    FThread = TThread("TimeoutMonitor", [this, deadline, target = std::move(target)] {
        if (!FStopped.WaitFor(deadline))
            target->DoTimeout();
    });
}

TTimeoutMonitorThread::~TTimeoutMonitorThread()
{
    DoTerminate();
}

} // namespace Quillax
