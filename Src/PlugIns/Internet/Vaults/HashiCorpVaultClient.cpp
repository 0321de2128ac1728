#include "PlugIns/Internet/Vaults/HashiCorpVaultClient.h"

#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Vaults/VaultHttp.h"

#include <QUrl>

namespace Quillax {

namespace {

/// Vault's own error lines, joined; else the whole body.
QString ExtractErrorMessage(const QString& body)
{
    try {
        const auto errors = MemberOf(ParseJson(body).Root, "errors");
        if (!errors || !errors->IsSequence())
            return body;
        QStringList lines;
        for (int i = 0; i < errors->GetCount(); ++i)
            lines.append(errors->GetNodes(i)->AsString());
        return lines.join(u"; "_s);
    } catch (const std::exception&) {
        return body;
    }
}

/// Each segment percent-encoded, the separators kept.
QString EncodeSecretPath(const QString& path)
{
    QStringList segments = path.split(u'/');
    for (QString& segment : segments) {
        if (segment == u"." || segment == u"..")
            throw EHashiCorpVaultException(
                Format("Secret path \"%s\" must not hold \".\" or \"..\" as a segment", path));
        segment = EncodePathSegment(segment);
    }
    return segments.join(u'/');
}

} // namespace

THashiCorpVaultClient::THashiCorpVaultClient(THashiCorpVaultAuthType mode, QString vaultAddress, QString mountPath,
                                             QString authMountPath)
    : FVaultAddress(std::move(vaultAddress)), FMountPath(std::move(mountPath)), FAuthMode(mode),
      FAuthMountPath(std::move(authMountPath))
{}

std::unique_ptr<THashiCorpVaultClient> THashiCorpVaultClient::Create(const QString& vaultAddress, const QString& token,
                                                                     const QString& mountPath)
{
    std::unique_ptr<THashiCorpVaultClient> client(
        new THashiCorpVaultClient(THashiCorpVaultAuthType::Token, vaultAddress, mountPath, {}));
    client->FToken = token;
    return client;
}

std::unique_ptr<THashiCorpVaultClient>
THashiCorpVaultClient::CreateWithAppRole(const QString& vaultAddress, const QString& roleId, const QString& secretId,
                                         const QString& mountPath, const QString& authMountPath)
{
    std::unique_ptr<THashiCorpVaultClient> client(
        new THashiCorpVaultClient(THashiCorpVaultAuthType::AppRole, vaultAddress, mountPath, authMountPath));
    client->FRoleId = roleId;
    client->FSecretId = secretId;
    return client;
}

std::unique_ptr<THashiCorpVaultClient>
THashiCorpVaultClient::CreateWithLdap(const QString& vaultAddress, const QString& userName, const QString& password,
                                      const QString& mountPath, const QString& authMountPath)
{
    auto client = CreateWithUserPass(vaultAddress, userName, password, mountPath, authMountPath);
    client->FAuthMode = THashiCorpVaultAuthType::Ldap;
    return client;
}

std::unique_ptr<THashiCorpVaultClient>
THashiCorpVaultClient::CreateWithUserPass(const QString& vaultAddress, const QString& userName, const QString& password,
                                          const QString& mountPath, const QString& authMountPath)
{
    std::unique_ptr<THashiCorpVaultClient> client(
        new THashiCorpVaultClient(THashiCorpVaultAuthType::UserPass, vaultAddress, mountPath, authMountPath));
    client->FRoleId = userName;
    client->FSecretId = password;
    return client;
}

void THashiCorpVaultClient::InvalidateToken()
{
    FToken.clear();
    FTokenExpiry = {};
}

bool THashiCorpVaultClient::IsTokenExpired() const
{
    if (FAuthMode == THashiCorpVaultAuthType::Token)
        return FToken.isEmpty();
    return FToken.isEmpty() || TClock::Now() >= FTokenExpiry;
}

QString THashiCorpVaultClient::GetToken()
{
    if (!IsTokenExpired())
        return FToken;
    using enum THashiCorpVaultAuthType;
    if (FAuthMode == AppRole)
        FToken = Login(Resource("/v1/auth/" + FAuthMountPath + "/login"),
                       CompactJsonObject({{"role_id", FRoleId}, {"secret_id", FSecretId}}), "AppRole");
    else if (FAuthMode == Ldap || FAuthMode == UserPass)
        FToken = Login(Resource("/v1/auth/" + FAuthMountPath + "/login/" + EncodePathSegment(FRoleId)),
                       CompactJsonObject({{"password", FSecretId}}), FAuthMountPath);
    return FToken;
}

void THashiCorpVaultClient::AddVaultHeaders(TRequest& request, const QString& token) const
{
    request.WithHeader("X-Vault-Token", token).WithHeader("Accept", "application/json");
    if (!FNamespace.isEmpty())
        request.WithHeader("X-Vault-Namespace", FNamespace);
}

QString THashiCorpVaultClient::Resource(const QString& path) const
{
    QString own = QUrl(FVaultAddress).path(QUrl::FullyEncoded);
    while (own.endsWith(u'/'))
        own.chop(1);
    return own + path;
}

QString THashiCorpVaultClient::Login(const QString& resource, const QString& body, const QString& method)
try {
    const auto client = VaultClient(FVaultAddress);
    const auto request = client->CreateRequest(resource);
    request->WithHeader("Accept", "application/json");
    if (!FNamespace.isEmpty())
        request->WithHeader("X-Vault-Namespace", FNamespace);
    request->WithContentType("application/json").WithBody(body);
    const auto response = client->Post(*request, FStop);
    const QString answer = response->GetResponse();
    if (response->StatusCode != 200)
        throw EHashiCorpVaultAuthException(Format("Failed to authenticate with %s. HTTP %d: %s", method,
                                                  response->StatusCode, ExtractErrorMessage(answer)));
    const auto document =
        ParseJsonOr<EHashiCorpVaultAuthException>(answer, "Failed to parse " + method + " login response: %s");
    const auto auth = MemberOf(document.Root, "auth");
    if (!auth)
        throw EHashiCorpVaultAuthException(Format("Field \"auth\" not found in login response: %s", answer));
    const auto token = MemberText(auth, "client_token");
    if (!token)
        throw EHashiCorpVaultAuthException(
            Format("Field \"auth.client_token\" not found in login response: %s", answer));
    const qint64 lease = MemberText(auth, "lease_duration").value_or(QString()).toLongLong();
    FTokenExpiry = CredentialExpiry(lease > 0 ? std::optional(lease) : std::nullopt);
    return *token;
} catch (const EHashiCorpVaultAuthException&) {
    throw;
} catch (const std::exception& error) {
    throw EHashiCorpVaultAuthException(Format("Error acquiring %s token: %s", method, FailureText(error)));
}

TRef<IHttpResponse> THashiCorpVaultClient::Read(const QString& resource)
{
    const QString token = GetToken();
    const auto client = VaultClient(FVaultAddress);
    const auto request = client->CreateRequest(resource);
    AddVaultHeaders(*request, token);
    return client->Get(*request, FStop);
}

QString THashiCorpVaultClient::ReadSecretRaw(const QString& secretPath, int version)
{
    QString resource = Resource("/v1/" + FMountPath + "/data/" + EncodeSecretPath(secretPath));
    if (version > 0)
        resource += "?version=" + QString::number(version);
    try {
        auto response = Read(resource);
        // A token of the action's own cannot be refreshed: its refusal is the answer.
        if (response->StatusCode == 403 && FAuthMode == THashiCorpVaultAuthType::Token)
            throw EHashiCorpVaultException(Format("Access denied to secret at path \"%s\". HTTP %d: %s", secretPath,
                                                  response->StatusCode, ExtractErrorMessage(response->GetResponse())));
        if (response->StatusCode == 403) {
            InvalidateToken();
            response = Read(resource);
            if (response->StatusCode != 200)
                throw EHashiCorpVaultException(
                    Format("Access denied to secret at path \"%s\" after token refresh. HTTP %d: %s", secretPath,
                           response->StatusCode, ExtractErrorMessage(response->GetResponse())));
        }
        if (response->StatusCode == 404)
            throw EHashiCorpVaultException(Format("Secret not found at path \"%s\" in mount \"%s\". HTTP 404: %s",
                                                  secretPath, FMountPath,
                                                  ExtractErrorMessage(response->GetResponse())));
        if (response->StatusCode != 200)
            throw EHashiCorpVaultException(Format("Failed to retrieve secret at path \"%s\". HTTP %d: %s", secretPath,
                                                  response->StatusCode, ExtractErrorMessage(response->GetResponse())));
        return response->GetResponse();
    } catch (const EHashiCorpVaultException&) {
        throw;
    } catch (const std::exception& error) {
        throw EHashiCorpVaultException(
            Format("Error retrieving secret at path \"%s\": %s", secretPath, FailureText(error)));
    }
}

TRef<TYAMLValue> THashiCorpVaultClient::ReadSecretData(const QString& secretPath, int version)
{
    const auto document =
        ParseJsonOr<EHashiCorpVaultException>(ReadSecretRaw(secretPath, version), "Failed to parse JSON response: %s");
    const auto outer = MemberOf(document.Root, "data");
    if (!outer)
        throw EHashiCorpVaultException(Format("Field \"data\" not found in response for path \"%s\"", secretPath));
    const auto data = MemberOf(outer, "data");
    if (!data)
        throw EHashiCorpVaultException(Format("Field \"data.data\" not found in response for path \"%s\"", secretPath));
    return data;
}

QString THashiCorpVaultClient::GetSecret(const QString& secretPath, const QString& secretKey, int version)
{
    if (secretPath.isEmpty())
        throw EHashiCorpVaultException(u"Secret path cannot be empty"_s);
    if (secretKey.isEmpty())
        throw EHashiCorpVaultException(u"Secret key cannot be empty"_s);
    const auto value = KeyText(ReadSecretData(secretPath, version), secretKey);
    if (!value)
        throw EHashiCorpVaultException(Format("Key \"%s\" not found in secret at path \"%s\"", secretKey, secretPath));
    return *value;
}

TStringList THashiCorpVaultClient::GetSecretData(const QString& secretPath, int version)
{
    const auto data = ReadSecretData(secretPath, version);
    if (!data->IsMapping())
        throw EHashiCorpVaultException(Format("Expected mapping at \"data.data\" for path \"%s\"", secretPath));
    const auto mapping = data->AsMapping();
    TStringList lines;
    for (int i = 0; i < mapping->GetCount(); ++i)
        if (const QString text = ValueText(mapping->GetValue(mapping->GetKey(i))); !text.isEmpty())
            lines.AddPair(mapping->GetKey(i), text);
    return lines;
}

} // namespace Quillax
