#include "PlugIns/Internet/Vaults/AwsSecretsManagerClient.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Vaults/AwsSigV4.h"
#include "PlugIns/Internet/Vaults/VaultHttp.h"

#include <QDateTime>

namespace Quillax {

namespace {

const QString Target = u"secretsmanager.GetSecretValue"_s;

QString MetadataAddress()
{
    return EndpointSetting("AWS", "MetadataAddress", "169.254.169.254");
}

/// A file of the shared configuration: the setting when there is one, else in ~/.aws.
QString SharedFile(const char* variable, const char* name)
{
    if (const QString path = TEnvironment::Value(variable); !path.isEmpty())
        return path;
    QString home = TEnvironment::Value("HOME");
    if (home.isEmpty())
        home = HomeFolder();
    return home + "/.aws/" + name;
}

std::optional<TIniDocument> ReadIniFile(const QString& path)
{
    try {
        const TTextFile file = TTextFile::Load(TPath::Literal(path));
        return TIniDocument(file.Text);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

/// The text of `field` in a JSON answer, or nothing, whatever goes wrong.
std::optional<QString> TryExtractJsonField(const QString& json, const QString& field)
{
    try {
        return MemberText(ParseJson(json).Root, field);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<TAwsSecretsManagerClient>
TAwsSecretsManagerClient::Create(const QString& accessKeyId, const QString& secretAccessKey, const QString& region)
{
    std::unique_ptr<TAwsSecretsManagerClient> client(
        new TAwsSecretsManagerClient(TAwsAuthType::StaticCredentials, region));
    client->FAccessKeyId = accessKeyId;
    client->FSecretAccessKey = secretAccessKey;
    return client;
}

std::unique_ptr<TAwsSecretsManagerClient> TAwsSecretsManagerClient::CreateWithEC2InstanceRole(const QString& region)
{
    return std::unique_ptr<TAwsSecretsManagerClient>(
        new TAwsSecretsManagerClient(TAwsAuthType::EC2InstanceRole, region));
}

std::unique_ptr<TAwsSecretsManagerClient> TAwsSecretsManagerClient::CreateFromDefaultCredentials(const QString& region,
                                                                                                 const QString& profile)
{
    std::unique_ptr<TAwsSecretsManagerClient> client(
        new TAwsSecretsManagerClient(TAwsAuthType::DefaultCredentials, region));
    client->FProfile = profile;
    return client;
}

QString TAwsSecretsManagerClient::GetServiceHost() const
{
    return "secretsmanager." + FRegion + '.' + EndpointSetting("AWS", "ServiceDomain", "amazonaws.com");
}

void TAwsSecretsManagerClient::EnsureCredentials()
{
    if (FAuthMode == TAwsAuthType::DefaultCredentials && !FCredentialsResolved)
        ResolveDefaultCredentials();
    // The region becomes part of the host that receives the signed request.
    if (!IsHostLabel(FRegion))
        throw EAwsSecretsManagerException(
            Format("Invalid AWS region \"%s\": only letters, digits and hyphens are allowed", FRegion));
    if (FAuthMode == TAwsAuthType::EC2InstanceRole && (FAccessKeyId.isEmpty() || TClock::Now() >= FCredentialExpiry))
        FetchInstanceRoleCredentials();
}

QString TAwsSecretsManagerClient::GetProfileName() const
{
    if (!FProfile.isEmpty())
        return FProfile;
    const QString profile = TEnvironment::Value("AWS_PROFILE");
    return profile.isEmpty() ? u"default"_s : profile;
}

void TAwsSecretsManagerClient::ResolveDefaultCredentials()
{
    const QString profile = GetProfileName();
    const bool found = LoadFromEnvironment() || LoadFromSharedCredentialsFile(profile);
    FAuthMode = found ? TAwsAuthType::StaticCredentials : TAwsAuthType::EC2InstanceRole;
    FCredentialsResolved = true;
    if (FRegion.isEmpty())
        FRegion = TEnvironment::Value("AWS_REGION");
    if (FRegion.isEmpty())
        FRegion = TEnvironment::Value("AWS_DEFAULT_REGION");
    if (FRegion.isEmpty())
        FRegion = GetRegionFromConfig(profile);
    if (FRegion.isEmpty())
        throw EAwsAuthenticationException(
            u"AWS region not specified and could not be resolved from environment variables or config file."_s);
}

bool TAwsSecretsManagerClient::LoadFromEnvironment()
{
    const QString keyId = TEnvironment::Value("AWS_ACCESS_KEY_ID");
    const QString secret = TEnvironment::Value("AWS_SECRET_ACCESS_KEY");
    if (keyId.isEmpty() || secret.isEmpty())
        return false;
    FAccessKeyId = keyId;
    FSecretAccessKey = secret;
    FSessionToken = TEnvironment::Value("AWS_SESSION_TOKEN");
    return true;
}

bool TAwsSecretsManagerClient::LoadFromSharedCredentialsFile(const QString& profile)
{
    const auto file = ReadIniFile(SharedFile("AWS_SHARED_CREDENTIALS_FILE", "credentials"));
    if (!file)
        return false;
    const QString keyId = file->ReadString(profile, "aws_access_key_id").trimmed();
    const QString secret = file->ReadString(profile, "aws_secret_access_key").trimmed();
    if (keyId.isEmpty() || secret.isEmpty())
        return false;
    FAccessKeyId = keyId;
    FSecretAccessKey = secret;
    FSessionToken = file->ReadString(profile, "aws_session_token").trimmed();
    return true;
}

QString TAwsSecretsManagerClient::GetRegionFromConfig(const QString& profile) const
{
    const auto file = ReadIniFile(SharedFile("AWS_CONFIG_FILE", "config"));
    const QString section = profile == u"default" ? profile : "profile " + profile;
    return file ? file->ReadString(section, "region").trimmed() : QString();
}

void TAwsSecretsManagerClient::FetchInstanceRoleCredentials()
try {
    const auto client = DirectClient("http://" + MetadataAddress());
    QString metadataToken;
    {
        const auto request = client->CreateRequest("/latest/api/token");
        request->WithHeader("X-aws-ec2-metadata-token-ttl-seconds", "21600");
        const auto response = client->Put(*request, FStop);
        if (response->StatusCode == 200)
            metadataToken = response->GetResponse().trimmed();
    }
    const auto get = [&](const QString& resource, const QString& accept) {
        return SendWithRetries(
            *client,
            [&] {
                auto request = client->CreateRequest(resource);
                request->WithHeader("Accept", accept);
                if (!metadataToken.isEmpty())
                    request->WithHeader("X-aws-ec2-metadata-token", metadataToken);
                return request;
            },
            IsBusyStatus, FStop);
    };

    const QString rolesPath = u"/latest/meta-data/iam/security-credentials/"_s;
    const auto roles = get(rolesPath, "text/plain");
    if (roles->StatusCode != 200)
        throw EAwsAuthenticationException(
            Format("Failed to get IAM role name from IMDS. HTTP %d: %s", roles->StatusCode, roles->GetResponse()));
    const QString role = roles->GetResponse().trimmed();
    if (role.isEmpty())
        throw EAwsAuthenticationException(
            u"No IAM role name returned from IMDS. Ensure the EC2 instance has an IAM role attached."_s);

    const auto answer = get(rolesPath + role, "application/json");
    if (answer->StatusCode != 200)
        throw EAwsAuthenticationException(Format("Failed to get credentials from IMDS for role \"%s\". HTTP %d: %s",
                                                 role, answer->StatusCode, answer->GetResponse()));
    const auto document =
        ParseJsonOr<EAwsAuthenticationException>(answer->GetResponse(), "Failed to parse IMDS credential response: %s");
    for (const char* field : {"AccessKeyId", "SecretAccessKey"})
        if (!MemberText(document.Root, field))
            throw EAwsAuthenticationException(Format("Field \"%s\" not found in IMDS credential response", field));
    FAccessKeyId = *MemberText(document.Root, "AccessKeyId");
    FSecretAccessKey = *MemberText(document.Root, "SecretAccessKey");
    FSessionToken = MemberText(document.Root, "Token").value_or(QString());

    const QDateTime expiration =
        QDateTime::fromString(MemberText(document.Root, "Expiration").value_or(QString()), Qt::ISODate);
    FCredentialExpiry = CredentialExpiry(
        expiration.isValid() ? std::optional(QDateTime::currentDateTimeUtc().secsTo(expiration)) : std::nullopt);
} catch (const EAwsAuthenticationException&) {
    throw;
} catch (const std::exception& error) {
    throw EAwsAuthenticationException(Format("Error acquiring EC2 instance role credentials: %s", FailureText(error)));
}

QString TAwsSecretsManagerClient::GetSecret(const QString& secretId, const QString& versionId,
                                            const QString& versionStage)
{
    if (secretId.isEmpty())
        throw EAwsSecretsManagerException(u"Secret ID cannot be empty"_s);
    EnsureCredentials();
    try {
        const QString host = GetServiceHost();
        const QString amzDate = TAwsSigV4Signer::GetAmzDate();
        std::vector<TJsonMember> members{{"SecretId", secretId}};
        if (!versionId.isEmpty())
            members.push_back({"VersionId", versionId});
        if (!versionStage.isEmpty())
            members.push_back({"VersionStage", versionStage});
        const QString body = CompactJsonObject(members);

        TStringList signedHeaders;
        signedHeaders.AddPair("host", host);
        signedHeaders.AddPair("x-amz-date", amzDate);
        signedHeaders.AddPair("x-amz-target", Target);
        if (!FSessionToken.isEmpty())
            signedHeaders.AddPair("x-amz-security-token", FSessionToken);
        const TAwsSigV4Signer signer(FAccessKeyId, "secretsmanager", FRegion, FSecretAccessKey);
        const QString authorization = signer.SignRequest("POST", host, amzDate, signedHeaders, body, {}, "/");

        const auto client = VaultClient("https://" + host);
        const auto request = client->CreateRequest("/");
        request->WithHeader("Content-Type", "application/x-amz-json-1.1")
            .WithHeader("X-Amz-Target", Target)
            .WithHeader("X-Amz-Date", amzDate)
            .WithHeader("Authorization", authorization);
        if (!FSessionToken.isEmpty())
            request->WithHeader("X-Amz-Security-Token", FSessionToken);
        request->WithContentType("application/x-amz-json-1.1").WithBody(body);
        const auto response = client->Post(*request, FStop);
        const QString answer = response->GetResponse();

        if (response->StatusCode != 200) {
            if (const auto type = TryExtractJsonField(answer, "__type")) {
                const QString message = TryExtractJsonField(answer, "Message")
                                            .value_or(TryExtractJsonField(answer, "message").value_or(""));
                throw EAwsSecretsManagerException(
                    Format("AWS error [%s]: %s (HTTP %d)", *type, message, response->StatusCode));
            }
            throw EAwsSecretsManagerException(
                Format("Failed to retrieve secret \"%s\". HTTP %d: %s", secretId, response->StatusCode, answer));
        }
        const auto document = ParseJsonOr<EAwsSecretsManagerException>(answer, "Failed to parse JSON response: %s");
        const auto secret = MemberText(document.Root, "SecretString");
        if (!secret)
            throw EAwsSecretsManagerException(u"Field \"SecretString\" not found in the response"_s);
        return *secret;
    } catch (const EAwsSecretsManagerException&) {
        throw;
    } catch (const std::exception& error) {
        throw EAwsSecretsManagerException(Format("Error retrieving secret \"%s\": %s", secretId, FailureText(error)));
    }
}

} // namespace Quillax
