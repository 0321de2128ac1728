#pragma once

// The FTP connect action: owns one named connection, registers it under its name and, when it runs, copies its
// settings into it and connects it.

#include "Core/ActionBase/Action.h"
#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"

namespace Quillax {

class TFTPConnectionAction : public TJQAction {
    QUILLAX_CLASS(TFTPConnectionAction, TJQAction);

public:
    TFTPConnectionAction();
    ~TFTPConnectionAction() override;

    bool EnableKeepAlives = false;
    int ConnectTimeoutInSec = 0;
    bool UseGlobalOpt = false;
    QString Cookie; ///< The password.
    bool Passive = false;
    bool DetailedLogging = false;
    TFtpTransferType TransferType = TFtpTransferType::Binary;
    bool UseProxy = false;
    QString ProxyUsername;
    QString ProxyCookie; ///< The proxy password.
    QString ProxyServer;
    int ProxyPort = 0;
    TFtpProxyType ProxyType = TFtpProxyType::None;
    bool UseHOST = true;
    bool UseSSL = false;
    bool LogSSLNegotiation = false;
    TFtpTlsVersions AllowedTLSVersions{TFtpTlsVersion::tlsV1, TFtpTlsVersion::tlsV1_1, TFtpTlsVersion::tlsV1_2};
    bool AllowSelfSignedCertificate = false;
    QString SSLCipherList;
    TTLSMode TLSMode = TTLSMode::ExplicitTLS;
    bool EncryptDataChannel = false;
    QString ClientCertificateFile;
    QString ClientCertificatePassword;
    bool UseEPSV = false;

    const QString& GetFTPConnectionName() const { return FConnectionName; }
    /// Ignores an empty name; one that another connection has gets "Copy of " in front until it is free.
    void SetFTPConnectionName(const QString& name);

    /// These answer the global FTP options while `UseGlobalOpt` is set; the setters always keep the action's own.
    QString GetFTPHost() const;
    void SetFTPHost(const QString& host) { FHost = host; }
    int GetFTPPort() const;
    void SetFTPPort(int port) { FPort = port; }
    QString GetUserID() const;
    void SetUserID(const QString& user) { FUser = user; }
    QString GetPassword() const;
    void SetPassword(const QString& password) { Cookie = password; }

    const TRef<IFTPConnectionObject>& Connection() const { return FConnection; }

    QString GetFormattedDescription() const override;
    void Loaded() override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    /// The settings as the run expands them; raises `EFailAction` for a value that does not expand.
    TFtpConnectionSettings ExpandedSettings() const;
    TFtpProxy ExpandedProxy() const;
    bool ConnectOwnObject(const QString& host);
    void RegisterConnection();
    void UnRegisterConnection();

    QString FConnectionName;
    QString FHost;
    int FPort = 21;
    QString FUser;
    TRef<IFTPConnectionObject> FConnection;
};

} // namespace Quillax
