#pragma once

#include "PlugIns/Internet/Vaults/GetSecretAction.h"
#include "PlugIns/Internet/Vaults/HashiCorpVaultClient.h"

namespace Quillax {

/// Reads one key of a secret of a HashiCorp Vault key/value engine into a variable.
class THashiCorpVaultGetSecretAction : public TGetSecretAction {
    QUILLAX_CLASS(THashiCorpVaultGetSecretAction, TGetSecretAction);

public:
    THashiCorpVaultAuthType AuthType = THashiCorpVaultAuthType::Token;
    QString VaultAddress;
    QString VaultToken;
    QString MountPath = u"secret"_s;
    QString SecretPath;
    QString SecretKey; ///< The name of the key, which is no credential.
    std::int64_t SecretVersion = 0;
    QString RoleId;
    QString SecretdId;
    QString UserName;
    QString Password;
    TVariableName VariableName;

    QString GetFormattedDescription() const override { return DescribedBy(SecretPath); }

protected:
    /// The stored text, or what it decrypts to when an older project stored it encrypted.
    QString KeyNameFromStored(const QString& stored) const;
    bool Validate(TJQActionValidationError& errors) override;
    bool Execute() override;
};

} // namespace Quillax
