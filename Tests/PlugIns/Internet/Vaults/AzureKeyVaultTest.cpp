#include "PlugIns/Internet/Vaults/AzureKeyVaultClient.h"
#include "PlugIns/Internet/Vaults/VaultPeers.h"

namespace Quillax::Test {
namespace {

const QString TokenPath = "POST /tenant-1/oauth2/v2.0/token";
const QString SecretPath = "GET /secrets/db-password?api-version=7.4";
const QString Secret = "Value \"of\" the secret";
const QString SecretAnswer = R"({"value":"Value \"of\" the secret","id":"x"})";

TRule TokenRule(const QString& token, int times = -1)
{
    return {TokenPath, 200, R"({"token_type":"Bearer","expires_in":3600,"access_token":")" + token + "\"}", times};
}

/// A peer that is both the token host and the vault host "myvault.localhost".
struct TAzurePeer {
    explicit TAzurePeer(const std::vector<TRule>& rules) : Peer(rules) {}

    TVaultPeer Peer;
    TMachineSettings Settings{"Azure", {{"TokenHost", Peer.Host()}, {"KeyVaultDnsSuffix", Peer.Host()}}};
};

TNode GetSecret(const QString& authType, TProperties properties)
{
    properties.insert(
        properties.begin(),
        {{"AuthType", authType}, {"VaultName", "myvault"}, {"SecretName", "db-password"}, {"VariableName", "Out"}});
    return Action("action.azure.kv.getsecret", properties);
}

TNode WithClientSecret(const QString& secret = "client-secret-1")
{
    return GetSecret("atClientSecret", {{"TenentId", "tenant-1"}, {"ClientId", "app-1"}, {"ClientSecret", secret}});
}

/// A certificate with its key, in PEM files and as a PFX file of the old kind.
struct TClientCertificate {
    TClientCertificate()
    {
        ShellOutput("cd " + ShellWord(Folder.Path()) +
                    " && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 -subj /CN=app"
                    " && openssl pkcs12 -export -legacy -inkey key.pem -in cert.pem -out cert.pfx -passout pass:pfx-pw"
                    " && cat cert.pem key.pem > both.pem");
    }
    QString Thumbprint() const
    {
        return ShellOutput("openssl x509 -in " + ShellWord(Folder / "cert.pem") + " -noout -fingerprint -sha1")
            .section(u'=', 1)
            .trimmed()
            .remove(u':');
    }
    TScratchFolder Folder;
};

TEST(AzureKeyVault, ReadsASecretWithAClientSecretAndKeepsItOutOfEveryLog)
{
    const TAzurePeer azure({TokenRule("token-1"), {SecretPath, 200, SecretAnswer}});
    const TScratchFolder exports;
    const auto run = RunSaved(exports, Password("Out", ""), WithClientSecret().Set("LogActionProperties", true));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run["Out"], Secret);
    EXPECT_THAT(run.Log(), HasText("Getting secret from keyvault : myvault\nSecret stored in variable : Out"));

    const auto received = azure.Peer.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Target(), "/tenant-1/oauth2/v2.0/token");
    EXPECT_EQ(received[0].Body(), "grant_type=client_credentials&client_id=app-1&scope=https%3A%2F%2F" +
                                      azure.Peer.Host().replace(":", "%3A") +
                                      "%2F.default&client_secret=client-secret-1");
    EXPECT_EQ(received[1].Header("Host"), "myvault." + azure.Peer.Host());
    EXPECT_EQ(received[1].Header("Authorization"), "Bearer token-1");

    for (const QString& secret : {Secret, u"token-1"_s, u"client-secret-1"_s})
        ExpectNowhere(run, exports, secret);
    EXPECT_THAT(ShellOutput("iconv -f UTF-16 -t UTF-8 " + ShellWord(run.Folder() / "Secrets.ovp5")),
                HasText("clientsecret = "));
}

TEST(AzureKeyVault, LogsInAgainAfterA401AndGivesUpAfterTheSecond)
{
    const TAzurePeer azure({TokenRule("old", 1),
                            TokenRule("new"),
                            {SecretPath, 401, "expired", 1},
                            {SecretPath, 200, SecretAnswer, 1},
                            {SecretPath, 401, "still expired"}});
    const auto run = RunActions(Password("Out", ""), WithClientSecret());
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run["Out"], Secret);
    const auto received = azure.Peer.Received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[1].Header("Authorization"), "Bearer old");
    EXPECT_EQ(received[3].Header("Authorization"), "Bearer new");

    const auto again = RunActions(Password("Out", ""), WithClientSecret());
    EXPECT_EQ(again.Errors(), "Error retrieving secret : Failed to retrieve secret \"db-password\" after token "
                              "refresh. HTTP 401: still expired");
}

TEST(AzureKeyVault, SignsTheClientAssertionWithTheCertificateOfAnOldPfxFile)
{
    const TClientCertificate certificate;
    const TAzurePeer azure({TokenRule("token-1"), {SecretPath, 200, SecretAnswer}});
    const TNode action = GetSecret("atCertFile", {{"TenentId", "tenant-1"},
                                                  {"ClientId", "app-1"},
                                                  {"CertificateFile", certificate.Folder / "cert.pfx"},
                                                  {"CertificatePassword", "pfx-pw"}});
    const TScratchFolder exports;
    const auto run = RunSaved(exports, Password("Out", ""), action);
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run["Out"], Secret);
    const QString audience = "https://" + azure.Peer.Host() + "/tenant-1/oauth2/v2.0/token";
    EXPECT_EQ(Check("assertion " + ShellWord(azure.Peer.SaveRequest(0)) + ' ' +
                    ShellWord(certificate.Folder / "cert.pem") + ' ' + ShellWord(audience) + " app-1"),
              "ok");
    ExpectNowhere(run, exports, "pfx-pw");
    ExpectNowhere(run, exports, Secret);

    EXPECT_THAT(RunActions(Password("Out", ""), action.Set("CertificatePassword", "wrong")),
                FailsWith("Error retrieving secret : Failed to import PFX file. Error: "));
    EXPECT_THAT(RunActions(Password("Out", ""), action.Set("CertificatePassword", "")),
                FailsWith("CertificatePassword is empty"));
    EXPECT_THAT(RunActions(Password("Out", ""), action.Set("CertificateFile", "/missing.pfx")),
                FailsWith("Error retrieving secret : PFX file not found: /missing.pfx"));
}

TEST(AzureKeyVault, FindsACertificateOfTheStoreByItsThumbprint)
{
    const TClientCertificate certificate;
    const TAzurePeer azure({TokenRule("token-1"), {SecretPath, 200, SecretAnswer}});
    const QString store = TEnvironment::Value("XDG_CONFIG_HOME") + "/Orvanta5/Certificates/TrustedPeople";
    ShellOutput("mkdir -p " + ShellWord(store) + " && echo junk > " + ShellWord(store + "/a.txt") + " && cp " +
                ShellWord(certificate.Folder / "both.pem") + ' ' + ShellWord(store + "/app.pem"));
    QString spaced;
    for (int i = 0; i < 40; i += 2)
        spaced += certificate.Thumbprint().mid(i, 2) + ' ';
    const TNode action = GetSecret("atCertStore", {{"TenentId", "tenant-1"},
                                                   {"ClientId", "app-1"},
                                                   {"CertificateThumbprint", spaced},
                                                   {"CertificateStoreName", "TrustedPeople"}});
    const auto run = RunActions(Password("Out", ""), action);
    ASSERT_THAT(run, Succeeds());
    const QString audience = "https://" + azure.Peer.Host() + "/tenant-1/oauth2/v2.0/token";
    EXPECT_EQ(Check("assertion " + ShellWord(azure.Peer.SaveRequest(0)) + ' ' +
                    ShellWord(certificate.Folder / "cert.pem") + ' ' + ShellWord(audience) + " app-1"),
              "ok");

    const QString missing = QString(40, u'a');
    EXPECT_THAT(RunActions(Password("Out", ""), action.Set("CertificateThumbprint", missing)),
                FailsWith("Certificate with thumbprint \"" + missing +
                          "\" not found in store \"Trusted People (TrustedPeople)\""));
    EXPECT_THAT(RunActions(Password("Out", ""), action.Set("CertificateThumbprint", missing + "a")),
                FailsWith("Invalid hex string: odd number of characters"));
    EXPECT_THAT(RunActions(Password("Out", ""), action.Set("CertificateThumbprint", missing + "aa")),
                FailsWith("Invalid SHA-1 thumbprint: expected 40 hex characters, got 42"));
    EXPECT_THAT(RunActions(Password("Out", ""), action.Set("CertificateStoreName", "Root")),
                FailsWith("Failed to open certificate store \"Trusted Root Certification Authorities (Root)\"."));
}

TEST(AzureKeyVault, KeepsItsTokenUntilFiveMinutesBeforeItExpires)
{
    const TAzurePeer azure({{TokenPath, 200, R"({"access_token":"long","expires_in":3600})", 1},
                            {TokenPath, 200, R"({"access_token":"short","expires_in":299})"},
                            {"GET /secrets/", 200, SecretAnswer}});
    const auto client = TAzureKeyVaultClient::Create("tenant-1", "app-1", "s", "myvault", "7.4");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(client->GetSecret("db-password", "v/1"), Secret);
    client->InvalidateToken();
    for (int i = 0; i < 2; ++i)
        client->GetSecret("db-password");
    QStringList sent;
    for (const TReceived& request : azure.Peer.Received())
        sent.append(request.Method() + ' ' + request.Target());
    EXPECT_THAT(sent, ElementsAre(TokenPath, "GET /secrets/db-password/v%2F1?api-version=7.4",
                                  "GET /secrets/db-password/v%2F1?api-version=7.4", TokenPath, SecretPath, TokenPath,
                                  SecretPath));
}

TEST(AzureKeyVault, SendsNothingForAVaultNameThatIsNoHostLabel)
{
    const TAzurePeer azure({TokenRule("token-1"), {SecretPath, 200, SecretAnswer}});
    for (const QString name : {"evil.example/", "a.b", "x?y", "x y"}) {
        const auto run = RunActions(Password("Out", ""), WithClientSecret().Set("VaultName", name));
        EXPECT_THAT(run, FailsWith("Invalid vault name \"" + name + "\": only letters, digits and hyphens"));
    }
    EXPECT_TRUE(azure.Peer.Received().empty());
}

TEST(AzureKeyVault, ReportsTheVaultsRefusals)
{
    const struct {
        int Status;
        QString Body, Error;
    } cases[] = {
        {403, "denied",
         "Access denied to secret \"db-password\". Ensure the application has \"Get\" secret "
         "permission on the Key Vault. HTTP 403: denied"},
        {404, "gone", "Secret \"db-password\" not found in vault \"myvault\". HTTP 404: gone"},
        {500, "broken", "Failed to retrieve secret \"db-password\". HTTP 500: broken"},
        {200, "{\"id\":1}", "Field \"value\" not found in JSON response. Response: {\"id\":1}"},
    };
    for (const auto& [status, body, error] : cases) {
        const TAzurePeer azure({TokenRule("token-1"), {SecretPath, status, body}});
        EXPECT_EQ(RunActions(Password("Out", ""), WithClientSecret()).Errors(), "Error retrieving secret : " + error);
    }
    const TAzurePeer refused({{TokenPath, 400, "bad client"}});
    EXPECT_EQ(RunActions(Password("Out", ""), WithClientSecret()).Errors(),
              "Error retrieving secret : Failed to acquire access token. HTTP 400: bad client");
    // What the client already says of the secret is not said again in front of it.
    const TAzurePeer cut({TokenRule("token-1"), {SecretPath, 200, "{\"value\"", -1, 1000}});
    EXPECT_EQ(RunActions(Password("Out", ""), WithClientSecret()).Errors(),
              "Error retrieving secret \"db-password\": The connection closed after 8 of 1000 bytes of the answer's "
              "body");
}

TEST(AzureKeyVault, AsksTheMetadataServiceAgainWhileItIsBusy)
{
    const TVaultPeer metadata(
        {{"GET /metadata/identity/oauth2/token", 503, "busy", 2},
         {"GET /metadata/identity/oauth2/token", 200, R"({"access_token":"mi","expires_on":"0"})"}},
        false);
    const TAzurePeer azure({{SecretPath, 200, SecretAnswer}});
    const TMachineSettings settings(
        "Azure", {{"KeyVaultDnsSuffix", azure.Peer.Host()}, {"MetadataAddress", "127.0.0.1:" + metadata.Port()}});
    const TEnvironmentValues proxy({{u"http_proxy"_s, u"http://127.0.0.1:9"_s}}); // Never asked.
    const auto run = RunActions(Password("Out", ""), GetSecret("atUserManaged", {{"ClientId", "id/1"}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run["Out"], Secret);
    const auto received = metadata.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].Target(), "/metadata/identity/oauth2/token?api-version=2018-02-01&resource=https%3A%2F%2F" +
                                        azure.Peer.Host().replace(":", "%3A") + "&client_id=id%2F1");
    EXPECT_EQ(received[2].Header("Metadata"), "true");
    EXPECT_EQ(azure.Peer.Received().at(0).Header("Authorization"), "Bearer mi");
}

TEST(AzureKeyVault, AsksTheAppServiceEndpointWhenItIsSet)
{
    const TAzurePeer azure(
        {{"GET /msi/token?api-version=2019-08-01", 200, R"({"access_token":"app","expires_on":"x"})"},
         {SecretPath, 200, SecretAnswer}});
    const TEnvironmentValues environment(
        {{u"IDENTITY_ENDPOINT"_s, "https://" + azure.Peer.Host() + "/msi/token"}, {u"IDENTITY_HEADER"_s, u"h-1"_s}});
    const auto run = RunActions(Password("Out", ""), GetSecret("atSystemManaged", {{"ClientId", "ignored"}}));
    ASSERT_THAT(run, Succeeds());
    const auto received = azure.Peer.Received();
    EXPECT_EQ(received.at(0).Target(),
              "/msi/token?api-version=2019-08-01&resource=https%3A%2F%2F" + azure.Peer.Host().replace(":", "%3A"));
    EXPECT_EQ(received.at(0).Header("X-IDENTITY-HEADER"), "h-1");
    EXPECT_EQ(received.at(1).Header("Authorization"), "Bearer app");
}

TEST(AzureKeyVault, AStopEndsTheWaitForTheMetadataService)
{
    const TVaultPeer metadata({{"GET /metadata/identity/oauth2/token", 503, "busy"}}, false);
    const TMachineSettings settings("Azure", {{"MetadataAddress", "127.0.0.1:" + metadata.Port()}});
    auto run = Prepare(Password("Out", ""), GetSecret("atSystemManaged", {}));
    run.Start().AwaitLine("Getting secret from keyvault").Stop();
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(run.Errors(), Not(HasText("HTTP 503")));
    EXPECT_LE(metadata.Received().size(), 1u);
}

TEST(AzureKeyVault, ValidatesWhatEachWayOfLoggingInNeeds)
{
    EXPECT_THAT(Prepare(Action("action.azure.kv.getsecret", {})).Validate(),
                ElementsAre("VaultName=Vault Name is required", "SecretName=Secret Name is required",
                            "VariableName=Variable is required", "TenentId=TenentId is required",
                            "ClientId=ClientId is required", "ClientSecret=ClientSecret is required"));
    EXPECT_THAT(Prepare(GetSecret("atSystemManaged", {})).Validate(), ElementsAre());
    EXPECT_THAT(Prepare(GetSecret("atUserManaged", {})).Validate(), ElementsAre("ClientId=ClientId is required"));
}

} // namespace
} // namespace Quillax::Test
