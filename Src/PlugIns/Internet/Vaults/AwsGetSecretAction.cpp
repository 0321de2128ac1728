#include "PlugIns/Internet/Vaults/AwsGetSecretAction.h"

namespace Quillax {

void TAWSGetSecretAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.aws.secretsmanager.getsecret")
        .ActionName("AWS Secret Manager - Get Secret")
        .Help(50201, "Plugins/AWSGetSecret.html");
    type.Property("AuthType", &Self::AuthType).Default(TAwsAuthType::StaticCredentials);
    type.Property("Region", &Self::Region);
    type.Property("Profile", &Self::Profile);
    type.Property("AccessKey", &Self::AccessKey);
    type.Property("SecretKey", &Self::SecretKey).Secret();
    type.Property("SecretName", &Self::SecretName);
    type.Property("SecretVersion", &Self::SecretVersion);
    type.Property("SecretVersionStage", &Self::SecretVersionStage);
    type.Property("VariableName", &Self::VariableName);
}

bool TAWSGetSecretAction::Validate(TJQActionValidationError& errors)
{
    using enum TAwsAuthType;
    const bool isStatic = AuthType == StaticCredentials;
    bool valid = errors.Require(SecretName, "SecretName", "Secret Name is required");
    valid &= errors.Require(VariableName, "VariableName", "Variable is required");
    valid &= errors.Check(AuthType == DefaultCredentials || !Region.isEmpty(), "Region", "Region is required");
    valid &= errors.Check(!isStatic || !AccessKey.isEmpty(), "AccessKey", "AccessKey is required");
    valid &= errors.Check(!isStatic || !SecretKey.isEmpty(), "SecretKey", "SecretKey is required");
    return valid;
}

bool TAWSGetSecretAction::Execute()
{
    using enum TAwsAuthType;
    const QString region = AuthType == DefaultCredentials ? Optional("Region", Region) : Required("Region", Region);
    const QString name = Required("SecretName", SecretName);
    const QString version = Optional("SecretVersion", SecretVersion);
    const QString stage = Optional("SecretVersionStage", SecretVersionStage);
    const QString variable = Required("VariableName", VariableName);
    QString accessKey, secretKey, profile;
    if (AuthType == StaticCredentials) {
        accessKey = Required("AccessKey", AccessKey);
        secretKey = RequiredSecret("SecretKey", SecretKey);
    } else if (AuthType == DefaultCredentials) {
        profile = Optional("Profile", Profile);
    }

    try {
        std::unique_ptr<TAwsSecretsManagerClient> client;
        switch (AuthType) {
        case StaticCredentials:
            client = TAwsSecretsManagerClient::Create(accessKey, secretKey, region);
            break;
        case EC2InstanceRole:
            client = TAwsSecretsManagerClient::CreateWithEC2InstanceRole(region);
            break;
        case DefaultCredentials:
            client = TAwsSecretsManagerClient::CreateFromDefaultCredentials(region, profile);
            break;
        }
        client->SetStopToken(StopToken());
        LogInfo("Getting secret from AWS...");
        StoreSecret(variable, client->GetSecret(name, version, stage));
        return Succeed("Secret stored in variable : " + variable);
    } catch (const std::exception& error) {
        return FailRetrieving(error);
    }
}

} // namespace Quillax
