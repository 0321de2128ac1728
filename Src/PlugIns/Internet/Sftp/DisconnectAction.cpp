#include "PlugIns/Internet/Sftp/DisconnectAction.h"

namespace Quillax {

void TSFTPDisconnectAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.disconnect").ActionName("SFTP Disconnect");
}

bool TSFTPDisconnectAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    try {
        connection.Disconnect();
        LogInfo("Disconnected");
    } catch (const Exception& error) {
        LogWarning(error.Message());
    }
    return true;
}

void TSFTPCheckIfConnectedAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.checkconnected")
        .ActionName("SFTP Check if Connected")
        .Help(9670, "Plugins/SFTP.html");
    type.Property("ConnectionName", &Self::ConnectionName).Caption("Connection Name");
    type.Property("AutoReConnect", &Self::AutoReConnect).Default(false);
}

bool TSFTPCheckIfConnectedAction::Execute()
{
    if (ConnectionName.isEmpty())
        return Fail("Connection name is not set");
    TSFTPConnectionUse connection(*this, ConnectionName);
    if (!connection)
        return Fail("Connection object not found: " + ConnectionName);
    return connection.EnsureConnected(AutoReConnect);
}

} // namespace Quillax
