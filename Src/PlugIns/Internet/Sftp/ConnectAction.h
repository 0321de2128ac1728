#pragma once

#include "Core/ActionBase/Action.h"
#include "PlugIns/Internet/Sftp/ConnectionObject.h"

namespace Quillax {

/// Owns one named SFTP connection, registers it with the project and connects it.
class TSFTPConnectAction : public TJQAction {
    QUILLAX_CLASS(TSFTPConnectAction, TJQAction);

public:
    TSFTPConnectAction();
    ~TSFTPConnectAction() override;

    QString Hostname;
    int Port = 22;
    QString UserName;
    QString Token; ///< The password.
    QString PrivateKeyFile;
    QString PrivateToken; ///< The key's pass phrase.
    QString ServerPublicKey;
    bool CachePublicKey = false;
    bool KeepAlive = true;
    int KeepAlivePeriod = 10000;
    int SocketTimeout = 10000;
    TSFTPProtocolVersion ProtocolVersion = TSFTPProtocolVersion::SFTP6;
    bool FallbackToHighest = true;
    bool DisableCompression = false;
    bool ForceCompression = false;
    bool VerboseLogging = false;

    const QString& GetConnectionName() const { return FConnectionName; }
    /// Ignores an empty name; one that another SFTP connection has gets "Copy of " in front until it is free.
    void SetConnectionName(const QString& name);
    bool GetEnableLegacyKeyExchangeAlgorithms() const;
    void SetEnableLegacyKeyExchangeAlgorithms(bool enable);
    const TRef<TSFTPConnectionObject>& Connection() const { return FConnection; }

    QString GetFormattedDescription() const override;
    void AfterConstruction() override;
    void Loaded() override;
    void BeforeDeletion() override;
    void ResetBuildStatus() override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    void Unregister() noexcept;

    QString FConnectionName;
    TRef<TSFTPConnectionObject> FConnection;
};

} // namespace Quillax
