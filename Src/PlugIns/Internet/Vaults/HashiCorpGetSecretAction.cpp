#include "PlugIns/Internet/Vaults/HashiCorpGetSecretAction.h"

#include "Core/Interfaces/Project.h"
#include "Core/Utils/Crypto.h"
#include "Platform/Text/Format.h"

#include <limits>

namespace Quillax {

namespace {

/// Whether a decrypted text can be a key name: printable ASCII only. A plain name that happens to read as cipher text
/// decrypts to bytes that are nearly never all of that kind.
bool IsPrintableAscii(const QString& text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= u' ' && c <= u'~'; });
}

} // namespace

QString THashiCorpVaultGetSecretAction::KeyNameFromStored(const QString& stored) const
{
    const auto project = GetProject();
    if (!project || !TCryptoUtils::CouldBeCipherText(project->GetCryptoAlgorithm(), stored))
        return stored;
    try {
        const QString decrypted = TCryptoUtils::DecryptString(project->GetCryptoAlgorithm(), stored);
        return IsPrintableAscii(decrypted) ? decrypted : stored;
    } catch (const ECryptoError&) {
        return stored;
    }
}

void THashiCorpVaultGetSecretAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.hashicorp.vault.getsecret")
        .ActionName("HashiCorp Vault - Get Secret")
        .Help(50202, "Plugins/HashiCorpVaultGetSecret.html");
    type.Property("AuthType", &Self::AuthType);
    type.Property("VaultAddress", &Self::VaultAddress);
    type.Property("VaultToken", &Self::VaultToken).Secret();
    type.Property("MountPath", &Self::MountPath);
    type.Property("SecretPath", &Self::SecretPath);
    // Older projects stored the key name encrypted; it is written plain.
    type.Property("SecretKey", &Self::SecretKey)
        .StoredForm([](Self& action) { return action.SecretKey; },
                    [](Self& action, const QString& stored) { action.SecretKey = action.KeyNameFromStored(stored); });
    type.Property("SecretVersion", &Self::SecretVersion);
    type.Property("RoleId", &Self::RoleId);
    type.Property("SecretdId", &Self::SecretdId).Secret();
    type.Property("UserName", &Self::UserName);
    type.Property("Password", &Self::Password).Secret();
    type.Property("VariableName", &Self::VariableName);
}

bool THashiCorpVaultGetSecretAction::Validate(TJQActionValidationError& errors)
{
    using enum THashiCorpVaultAuthType;
    const bool byPassword = AuthType == Ldap || AuthType == UserPass;
    bool valid = errors.Require(VaultAddress, "VaultAddress", "VaultAddress is required");
    valid &= errors.Require(MountPath, "MountPath", "MountPath is required");
    valid &= errors.Require(SecretPath, "SecretPath", "SecretPath is required");
    valid &= errors.Require(VariableName, "VariableName", "VariableName is required");
    valid &= errors.Check(AuthType != Token || !VaultToken.isEmpty(), "VaultToken", "VaultToken is required");
    valid &= errors.Check(AuthType != AppRole || !RoleId.isEmpty(), "RoleId", "RoleId is required");
    valid &= errors.Check(AuthType != AppRole || !SecretdId.isEmpty(), "SecretId", "SecretId is required");
    valid &= errors.Check(!byPassword || !UserName.isEmpty(), "UserName", "UserName is required");
    valid &= errors.Check(!byPassword || !Password.isEmpty(), "Password", "Password is required");
    return valid;
}

bool THashiCorpVaultGetSecretAction::Execute()
{
    using enum THashiCorpVaultAuthType;
    const QString address = Required("VaultAddress", VaultAddress);
    const QString mount = Required("MountPath", MountPath);
    const QString path = Required("SecretPath", SecretPath);
    const QString key = Required("SecretKey", SecretKey);
    const QString variable = Required("VariableName", VariableName);
    QString token, roleId, secretId, user, password;
    if (AuthType == Token) {
        token = RequiredSecret("VaultToken", VaultToken);
    } else if (AuthType == AppRole) {
        roleId = Required("RoleId", RoleId);
        secretId = RequiredSecret("SecretId", SecretdId);
    } else {
        user = Required("UserName", UserName);
        password = RequiredSecret("Password", Password);
    }
    // The server counts versions in 32 bits: a larger number must not wrap round to another version.
    if (SecretVersion > std::numeric_limits<std::int32_t>::max())
        return Fail(Format("Secret Version %d is too large: the largest version is %d", SecretVersion,
                           std::numeric_limits<std::int32_t>::max()));

    try {
        std::unique_ptr<THashiCorpVaultClient> client;
        switch (AuthType) {
        case Token:
            client = THashiCorpVaultClient::Create(address, token, mount);
            break;
        case AppRole:
            client = THashiCorpVaultClient::CreateWithAppRole(address, roleId, secretId, mount, "approle");
            break;
        case Ldap:
            client = THashiCorpVaultClient::CreateWithLdap(address, user, password, mount, "ldap");
            break;
        case UserPass:
            client = THashiCorpVaultClient::CreateWithUserPass(address, user, password, mount, "userpass");
            break;
        }
        client->SetStopToken(StopToken());
        LogInfo("Getting secret from Vault : ");
        StoreSecret(variable, client->GetSecret(path, key, int(SecretVersion)));
        return Succeed("Secret stored in variable : " + variable);
    } catch (const std::exception& error) {
        return Fail(MessageOf(error));
    }
}

} // namespace Quillax
