#include "PlugIns/Internet/Ftp/Actions/FtpTransferAction.h"

#include "Core/Process/TimeoutMonitorThread.h"

namespace Quillax {

namespace {

constexpr std::int64_t KB = 1024, MB = 1024 * KB, GB = 1024 * MB;

/// Calls back the action when its time-out passes.
class TTransferTimeout : public TObject, public IJQTimeoutTarget {
public:
    TTransferTimeout(int minutes, std::function<void()> expire) : FMinutes(minutes), FExpire(std::move(expire)) {}
    int GetTimeoutLength() const override { return FMinutes; }
    void DoTimeout() override { FExpire(); }

private:
    int FMinutes;
    std::function<void()> FExpire;
};

} // namespace

QString ReadableSize(std::int64_t bytes)
{
    if (bytes > GB)
        return QString::number(bytes / GB) + " GB";
    if (bytes > MB)
        return QString::number(bytes / MB) + " MB";
    if (bytes <= KB)
        return QString::number(bytes) + " bytes";
    return QString::number(bytes / KB) + " KB";
}

void TFTPTransferAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("EnableTimeout", &Self::EnableTimeout).Caption("Enable Timeout");
    type.Property("TimeoutLength", &Self::TimeoutLength).Caption("Timeout Length (minutes)").TypeName("Cardinal");
}

TFTPTransferAction::TTransferScope::TTransferScope(TFTPTransferAction& action, IFTPConnectionObject& connection)
    : FConnection(connection)
{
    action.FTimedOut = false;
    connection.SetOnWorkBegin(
        [&action](TFtpDirection mode, std::int64_t expected) { action.OnWorkBegin(mode, expected); });
    connection.SetOnWork([&action](TFtpDirection mode, std::int64_t done) { action.OnWork(mode, done); });
    connection.SetOnWorkEnd([&action](TFtpDirection mode) { action.OnWorkEnd(mode); });
    if (action.EnableTimeout)
        FMonitor =
            std::make_unique<TTimeoutMonitorThread>(Create<TTransferTimeout>(int(action.TimeoutLength), [&action] {
                action.FTimedOut = true;
                action.OnTimeout();
            }));
}

TFTPTransferAction::TTransferScope::~TTransferScope()
{
    FConnection.SetOnWorkBegin({});
    FConnection.SetOnWork({});
    FConnection.SetOnWorkEnd({});
    // Stops a monitor that still waits and joins it, so that no late time-out reaches a finished action.
    FMonitor.reset();
}

} // namespace Quillax
