#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

#include "PlugIns/Internet/Common/TlsFallback.h"

namespace Quillax {

void TFTPBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Help(5800, "Plugins/FTPActions.html");
    type.Property("AutoReConnect", &Self::AutoReConnect)
        .Caption("Auto Reconnect")
        .Help("Reconnect the connection if it is not connected")
        .OlderName("AutoReconnect");
    type.Property("ConnectionName", &Self::ConnectionName)
        .Caption("Connection Name")
        .Help("The name of the FTP connection to use");
    type.Property("DetailedLogging", &Self::DetailedLogging)
        .Caption("Detailed Logging")
        .Help("Log the commands and replies of the connection");
}

QString TFTPBaseAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + ConnectionName + " ]";
}

bool TFTPBaseAction::ExcludeItem(const TFTPItem&, const QStringList&)
{
    return false;
}

void TFTPBaseAction::StopSignalled()
{
    // Before the stop event, which wakes the operation: whatever it then sees is a stop, whatever the moment.
    FAborted = true;
    Inherited::StopSignalled();
}

void TFTPBaseAction::TerminateAction()
{
    Inherited::TerminateAction();
    FAborted = true;
    SendFTPMessage("Aborting FTP operation...");
    FStop.Abort();
}

bool TFTPBaseAction::CheckOperationAborted()
{
    if (FAborted && !FAbortNoticed) {
        FAbortNoticed = true;
        LogInfo("User aborted operation. Stopping...");
    }
    return FAborted;
}

void TFTPBaseAction::SendFTPMessage(const QString& text)
{
    const std::lock_guard lock(FLoggingMutex);
    if (FLoggingActive)
        LogInfo(text);
}

void TFTPBaseAction::SetLogging(bool active)
{
    const std::lock_guard lock(FLoggingMutex);
    FLoggingActive = active;
}

bool TFTPBaseAction::EnsureConnected(IFTPConnectionObject& connection)
{
    if (connection.IsConnected())
        return true;
    if (!AutoReConnect) {
        LogInfo("Not connected");
        return false;
    }
    LogInfo("Not connected, attempting auto reconnect");
    try {
        connection.Connect(0, WarningsOf(*this), &StopEvent(), &TerminateEvent());
    } catch (const std::exception& error) {
        LogInfo("Error reconnecting : " + MessageOf(error));
        return false;
    }
    if (connection.IsConnected())
        LogInfo("Connected OK.");
    return true;
}

bool TFTPBaseAction::Execute()
{
    FAborted = false;
    FAbortNoticed = false;
    UploadedBytes = 0;
    // The whole operation is one turn of the connection, whoever else holds its name.
    return WithFtpConnection(*this, ConnectionName, [this](const TRef<IFTPConnectionObject>& connection) {
        struct TLoggingGuard {
            TFTPBaseAction& Action;
            IFTPConnectionObject& Connection;
            ~TLoggingGuard()
            {
                Connection.SetOnMessage({});
                Action.SetLogging(false);
            }
        } guard{*this, *connection};
        if (!EnsureConnected(*connection))
            return false;
        if (DetailedLogging)
            connection->SetOnMessage([this](const QString& text, TConnMessageType) { SendFTPMessage(text); });
        const TFtpActionStop::TTurn turn(FStop, *this, connection);
        SetLogging(true);
        return DoFTPOperation(*connection);
    });
}

} // namespace Quillax
