#include "PlugIns/Internet/Ftp/Actions/FtpConnectionAction.h"

#include "Platform/System/Settings.h"
#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"
#include "PlugIns/Internet/Common/TlsFallback.h"

namespace Quillax {

void TFTPConnectionAction::Describe(TClassBuilder<Self>& type)
{
    const auto key = [] { return Settings().FtpPropertyKey; };
    type.SerializeAs("action.ftp.connect").ActionName("FTP Connect").Help(5800, "Plugins/FTPActions.html");
    type.Property("EnableKeepAlives", &Self::EnableKeepAlives).Caption("Enable Keep Alives");
    type.Property("FTPConnectionName", &Self::GetFTPConnectionName, &Self::SetFTPConnectionName)
        .Caption("FTP Connection Name")
        .Help("The name by which later FTP actions find this connection");
    type.Property("ConnectTimeoutInSec", &Self::ConnectTimeoutInSec).Caption("Connect Timeout (seconds)");
    type.Property("UseGlobalOpt", &Self::UseGlobalOpt).Caption("Use Global Options");
    // The getters answer the global options while the action uses them; files keep the action's own values.
    type.Property("FTPHost", &Self::GetFTPHost, &Self::SetFTPHost)
        .Caption("FTP Host")
        .StoredForm([](Self& action) { return action.FHost; }, &Self::SetFTPHost);
    type.Property("FTPPort", &Self::GetFTPPort, &Self::SetFTPPort)
        .Caption("FTP Port")
        .StoredForm([](Self& action) { return QString::number(action.FPort); },
                    [](Self& action, const QString& text) { action.FPort = text.toInt(); });
    type.Property("UserID", &Self::GetUserID, &Self::SetUserID)
        .Caption("User ID")
        .StoredForm([](Self& action) { return action.FUser; }, &Self::SetUserID);
    type.Property("Cookie", &Self::Cookie).Secret(key);
    type.Property("Password", &Self::GetPassword, &Self::SetPassword).Public();
    type.Property("Passive", &Self::Passive);
    type.Property("DetailedLogging", &Self::DetailedLogging).Caption("Detailed Logging");
    type.Property("TransferType", &Self::TransferType).Caption("Transfer Type");
    type.Property("UseProxy", &Self::UseProxy).Caption("Use Proxy");
    type.Property("ProxyUsername", &Self::ProxyUsername).Caption("Proxy Username");
    type.Property("ProxyCookie", &Self::ProxyCookie).Secret(key);
    type.Property("ProxyServer", &Self::ProxyServer).Caption("Proxy Server");
    type.Property("ProxyPort", &Self::ProxyPort).Caption("Proxy Port");
    type.Property("ProxyType", &Self::ProxyType).Caption("Proxy Type");
    type.Property("UseHOST", &Self::UseHOST).Caption("Use HOST");
    type.Property("UseSSL", &Self::UseSSL).Caption("Use SSL");
    type.Property("LogSSLNegotiation", &Self::LogSSLNegotiation).Caption("Log SSL Negotiation");
    type.Property("AllowedTLSVersions", &Self::AllowedTLSVersions).Caption("Allowed TLS Versions");
    type.Property("AllowSelfSignedCertificate", &Self::AllowSelfSignedCertificate)
        .Caption("Allow Self Signed Certificate");
    type.Property("SSLCipherList", &Self::SSLCipherList).Caption("SSL Cipher List");
    type.Property("TLSMode", &Self::TLSMode).Caption("TLS Mode");
    type.Property("EncryptDataChannel", &Self::EncryptDataChannel).Caption("Encrypt Data Channel");
    type.Property("ClientCertificateFile", &Self::ClientCertificateFile).Caption("Client Certificate File");
    type.Property("ClientCertificatePassword", &Self::ClientCertificatePassword).Secret(key);
    type.Property("UseEPSV", &Self::UseEPSV).Caption("Use EPSV");
}

TFTPConnectionAction::TFTPConnectionAction() : FConnection(Create<IFTPConnectionObject>())
{
    // A terminate ends a connect or login that waits for the server.
    SetCanTerminate(true);
}

TFTPConnectionAction::~TFTPConnectionAction()
{
    try {
        UnRegisterConnection();
    } catch (const std::exception&) {
        // A project that is going away may have no service left.
    }
}

QString TFTPConnectionAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + FConnectionName + " ]";
}

// ----- The global switch

QString TFTPConnectionAction::GetFTPHost() const
{
    return UseGlobalOpt ? FTPOptions()->GetFTPServer() : FHost;
}

int TFTPConnectionAction::GetFTPPort() const
{
    return UseGlobalOpt ? FTPOptions()->GetFTPPort() : FPort;
}

QString TFTPConnectionAction::GetUserID() const
{
    return UseGlobalOpt ? FTPOptions()->GetFTPUser() : FUser;
}

QString TFTPConnectionAction::GetPassword() const
{
    return UseGlobalOpt ? FTPOptions()->GetFTPPassword() : Cookie;
}

// ----- The name

void TFTPConnectionAction::SetFTPConnectionName(const QString& name)
{
    if (name.isEmpty() || name == FConnectionName)
        return;
    const auto service = GetProjectObjectService();
    QString candidate = name;
    while (service && service->IsDuplicateObject(candidate, FTPConnectionCategory) &&
           service->GetRegisteredObject(candidate, FTPConnectionCategory) != FConnection)
        candidate.prepend("Copy of ");
    UnRegisterConnection();
    FConnectionName = candidate;
    FConnection->SetName(candidate);
    RegisterConnection();
}

void TFTPConnectionAction::RegisterConnection()
{
    if (const auto service = GetProjectObjectService(); service && !FConnectionName.isEmpty())
        service->RegisterObject(FConnection);
}

void TFTPConnectionAction::UnRegisterConnection()
{
    const auto service = GetProjectObjectService();
    // The name may belong to the connection of another action, such as the one that this is a copy of.
    if (service && service->GetRegisteredObject(FConnection->GetName(), FTPConnectionCategory) == FConnection)
        service->UnRegisterObject(FConnection);
}

void TFTPConnectionAction::Loaded()
{
    Inherited::Loaded();
    FConnection->SetName(FConnectionName);
    RegisterConnection();
}

bool TFTPConnectionAction::Validate(TJQActionValidationError& errors)
{
    const auto service = GetProjectObjectService();
    const bool own = !service || service->GetRegisteredObject(FConnectionName, FTPConnectionCategory) == FConnection;
    return errors.Check(own, "FTP Connection Name", "Duplicate FTP connections named " + FConnectionName + ".");
}

// ----- The run

TFtpProxy TFTPConnectionAction::ExpandedProxy() const
{
    TFtpProxy proxy;
    if (!UseProxy)
        return proxy;
    proxy.Port = ProxyPort;
    proxy.Password = ExpandSecret("Proxy Password", ProxyCookie);
    proxy.User = Expand("Proxy Username", ProxyUsername).Value;
    proxy.Host = ExpandRequired("Proxy Server", ProxyServer).Value;
    proxy.Type = ProxyType;
    return proxy;
}

TFtpConnectionSettings TFTPConnectionAction::ExpandedSettings() const
{
    TFtpConnectionSettings settings;
    TFtpClientSettings& client = settings.Client;
    client.Host = ExpandRequired("Hostname", GetFTPHost()).Value;
    client.User = Expand("Username", GetUserID()).Value;
    client.Password = ExpandSecret("Password", GetPassword());
    client.Port = GetFTPPort();
    client.Passive = Passive;
    client.TransferType = TransferType;
    client.KeepAlive = EnableKeepAlives;
    client.UseHost = UseHOST;
    client.UseExtendedDataPort = UseEPSV;
    client.UseTls = UseSSL;
    client.TlsMode = TLSMode;
    client.ProtectData = EncryptDataChannel;
    client.Tls.Versions = OfferedTlsVersions(AllowedTLSVersions);
    client.Tls.HostName = client.Host;
    client.Tls.AcceptSelfSigned = AllowSelfSignedCertificate;
    client.Tls.CertificateFile = ClientCertificateFile;
    client.Tls.KeyFile = ClientCertificateFile;
    client.Tls.KeyPassword = ClientCertificatePassword;
    client.Tls.CipherList = SSLCipherList;
    client.Proxy = ExpandedProxy();
    settings.LogSSLNegotiation = LogSSLNegotiation;
    return settings;
}

bool TFTPConnectionAction::ConnectOwnObject(const QString& host)
{
    LogInfo("Connection to host : " + host);
    try {
        FConnection->Connect(ConnectTimeoutInSec, WarningsOf(*this), &StopEvent(), &TerminateEvent());
        return true;
    } catch (const std::exception& error) {
        LogError("Error Connecting to : " + host);
        LogError(MessageOf(error));
        return false;
    }
}

bool TFTPConnectionAction::Execute()
{
    const TFtpConnectionSettings settings = ExpandedSettings();
    // Another branch that holds the connection finishes its operation first, and none starts during the connect.
    const auto service = GetProjectObjectService();
    std::optional<TAcquiredObject<IProjectObject>> turn;
    if (service && service->GetRegisteredObject(FConnectionName, FTPConnectionCategory) == FConnection)
        turn.emplace(service, FConnectionName, FTPConnectionCategory);
    const auto lock = FConnection->Lock();
    FConnection->SetSettings(settings);
    if (DetailedLogging)
        FConnection->SetOnMessage([this](const QString& text, TConnMessageType) { LogInfo(text); });
    const bool connected = ConnectOwnObject(settings.Client.Host);
    FConnection->SetOnMessage({});
    return connected;
}

} // namespace Quillax
