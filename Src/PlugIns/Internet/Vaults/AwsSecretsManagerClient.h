#pragma once

#include "Platform/Text/Text.h"
#include "Platform/Base/Enum.h"
#include "Platform/Base/Exception.h"
#include "Platform/Threads/Clock.h"

#include <memory>

namespace Quillax {

class ICancellationToken;

QUILLAX_ENUM(TAwsAuthType, StaticCredentials, EC2InstanceRole, DefaultCredentials);

QUILLAX_EXCEPTION(EAwsSecretsManagerException, Exception);
QUILLAX_EXCEPTION(EAwsAuthenticationException, EAwsSecretsManagerException);

/// Reads the text of one secret from Secrets Manager, with keys given, the keys of the machine's instance role, or the
/// usual default chain (environment, then the shared credentials and config files). One thread at a time.
///
/// Its hosts are settings of the machine options file, section "AWS": `ServiceDomain` and `MetadataAddress`.
class TAwsSecretsManagerClient {
public:
    static std::unique_ptr<TAwsSecretsManagerClient> Create(const QString& accessKeyId, const QString& secretAccessKey,
                                                            const QString& region);
    static std::unique_ptr<TAwsSecretsManagerClient> CreateWithEC2InstanceRole(const QString& region);
    /// Both may be empty.
    static std::unique_ptr<TAwsSecretsManagerClient> CreateFromDefaultCredentials(const QString& region,
                                                                                  const QString& profile);

    /// Raises `EAwsSecretsManagerException`s.
    QString GetSecret(const QString& secretId, const QString& versionId = {}, const QString& versionStage = {});
    /// Once the default chain is resolved, what it settled on.
    const QString& GetRegion() const { return FRegion; }
    TAwsAuthType GetAuthMode() const { return FAuthMode; }
    void SetStopToken(const ICancellationToken* stop) { FStop = stop; }

private:
    TAwsSecretsManagerClient(TAwsAuthType mode, QString region) : FRegion(std::move(region)), FAuthMode(mode) {}

    QString GetServiceHost() const;
    void EnsureCredentials();
    QString GetProfileName() const;
    void ResolveDefaultCredentials();
    bool LoadFromEnvironment();
    bool LoadFromSharedCredentialsFile(const QString& profile);
    QString GetRegionFromConfig(const QString& profile) const;
    void FetchInstanceRoleCredentials();

    QString FAccessKeyId;
    QString FSecretAccessKey;
    QString FSessionToken;
    QString FRegion;
    TAwsAuthType FAuthMode;
    TInstant FCredentialExpiry{};
    QString FProfile;
    bool FCredentialsResolved = false;
    const ICancellationToken* FStop = nullptr;
};

} // namespace Quillax
