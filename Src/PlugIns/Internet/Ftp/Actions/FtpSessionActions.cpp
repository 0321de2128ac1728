#include "PlugIns/Internet/Ftp/Actions/FtpSessionActions.h"

#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Common/TlsFallback.h"
#include "PlugIns/Internet/Ftp/Client/FtpLineLog.h"

namespace Quillax {

void TFTPNoopAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.noop").ActionName("FTP No-op");
}

bool TFTPNoopAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    return Attempt("NOOP failed.", [&] {
        connection.NOOP();
        return Succeed("NOOP");
    });
}

void TFTPSendCMDAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.sendcmd").ActionName("FTP Send Command");
    type.Property("TheCMD", &Self::TheCMD).Caption("Command");
    type.Property("ResponseCode", &Self::ResponseCode).Caption("Response Code");
}

bool TFTPSendCMDAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString command, expected;
    if (!TryExpandExpression("Command", TheCMD, command, true) ||
        !TryExpandExpression("Response", ResponseCode, expected, false))
        return false;
    LogInfo("Sending command: " + ShownEscaped(ShownSentLine(command)));
    try {
        const QString reply = connection.SendCMD(command, expected);
        LogInfo("Response: " + ShownEscapedInLines(reply));
        return true;
    } catch (const EFtpReplyError& error) {
        LogError("Send command failed.");
        LogError("Error code: " + QString::number(error.Code()));
        LogError(error.Message());
    } catch (const std::exception& error) {
        LogError("Send command failed: ");
        LogError(MessageOf(error));
    }
    return false;
}

void TFTPDisconnectAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.disconnect").ActionName("FTP Disconnect");
}

bool TFTPDisconnectAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    connection.Disconnect();
    LogInfo("Disconnected");
    return true;
}

void TFTPCheckIfConnectedAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.connection.check").ActionName("FTP Check If Connected").Help(5800);
    type.Property("FailIfNotConnected", &Self::FailIfNotConnected).Caption("Fail If Not Connected");
    type.Property("ConnectionName", &Self::ConnectionName).Caption("Connection Name");
}

void TFTPCheckIfConnectedAction::GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next)
{
    if (state == TJQNextActionSourceState::nsBeforeChildren && !FNotConnected)
        next = TJQNextAction::naParentNextSibling;
}

void TFTPCheckIfConnectedAction::TerminateAction()
{
    Inherited::TerminateAction();
    FStop.Abort();
}

bool TFTPCheckIfConnectedAction::Execute()
{
    FNotConnected = false;
    return WithFtpConnection(*this, ConnectionName,
                             [this](const TRef<IFTPConnectionObject>& connection) { return Check(connection); });
}

bool TFTPCheckIfConnectedAction::Probe(const TRef<IFTPConnectionObject>& connection)
{
    if (!connection->IsConnected())
        return false;
    const TFtpActionStop::TTurn turn(FStop, *this, connection);
    try {
        connection->GetRemoteDir();
        return connection->IsConnected();
    } catch (const std::exception&) {
        return false;
    }
}

bool TFTPCheckIfConnectedAction::Check(const TRef<IFTPConnectionObject>& connection)
{
    FNotConnected = !Probe(connection);
    const QString quoted = '"' + ConnectionName + '"';
    // A probe that a stop cut short says nothing of the connection.
    if (FNotConnected && IsStopSignalled())
        return Fail("Stopped while checking FTP Connection " + quoted + ".");
    if (!FNotConnected) {
        LogSuccess("FTP Connection " + quoted + " is connected.");
        SetActionStatus(TJQActionStatus::bsCompletedSkipped);
        return true;
    }
    LogInfo("FTP Connection " + quoted + " is not connected.");
    if (FailIfNotConnected)
        return Fail("Failing because not connected.");
    return Reconnect(*connection);
}

bool TFTPCheckIfConnectedAction::Reconnect(IFTPConnectionObject& connection)
{
    LogInfo("Reconnecting...");
    try {
        connection.Connect(0, WarningsOf(*this), &StopEvent(), &TerminateEvent());
    } catch (const std::exception& error) {
        LogError("Error reconnecting to : " + connection.GetHost());
        LogError(MessageOf(error));
        return false;
    }
    if (connection.IsConnected())
        return Succeed("Reconnected.");
    return Fail("Unable to reconnect.");
}

} // namespace Quillax
