#pragma once

// The base of the actions that work over a named FTP connection, which an earlier connect action of the run opened.

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "PlugIns/Internet/Ftp/Actions/FtpActionStop.h"
#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"

#include <atomic>
#include <mutex>

namespace Quillax {

struct TFTPItem;

/// Holds the named connection for `work` and its own lock, and releases both on every path. Without a name or a
/// connection of that name the action fails with its error, and `work` does not run.
template <class TWork>
bool WithFtpConnection(TJQAction& action, const QString& name, TWork&& work)
{
    if (name.isEmpty())
        return action.Fail("Connection name is not set");
    const auto service = action.GetProjectObjectService();
    if (!service)
        return action.Fail("Connection object not found: " + name);
    const TAcquiredObject<IFTPConnectionObject> connection(service, name, FTPConnectionCategory);
    if (!connection)
        return action.Fail("Connection object not found: " + name);
    const auto turn = connection->Lock();
    return work(connection.Get());
}

class TFTPBaseAction : public TJQAction {
    QUILLAX_CLASS(TFTPBaseAction, TJQAction);

public:
    bool AutoReConnect = false;
    QString ConnectionName;
    bool DetailedLogging = false;

    QString GetFormattedDescription() const override;
    void StopSignalled() override;
    void TerminateAction() override;

    /// Whether an item of a local list is left out; the base leaves none out.
    virtual bool ExcludeItem(const TFTPItem& item, const QStringList& exclusions);

    /// True once a stop or terminate has arrived; the first time it says so in the log.
    bool CheckOperationAborted();
    bool IsOperationAborted() const { return FAborted; }
    /// Logged only while the operation runs, so that no protocol line lands in the log after the action ended.
    void SendFTPMessage(const QString& text);
    void SendFTPStatusMessage(const QString& text) { SendFTPMessage(text); }

    /// Bytes that the upload operations have sent for completed files.
    std::int64_t UploadedBytes = 0;

protected:
    TFTPBaseAction() { SetCanTerminate(true); }

    bool Execute() override;
    /// The work of the action; true for success. It may raise.
    virtual bool DoFTPOperation(IFTPConnectionObject& connection) = 0;

    /// Runs one step of the operation: a failure logs `failure` and the error's message as errors and gives false.
    template <class TWork>
    bool Attempt(const QString& failure, TWork&& work)
    {
        try {
            return work();
        } catch (const std::exception& error) {
            LogError(failure);
            LogError(MessageOf(error));
            return false;
        }
    }

private:
    /// False, having logged why, when the connection is down and cannot be brought back.
    bool EnsureConnected(IFTPConnectionObject& connection);
    void SetLogging(bool active);

    std::atomic<bool> FAborted = false;
    bool FAbortNoticed = false;
    std::mutex FLoggingMutex; ///< Guards the flag below against the terminating thread.
    bool FLoggingActive = false;
    TFtpActionStop FStop;
};

} // namespace Quillax
