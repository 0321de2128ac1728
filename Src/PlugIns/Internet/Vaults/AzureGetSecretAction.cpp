/*
 * Runs the step that fetches one Azure key vault secret into a variable. Describe binds the
 * settings, Validate reports the missing ones, and Execute resolves those the chosen login needs,
 * builds the matching client and hands the secret to StoreSecret. AuthType decides in Validate and
 * in Execute which fields count, so both have to change together when a login kind is added.
 */
#include "PlugIns/Internet/Vaults/AzureGetSecretAction.h"

#include "PlugIns/Internet/Vaults/AzureKeyVaultClient.h"

namespace Quillax {

namespace {

// Goes into the address of the secret request; the managed identity token requests carry versions
// of their own.
const QString ApiVersion = u"7.4"_s;

} // namespace

void TAzureKVGetSecretAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.azure.kv.getsecret")
        .ActionName("Azure Key Vault - Get Secret")
        .Help(50200, "Plugins/AzureKVGetSecret.html");
    // Repeats the initializer of the field in the class, as the two store defaults below do; keep
    // both places the same.
    type.Property("AuthType", &Self::AuthType).Default(TAzureAuthType::atClientSecret);
    type.Property("TenentId", &Self::TenentId);
    type.Property("ClientId", &Self::ClientId);
    type.Property("ClientSecret", &Self::ClientSecret).Secret();
    type.Property("CertificateFile", &Self::CertificateFile);
    type.Property("CertificatePassword", &Self::CertificatePassword).Secret();
    type.Property("CertificateThumbprint", &Self::CertificateThumbprint);
    type.Property("CertificateStoreLocation", &Self::CertificateStoreLocation)
        .Default(TCertificateStoreLocation::CurrentUser);
    type.Property("CertificateStoreName", &Self::CertificateStoreName).Default(TCertificateStoreName::My);
    type.Property("VaultName", &Self::VaultName);
    type.Property("SecretName", &Self::SecretName);
    type.Property("VariableName", &Self::VariableName);
}

bool TAzureKVGetSecretAction::Validate(TJQActionValidationError& errors)
{
    using enum TAzureAuthType;
    // Leans on the order of the enumerators: the client secret and the two certificate logins
    // stand before atSystemManaged and need a tenant. atUserManaged needs just the client id,
    // atSystemManaged neither.
    const bool needsTenant = AuthType < atSystemManaged;
    const bool needsClient = needsTenant || AuthType == atUserManaged;
    bool valid = errors.Require(VaultName, "VaultName", "Vault Name is required");
    // `&=` and not `&&`: the later checks run even after one has failed, so all missing fields are
    // reported in one pass.
    valid &= errors.Require(SecretName, "SecretName", "Secret Name is required");
    valid &= errors.Require(VariableName, "VariableName", "Variable is required");
    // Read these conditions as "not needed, or filled in": for atUserManaged needsTenant is false,
    // so an empty TenentId passes.
    valid &= errors.Check(!needsTenant || !TenentId.isEmpty(), "TenentId", "TenentId is required");
    valid &= errors.Check(!needsClient || !ClientId.isEmpty(), "ClientId", "ClientId is required");
    valid &=
        errors.Check(AuthType != atClientSecret || !ClientSecret.isEmpty(), "ClientSecret", "ClientSecret is required");
    valid &= errors.Check(AuthType != atCertFile || !CertificateFile.isEmpty(), "CertificateFile",
                          "CertificateFile is required");
    valid &= errors.Check(AuthType != atCertStore || !CertificateThumbprint.isEmpty(), "CertificateThumbprint",
                          "CertificateThumbprint is required");
    return valid;
}

bool TAzureKVGetSecretAction::Execute()
{
    using enum TAzureAuthType;
    QString tenant, client, secret, file, thumbprint, password;
    // Only the fields of the chosen login are resolved, so leftovers from another kind have no
    // effect. This happens before the try, so an exception raised here does not go through
    // FailRetrieving.
    if (AuthType < atSystemManaged)
        tenant = Required("TenentId", TenentId);
    if (AuthType != atSystemManaged)
        client = Required("ClientId", ClientId);
    if (AuthType == atClientSecret)
        secret = RequiredSecret("ClientSecret", ClientSecret);
    else if (AuthType == atCertFile)
        file = Required("CertificateFile", CertificateFile);
    else if (AuthType == atCertStore)
        thumbprint = Required("CertificateThumbprint", CertificateThumbprint);
    if (AuthType == atCertFile)
        password = RequiredSecret("CertificatePassword", CertificatePassword);
    const QString vault = Required("VaultName", VaultName);
    const QString name = Required("SecretName", SecretName);
    const QString variable = Required("VariableName", VariableName);

    try {
        std::unique_ptr<TAzureKeyVaultClient> keyVault;
        // Every enumerator has its case. A new one needs its own too, or keyVault is still null at
        // the SetStopToken call.
        switch (AuthType) {
        case atClientSecret:
            keyVault = TAzureKeyVaultClient::Create(tenant, client, secret, vault, ApiVersion);
            break;
        case atCertFile:
            keyVault = TAzureKeyVaultClient::CreateWithPfxFile(tenant, client, file, password, vault, ApiVersion);
            break;
        case atCertStore:
            keyVault = TAzureKeyVaultClient::CreateWithCertStore(
                tenant, client, thumbprint, vault, CertificateStoreLocation, CertificateStoreName, ApiVersion);
            break;
        case atSystemManaged:
            keyVault = TAzureKeyVaultClient::CreateWithManagedIdentity(vault, ApiVersion);
            break;
        case atUserManaged:
            keyVault = TAzureKeyVaultClient::CreateWithUserManagedIdentity(client, vault, ApiVersion);
            break;
        }
        // Has to come before GetSecret, which may send a token request as well as the secret
        // request.
        keyVault->SetStopToken(StopToken());
        LogInfo("Getting secret from keyvault : " + vault);
        StoreSecret(variable, keyVault->GetSecret(name));
        return Succeed("Secret stored in variable : " + variable);
    } catch (const std::exception& error) {
        return FailRetrieving(error);
    }
}

} // namespace Quillax
