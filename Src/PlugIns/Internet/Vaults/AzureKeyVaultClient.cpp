/*
 * Reads secrets from an Azure key vault, logging in first by client secret, certificate or managed
 * identity. A factory fixes the login mode and the fields it needs; GetSecret then goes through
 * ReadSecret to GetAccessToken, which fetches a token when the kept one is missing or expired.
 * Token and expiry are kept between calls: the acquiring methods set the expiry and return the
 * token, and GetAccessToken stores it. A 401 from the vault drops both and leads to one more try.
 * Nothing here locks, so calls on one client must not overlap.
 */
#include "PlugIns/Internet/Vaults/AzureKeyVaultClient.h"

#include "Platform/System/Environment.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Vaults/AzureJwt.h"
#include "PlugIns/Internet/Vaults/VaultHttp.h"

#include <QDateTime>

namespace Quillax {

namespace {

QString TokenHost()
{
    return EndpointSetting("Azure", "TokenHost", "login.microsoftonline.com");
}

QString KeyVaultDnsSuffix()
{
    return EndpointSetting("Azure", "KeyVaultDnsSuffix", "vault.azure.net");
}

QString MetadataAddress()
{
    return EndpointSetting("Azure", "MetadataAddress", "169.254.169.254");
}

// Built from the same suffix as the vault's host, so a changed suffix moves the host and the
// resource of the token together.
QString KeyVaultResource()
{
    return "https://" + KeyVaultDnsSuffix();
}

/// The access token of a token answer, and the answer for what else it says.
struct TTokenAnswer {
    QString Token;
    // Kept because the two logins read the expiry from different members, "expires_in" and
    // "expires_on".
    TYAMLDocument Document;
};

TTokenAnswer ReadTokenAnswer(const QString& body, const QString& parseMessage, const QString& missingMessage)
{
    const auto document = ParseJsonOr<EAzureAuthenticationException>(body, parseMessage);
    const auto token = MemberText(document.Root, "access_token");
    if (!token)
        throw EAzureAuthenticationException(Format(missingMessage, body));
    return {*token, document};
}

/// Runs `acquire`, turning any failure that is not yet an authentication error into one with `context`.
template <class TAcquire>
QString Acquiring(const char* context, TAcquire acquire)
{
    try {
        return acquire();
    } catch (const EAzureAuthenticationException&) {
        // Already has a message of its own, such as one with the HTTP status; the handler below
        // would wrap it a second time.
        throw;
    } catch (const std::exception& error) {
        throw EAzureAuthenticationException(Format(context, FailureText(error)));
    }
}

} // namespace

TAzureKeyVaultClient::TAzureKeyVaultClient(TAzureAuthMode mode, QString vaultName, QString apiVersion)
    : FVaultName(std::move(vaultName)), FApiVersion(std::move(apiVersion)), FAuthMode(mode)
{}

std::unique_ptr<TAzureKeyVaultClient> TAzureKeyVaultClient::Create(const QString& tenantId, const QString& clientId,
                                                                   const QString& clientSecret,
                                                                   const QString& vaultName, const QString& apiVersion)
{
    std::unique_ptr<TAzureKeyVaultClient> client(
        new TAzureKeyVaultClient(TAzureAuthMode::amClientSecret, vaultName, apiVersion));
    client->FTenantId = tenantId;
    client->FClientId = clientId;
    client->FClientSecret = clientSecret;
    return client;
}

std::unique_ptr<TAzureKeyVaultClient>
TAzureKeyVaultClient::CreateWithPfxFile(const QString& tenantId, const QString& clientId, const QString& pfxFilePath,
                                        const QString& pfxPassword, const QString& vaultName, const QString& apiVersion)
{
    // Loaded before the client exists, so a missing file or a wrong password raises here and not
    // at the first secret.
    auto credential = TAzureCertCredential::CreateFromPfxFile(pfxFilePath, pfxPassword);
    std::unique_ptr<TAzureKeyVaultClient> client(
        new TAzureKeyVaultClient(TAzureAuthMode::amCertificate, vaultName, apiVersion));
    client->FTenantId = tenantId;
    client->FClientId = clientId;
    client->FCertCredential = std::move(credential);
    return client;
}

std::unique_ptr<TAzureKeyVaultClient>
TAzureKeyVaultClient::CreateWithCertStore(const QString& tenantId, const QString& clientId, const QString& thumbprint,
                                          const QString& vaultName, TCertificateStoreLocation location,
                                          TCertificateStoreName store, const QString& apiVersion)
{
    // The store is searched once, here. A certificate replaced later is seen only by a new client.
    auto credential = TAzureCertCredential::CreateFromStore(thumbprint, location, store);
    std::unique_ptr<TAzureKeyVaultClient> client(
        new TAzureKeyVaultClient(TAzureAuthMode::amCertificate, vaultName, apiVersion));
    client->FTenantId = tenantId;
    client->FClientId = clientId;
    client->FCertCredential = std::move(credential);
    return client;
}

std::unique_ptr<TAzureKeyVaultClient> TAzureKeyVaultClient::CreateWithManagedIdentity(const QString& vaultName,
                                                                                      const QString& apiVersion)
{
    return std::unique_ptr<TAzureKeyVaultClient>(
        new TAzureKeyVaultClient(TAzureAuthMode::amManagedIdentity, vaultName, apiVersion));
}

std::unique_ptr<TAzureKeyVaultClient> TAzureKeyVaultClient::CreateWithUserManagedIdentity(const QString& clientId,
                                                                                          const QString& vaultName,
                                                                                          const QString& apiVersion)
{
    // The mode is the same as for the system's identity. What tells them apart is FClientId, which
    // the token request adds when it is not empty; an empty id would therefore ask for the
    // system's identity.
    auto client = CreateWithManagedIdentity(vaultName, apiVersion);
    client->FClientId = clientId;
    return client;
}

void TAzureKeyVaultClient::InvalidateToken()
{
    // The empty text is enough to make IsTokenExpired true, whatever the clock says.
    FAccessToken.clear();
    FTokenExpiry = {};
}

QString TAzureKeyVaultClient::GetVaultBaseUrl() const
{
    return "https://" + FVaultName + '.' + KeyVaultDnsSuffix();
}

QString TAzureKeyVaultClient::GetTokenEndpoint() const
{
    return "https://" + TokenHost() + '/' + FTenantId + "/oauth2/v2.0/token";
}

bool TAzureKeyVaultClient::IsTokenExpired() const
{
    // No margin is added here: at the very instant of FTokenExpiry the token counts as expired.
    return FAccessToken.isEmpty() || TClock::Now() >= FTokenExpiry;
}

QString TAzureKeyVaultClient::GetAccessToken()
{
    // AcquireToken sets FTokenExpiry on its way. If it raises, the old token stays but is still
    // expired, so the next call tries again.
    if (IsTokenExpired())
        FAccessToken = AcquireToken();
    return FAccessToken;
}

QString TAzureKeyVaultClient::AcquireToken()
{
    // Leaves before GetTokenEndpoint, which needs FTenantId; the managed identity factories do not
    // set it.
    if (FAuthMode == TAzureAuthMode::amManagedIdentity)
        return AcquireManagedIdentityToken();
    return Acquiring("Error acquiring access token: %s", [&] {
        const QString endpoint = GetTokenEndpoint();
        const auto client = VaultClient(endpoint);
        const auto request = client->CreateRequest();
        request->WithHeader("Content-Type", "application/x-www-form-urlencoded")
            .WithHeader("Accept", "application/json");
        request->WithContentType("application/x-www-form-urlencoded");
        request->WithParameter("grant_type", "client_credentials")
            .WithParameter("client_id", FClientId)
            .WithParameter("scope", KeyVaultResource() + "/.default");
        if (FAuthMode == TAzureAuthMode::amClientSecret) {
            request->WithParameter("client_secret", FClientSecret);
        } else {
            // FCertCredential is filled by the two certificate factories, which are also the ones
            // that set amCertificate. The audience has to be the address the token request goes
            // to, hence the shared `endpoint`. The assertion is built anew for each token, as it
            // soon runs out.
            const TAzureJWTBuilder builder(FClientId, FCertCredential->Key(), FCertCredential->Thumbprint(), endpoint);
            request->WithParameter("client_assertion_type", "urn:ietf:params:oauth:client-assertion-type:jwt-bearer")
                .WithParameter("client_assertion", builder.BuildClientAssertion());
        }
        const auto response = client->Post(*request, FStop);
        if (response->StatusCode != 200)
            throw EAzureAuthenticationException(
                Format("Failed to acquire access token. HTTP %d: %s", response->StatusCode, response->GetResponse()));
        const auto answer = ReadTokenAnswer(response->GetResponse(), "Failed to parse token response: %s",
                                            "access_token not found in token response: %s");
        // Stays empty when the answer has no "expires_in", which leaves the choice to
        // CredentialExpiry. Text that is no number counts as 0 seconds.
        std::optional<qint64> lifetime;
        if (const auto expiresIn = MemberText(answer.Document.Root, "expires_in"))
            lifetime = expiresIn->toLongLong();
        FTokenExpiry = CredentialExpiry(lifetime);
        return answer.Token;
    });
}

QString TAzureKeyVaultClient::AcquireManagedIdentityToken()
{
    return Acquiring("Error acquiring managed identity token: %s", [&] {
        const QString endpoint = TEnvironment::Value("IDENTITY_ENDPOINT");
        const QString identityHeader = TEnvironment::Value("IDENTITY_HEADER");
        // App Service sets both variables. If either is missing, the request goes to the metadata
        // address of the machine instead.
        const bool isAppService = !endpoint.isEmpty() && !identityHeader.isEmpty();
        const QString resource = UrlEncode(KeyVaultResource());
        // IDENTITY_ENDPOINT brings its own path, so just the query is added to it; the metadata
        // address is a bare host and needs the path too.
        QString target = isAppService ? "?api-version=2019-08-01&resource=" + resource
                                      : "/metadata/identity/oauth2/token?api-version=2018-02-01&resource=" + resource;
        if (!FClientId.isEmpty())
            target += "&client_id=" + UrlEncode(FClientId);

        const auto client = DirectClient(isAppService ? endpoint : "http://" + MetadataAddress());
        // The request is passed as a function, so that a retry can start from a fresh one. Besides
        // the statuses IsBusyStatus accepts, 410 counts as passing trouble: the metadata service
        // answers it while it is being updated.
        const auto response = SendWithRetries(
            *client,
            [&] {
                auto request = client->CreateRequest(target);
                request->WithHeader("Accept", "application/json");
                // The two services want different proof that the request is meant for them: App
                // Service the value from the environment, the metadata service the fixed
                // "Metadata" header.
                if (isAppService)
                    request->WithHeader("X-IDENTITY-HEADER", identityHeader);
                else
                    request->WithHeader("Metadata", "true");
                return request;
            },
            [](int status) { return status == 410 || IsBusyStatus(status); }, FStop);
        if (response->StatusCode != 200)
            throw EAzureAuthenticationException(Format("Failed to acquire managed identity token. HTTP %d: %s",
                                                       response->StatusCode, response->GetResponse()));
        const auto answer =
            ReadTokenAnswer(response->GetResponse(), "Failed to parse managed identity token response: %s",
                            "access_token not found in managed identity response: %s");
        // This answer gives a point in time, not a span: with "expires_on" 1700003600 and the
        // clock at 1700000000 the lifetime is 3600 seconds. A missing or unreadable value becomes
        // 0 and leaves the lifetime empty, where a subtraction would give a hugely negative one.
        const qint64 expiresOn = MemberText(answer.Document.Root, "expires_on").value_or(QString()).toLongLong();
        std::optional<qint64> lifetime;
        if (expiresOn > 0)
            lifetime = expiresOn - QDateTime::currentSecsSinceEpoch();
        FTokenExpiry = CredentialExpiry(lifetime);
        return answer.Token;
    });
}

TRef<IHttpResponse> TAzureKeyVaultClient::ReadSecret(const QString& resource)
{
    // Asked for on every call, so the second try after InvalidateToken gets a new token. A failed
    // login raises here, before the vault is contacted.
    const QString token = GetAccessToken();
    const auto client = VaultClient(GetVaultBaseUrl());
    const auto request = client->CreateRequest(resource);
    request->WithHeader("Authorization", "Bearer " + token).WithHeader("Accept", "application/json");
    return client->Get(*request, FStop);
}

QString TAzureKeyVaultClient::GetSecret(const QString& secretName, const QString& secretVersion)
{
    if (secretName.isEmpty())
        throw EAzureKeyVaultException(u"Secret name cannot be empty"_s);
    // The name becomes part of the host that receives the bearer token.
    if (!IsHostLabel(FVaultName))
        throw EAzureKeyVaultException(
            Format("Invalid vault name \"%s\": only letters, digits and hyphens are allowed", FVaultName));
    try {
        // Encoded piece by piece, so that a slash in a name cannot start another path part.
        // Version "v1" of secret "db" gives "/secrets/db/v1?api-version=7.4" when FApiVersion is
        // "7.4".
        QString resource = "/secrets/" + EncodePathSegment(secretName);
        if (!secretVersion.isEmpty())
            resource += '/' + EncodePathSegment(secretVersion);
        resource += "?api-version=" + UrlEncode(FApiVersion);

        auto response = ReadSecret(resource);
        // A token can be refused before its expiry, so one new token is tried, and only one: a
        // second 401 raises instead of looping. After a 200 the code goes on to the switch; any
        // other status of the second try, 403 and 404 included, gets the message about the
        // refresh.
        if (response->StatusCode == 401) {
            InvalidateToken();
            response = ReadSecret(resource);
            if (response->StatusCode != 200)
                throw EAzureKeyVaultException(
                    Format("Failed to retrieve secret \"%s\" after token refresh. HTTP %d: %s", secretName,
                           response->StatusCode, response->GetResponse()));
        }
        const QString body = response->GetResponse();
        switch (response->StatusCode) {
        case 200:
            break;
        case 403:
            throw EAzureKeyVaultException(Format("Access denied to secret \"%s\". Ensure the application has \"Get\" "
                                                 "secret permission on the Key Vault. HTTP 403: %s",
                                                 secretName, body));
        case 404:
            throw EAzureKeyVaultException(
                Format("Secret \"%s\" not found in vault \"%s\". HTTP 404: %s", secretName, FVaultName, body));
        default:
            throw EAzureKeyVaultException(
                Format("Failed to retrieve secret \"%s\". HTTP %d: %s", secretName, response->StatusCode, body));
        }
        const auto document = ParseJsonOr<EAzureKeyVaultException>(body, "Failed to parse JSON response: %s");
        const auto value = MemberText(document.Root, "value");
        if (!value)
            throw EAzureKeyVaultException(Format("Field \"value\" not found in JSON response. Response: %s", body));
        return *value;
    } catch (const EAzureKeyVaultException&) {
        // Keeps the exact messages raised above; without this handler the next one would wrap them
        // in its general text.
        throw;
    } catch (const std::exception& error) {
        throw EAzureKeyVaultException(Format("Error retrieving secret \"%s\": %s", secretName, FailureText(error)));
    }
}

} // namespace Quillax
