#pragma once

// What the upload and download actions share: the time-out, and the binding of the connection's progress events for
// the length of one transfer.

#include "Core/Interfaces/ActionCapabilities.h"
#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

namespace Quillax {

class TTimeoutMonitorThread;

/// "12 KB", "3 MB": whole units, as the progress lines show sizes.
QString ReadableSize(std::int64_t bytes);

class TFTPTransferAction : public TFTPBaseAction, public IJQTimeoutAction {
    QUILLAX_CLASS(TFTPTransferAction, TFTPBaseAction);

public:
    bool EnableTimeout = false;
    unsigned TimeoutLength = 10; ///< In minutes.

    bool GetEnableTimeout() const override { return EnableTimeout; }
    void SetEnableTimeout(bool enable) override { EnableTimeout = enable; }
    unsigned GetTimeoutLength() const override { return TimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { TimeoutLength = minutes; }
    bool GetCanTimeout() const override { return true; }

protected:
    /// Binds the progress events and starts the time-out for its lifetime; unbinds and stops on every path.
    class TTransferScope {
    public:
        TTransferScope(TFTPTransferAction& action, IFTPConnectionObject& connection);
        ~TTransferScope();

    private:
        IFTPConnectionObject& FConnection;
        std::unique_ptr<TTimeoutMonitorThread> FMonitor;
    };

    virtual void OnWorkBegin(TFtpDirection mode, std::int64_t expected) = 0;
    virtual void OnWork(TFtpDirection mode, std::int64_t done) = 0;
    virtual void OnWorkEnd(TFtpDirection mode) = 0;
    /// On the monitor's thread: the two log lines, then the terminate.
    virtual void OnTimeout() = 0;
    bool TimedOut() const { return FTimedOut; }
    void ClearTimedOut() { FTimedOut = false; }

private:
    std::atomic<bool> FTimedOut = false;
};

} // namespace Quillax
