#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Thread.h"

namespace Quillax {

class IJQTimeoutTarget : public virtual IInterface {
public:
    /// In minutes.
    virtual int GetTimeoutLength() const = 0;
    /// Called once, on the monitor's thread, while the target's own thread is still blocked in its work.
    virtual void DoTimeout() = 0;
};

/// Stands beside a blocking call and calls the target back when its time-out passes first.
class TTimeoutMonitorThread {
public:
    explicit TTimeoutMonitorThread(TRef<IJQTimeoutTarget> target);
    /// Stops the monitor and waits for a call-back that has begun.
    ~TTimeoutMonitorThread();

    /// Stops the monitor; a call-back that has begun runs to its end.
    void DoTerminate() { FStopped.Set(); }

private:
    TEvent FStopped;
    TThread FThread;
};

} // namespace Quillax
