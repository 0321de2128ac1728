#include "PlugIns/Internet/Sftp/ConnectAction.h"

#include "Core/Interfaces/ProjectObjects.h"
#include "PlugIns/Internet/Sftp/BaseAction.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TSFTPConnectAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.connect").ActionName("SFTP Connect").Help(9650, "Plugins/SFTP.html");
    type.Property("ConnectionName", &Self::GetConnectionName, &Self::SetConnectionName)
        .Caption("Connection Name")
        .Help("The name by which the other SFTP actions use this connection");
    type.Property("Hostname", &Self::Hostname).Help("The server host");
    type.Property("Port", &Self::Port).Default(22).Help("The server port");
    type.Property("UserName", &Self::UserName).Help("The login name");
    type.Property("Token", &Self::Token).Secret().Help("The login password");
    type.Property("PrivateKeyFile", &Self::PrivateKeyFile)
        .Help("A private key file (OpenSSH or PEM); when set, the key logs in instead of the password");
    type.Property("PrivateToken", &Self::PrivateToken).Secret().Help("The pass phrase of the private key file");
    type.Property("ServerPublicKey", &Self::ServerPublicKey)
        .Help("The MD5 fingerprint of the host key that the server must present: 32 hexadecimal digits");
    type.Property("CachePublicKey", &Self::CachePublicKey)
        .Default(false)
        .Help("While no server public key is set, accept the first key and store it");
    type.Property("KeepAlive", &Self::KeepAlive).Default(true).Help("TCP keep-alive on the connection");
    type.Property("KeepAlivePeriod", &Self::KeepAlivePeriod)
        .Default(10000)
        .Help("Idle time (ms) after which a keep-alive is sent");
    type.Property("SocketTimeout", &Self::SocketTimeout)
        .Default(10000)
        .Help("Max time (ms) allowed to establish the connection");
    type.Property("ProtocolVersion", &Self::ProtocolVersion)
        .Default(TSFTPProtocolVersion::SFTP6)
        .Help("The SFTP version to ask for");
    type.Property("FallbackToHighest", &Self::FallbackToHighest)
        .Default(true)
        .Help("Accept the highest version that the server offers");
    type.Property("DisableCompression", &Self::DisableCompression).Default(false).Help("No compression");
    type.Property("ForceCompression", &Self::ForceCompression).Default(false).Help("Require compression");
    type.Property("EnableLegacyKeyExchangeAlgorithms", &Self::GetEnableLegacyKeyExchangeAlgorithms,
                  &Self::SetEnableLegacyKeyExchangeAlgorithms)
        .Default(true)
        .Help("Keep the Diffie-Hellman key exchanges in the offer");
    type.Property("VerboseLogging", &Self::VerboseLogging)
        .Default(false)
        .Help("Log the offered and the agreed algorithms");
}

TSFTPConnectAction::TSFTPConnectAction() : FConnection(Create<TSFTPConnectionObject>("no name")) {}

TSFTPConnectAction::~TSFTPConnectAction()
{
    Unregister();
}

void TSFTPConnectAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    SetCanTerminate(true);
}

QString TSFTPConnectAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + FConnectionName + " ]";
}

void TSFTPConnectAction::SetConnectionName(const QString& name)
{
    if (name.isEmpty())
        return;
    QString unique = name;
    if (const auto service = GetProjectObjectService())
        while (unique != FConnectionName && service->IsDuplicateObject(unique, SftpCategory))
            unique.prepend("Copy of ");
    FConnectionName = unique;
    FConnection->SetName(unique);
}

bool TSFTPConnectAction::GetEnableLegacyKeyExchangeAlgorithms() const
{
    return FConnection->GetEnableLegacyKeyExchangeAlgorithms();
}

void TSFTPConnectAction::SetEnableLegacyKeyExchangeAlgorithms(bool enable)
{
    FConnection->SetEnableLegacyKeyExchangeAlgorithms(enable);
}

void TSFTPConnectAction::Loaded()
{
    Inherited::Loaded();
    if (const auto service = GetProjectObjectService())
        service->RegisterObject(FConnection);
}

void TSFTPConnectAction::BeforeDeletion()
{
    Inherited::BeforeDeletion();
    Unregister();
}

void TSFTPConnectAction::Unregister() noexcept
{
    try {
        // The name may be registered to another action's connection, such as the one this is a copy of.
        const auto service = GetProjectObjectService();
        if (service && service->GetRegisteredObject(FConnection->GetName(), SftpCategory) == FConnection)
            service->UnRegisterObject(FConnection);
    } catch (const std::exception&) {
    }
}

void TSFTPConnectAction::ResetBuildStatus()
{
    Inherited::ResetBuildStatus();
    try {
        FConnection->Disconnect();
    } catch (const std::exception&) {
    }
}

bool TSFTPConnectAction::Validate(TJQActionValidationError& errors)
{
    const auto service = GetProjectObjectService();
    const auto registered = service ? service->GetRegisteredObject(FConnectionName, SftpCategory) : nullptr;
    return errors.Check(registered == FConnection, "SFTP Connection Name",
                        "Duplicate SFTP connections named " + FConnectionName + ".");
}

bool TSFTPConnectAction::Execute()
{
    const QString host = ExpandRequired("Hostname", Hostname).Value;
    const QString user = ExpandRequired("UserName", UserName).Value;
    const QString password = ExpandSecret("Password", Token);
    const QString keyFile = Expand("PrivateKeyFile", PrivateKeyFile).Value;
    const QString keyPassword = ExpandSecret("PrivateKeyPassword", PrivateToken);
    const QString expectedKey = Expand("ExpectedServerKey", ServerPublicKey).Value;
    LogInfo(Format("Connecting to %s on port %d", host, Port));

    // Under the project's lock of the connection, as every other user of it, when it is registered as ours; the
    // object's own lock keeps everyone else off it too.
    const TAcquiredObject<TSFTPConnectionObject> held(GetProjectObjectService(), FConnectionName, SftpCategory);
    TSFTPConnectionObject& connection = *FConnection;
    const auto lock = connection.Lock();
    connection.SetOnSendMessage(LogThrough(*this));
    TSftpConnectionSettings& settings = connection.Settings;
    settings.HostName = host.trimmed();
    settings.Port = Port;
    settings.UserName = user.trimmed();
    settings.Password = password;
    settings.PrivateKeyFile = keyFile;
    settings.PrivateKeyPassword = keyPassword;
    settings.ExpectedServerKey = expectedKey;
    settings.SocketTimeout = SocketTimeout;
    settings.KeepAlive = KeepAlive;
    settings.KeepAlivePeriod = KeepAlivePeriod;
    settings.DisableCompression = DisableCompression;
    settings.ForceCompression = ForceCompression;
    settings.Verbose = VerboseLogging;
    settings.ProtocolVersion = ProtocolVersion;
    settings.Fallback = FallbackToHighest;
    settings.CachePublicKey = CachePublicKey;
    connection.SetStopEvents(&StopEvent(), &TerminateEvent());
    try {
        connection.Connect();
    } catch (const Exception& error) {
        connection.SetStopEvents(nullptr, nullptr);
        return Fail(error.Message());
    }
    connection.SetStopEvents(nullptr, nullptr);
    if (ServerPublicKey.isEmpty() && CachePublicKey) {
        ServerPublicKey = connection.GetReceivedServerKey();
        LogInfo("Server public key cached: " + ServerPublicKey);
    }
    return true;
}

} // namespace Quillax
