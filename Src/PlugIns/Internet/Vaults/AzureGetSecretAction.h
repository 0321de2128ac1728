/*
 * Declares the settings and entry points of the action that reads an Azure key vault secret; which
 * settings count depends on the login kind.
 */
#pragma once

#include "PlugIns/Internet/Vaults/AzureCertificate.h"
#include "PlugIns/Internet/Vaults/GetSecretAction.h"

namespace Quillax {

// The order matters: Validate and Execute take whatever stands before atSystemManaged as a login
// with a tenant, so a new kind must go on the right side of it.
QUILLAX_ENUM(TAzureAuthType, atClientSecret, atCertFile, atCertStore, atSystemManaged, atUserManaged);

/// Reads the latest version of one secret of an Azure key vault into a variable.
class TAzureKVGetSecretAction : public TGetSecretAction {
    QUILLAX_CLASS(TAzureKVGetSecretAction, TGetSecretAction);

public:
    TAzureAuthType AuthType = TAzureAuthType::atClientSecret;
    QString TenentId;
    QString ClientId;
    QString ClientSecret;
    QString CertificateFile;
    QString CertificatePassword;
    QString CertificateThumbprint;
    // This and the store name below are used for atCertStore alone.
    TCertificateStoreLocation CertificateStoreLocation = TCertificateStoreLocation::CurrentUser;
    TCertificateStoreName CertificateStoreName = TCertificateStoreName::My;
    QString VaultName;
    QString SecretName;
    TVariableName VariableName;

    QString GetFormattedDescription() const override { return DescribedBy(SecretName); }

protected:
    bool Validate(TJQActionValidationError& errors) override;
    bool Execute() override;
};

} // namespace Quillax
