#pragma once

#include "PlugIns/Internet/Vaults/AzureCertificate.h"
#include "Platform/Threads/Clock.h"
#include "http/Response.h"

#include <memory>
#include <optional>

namespace Quillax {

class ICancellationToken;

QUILLAX_ENUM(TAzureAuthMode, amClientSecret, amCertificate, amManagedIdentity);

QUILLAX_EXCEPTION(EAzureKeyVaultException, Exception);
QUILLAX_EXCEPTION(EAzureAuthenticationException, EAzureKeyVaultException);

/// Reads secrets from one key vault, logged in with a client secret, a certificate or the machine's managed identity.
/// It keeps its access token until shortly before it expires. One thread at a time.
///
/// Its hosts are settings of the machine options file, section "Azure": `TokenHost`, `KeyVaultDnsSuffix` and
/// `MetadataAddress`.
class TAzureKeyVaultClient {
public:
    static std::unique_ptr<TAzureKeyVaultClient> Create(const QString& tenantId, const QString& clientId,
                                                        const QString& clientSecret, const QString& vaultName,
                                                        const QString& apiVersion);
    /// The credential is read first; when that fails, no client is made.
    static std::unique_ptr<TAzureKeyVaultClient> CreateWithPfxFile(const QString& tenantId, const QString& clientId,
                                                                   const QString& pfxFilePath,
                                                                   const QString& pfxPassword, const QString& vaultName,
                                                                   const QString& apiVersion);
    static std::unique_ptr<TAzureKeyVaultClient>
    CreateWithCertStore(const QString& tenantId, const QString& clientId, const QString& thumbprint,
                        const QString& vaultName, TCertificateStoreLocation location, TCertificateStoreName store,
                        const QString& apiVersion);
    /// The system-assigned identity.
    static std::unique_ptr<TAzureKeyVaultClient> CreateWithManagedIdentity(const QString& vaultName,
                                                                           const QString& apiVersion);
    static std::unique_ptr<TAzureKeyVaultClient>
    CreateWithUserManagedIdentity(const QString& clientId, const QString& vaultName, const QString& apiVersion);

    /// The latest version without `secretVersion`. Raises `EAzureKeyVaultException`s.
    QString GetSecret(const QString& secretName, const QString& secretVersion = {});
    void InvalidateToken();

    const QString& GetVaultName() const { return FVaultName; }
    const QString& GetApiVersion() const { return FApiVersion; }
    void SetApiVersion(const QString& value) { FApiVersion = value; }
    TAzureAuthMode GetAuthMode() const { return FAuthMode; }
    /// Ends requests and retry pauses when it is cancelled.
    void SetStopToken(const ICancellationToken* stop) { FStop = stop; }

private:
    TAzureKeyVaultClient(TAzureAuthMode mode, QString vaultName, QString apiVersion);

    QString GetVaultBaseUrl() const;
    QString GetTokenEndpoint() const;
    bool IsTokenExpired() const;
    QString GetAccessToken();
    QString AcquireToken();
    QString AcquireManagedIdentityToken();
    TRef<IHttpResponse> ReadSecret(const QString& resource);

    QString FTenantId;
    QString FClientId;
    QString FClientSecret;
    QString FVaultName;
    QString FApiVersion;
    QString FAccessToken;
    TInstant FTokenExpiry{};
    TAzureAuthMode FAuthMode;
    std::optional<TAzureCertCredential> FCertCredential;
    const ICancellationToken* FStop = nullptr;
};

} // namespace Quillax
