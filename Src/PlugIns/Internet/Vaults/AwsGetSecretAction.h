#pragma once

#include "PlugIns/Internet/Vaults/AwsSecretsManagerClient.h"
#include "PlugIns/Internet/Vaults/GetSecretAction.h"

namespace Quillax {

/// Reads the text of one secret of AWS Secrets Manager into a variable.
class TAWSGetSecretAction : public TGetSecretAction {
    QUILLAX_CLASS(TAWSGetSecretAction, TGetSecretAction);

public:
    TAwsAuthType AuthType = TAwsAuthType::StaticCredentials;
    QString Region = u"us-east-1"_s;
    QString Profile;
    QString AccessKey;
    QString SecretKey;
    QString SecretName;
    QString SecretVersion;
    QString SecretVersionStage;
    TVariableName VariableName;

    QString GetFormattedDescription() const override { return DescribedBy(SecretName); }

protected:
    bool Validate(TJQActionValidationError& errors) override;
    bool Execute() override;
};

} // namespace Quillax
