#include "Core/Interfaces/Project.h"
#include "Core/Utils/Crypto.h"
#include "PlugIns/Internet/Vaults/HashiCorpVaultClient.h"
#include "PlugIns/Internet/Vaults/VaultPeers.h"

namespace Quillax::Test {
namespace {

const QString Secret = "vault \"secret\" value";
const QString SecretAnswer = R"({"data":{"data":{"password":"vault \"secret\" value","port":5432},"metadata":{}}})";
const QString LoginAnswer = R"({"auth":{"client_token":"login-token","lease_duration":3600}})";

/// A server whose address has a path of its own.
struct TVaultServer {
    explicit TVaultServer(const std::vector<TRule>& rules) : Peer(rules) {}
    QString Address() const { return "https://" + Peer.Host() + "/base/"; }
    TVaultPeer Peer;
};

TNode GetSecret(const TVaultServer& vault, const QString& authType, TProperties properties)
{
    properties.insert(properties.begin(), {{"AuthType", authType},
                                           {"VaultAddress", vault.Address()},
                                           {"SecretPath", "team/app"},
                                           {"SecretKey", "password"},
                                           {"VariableName", "Out"}});
    return Action("action.hashicorp.vault.getsecret", properties);
}

TEST(HashiCorpVault, ReadsAKeyWithATokenFromExactlyThePathGiven)
{
    const TVaultServer vault({{"GET /base/v1/secret/data/", 200, SecretAnswer}});
    const TNode action = GetSecret(vault, "Token", {{"VaultToken", "hvs.token-1"}, {"SecretPath", "team/app db?x#y"}});
    const TScratchFolder exports;
    const auto run = RunSaved(exports, Password("Out", ""), action);
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run["Out"], Secret);
    EXPECT_THAT(run.Log(), HasText("Getting secret from Vault : \nSecret stored in variable : Out"));
    const TReceived request = vault.Peer.Received().at(0);
    EXPECT_EQ(request.Target(), "/base/v1/secret/data/team/app%20db%3Fx%23y");
    EXPECT_EQ(request.Header("X-Vault-Token"), "hvs.token-1");
    EXPECT_EQ(request.Header("X-Vault-Namespace"), std::nullopt);
    ExpectNowhere(run, exports, Secret);
    ExpectNowhere(run, exports, "hvs.token-1");

    EXPECT_EQ(RunActions(Password("Out", ""), action.Set("SecretKey", "port"))["Out"], "5432");
    EXPECT_EQ(RunActions(Password("Out", ""), action.Set("SecretVersion", 3)).Errors(), "");
    EXPECT_EQ(vault.Peer.Received().at(2).Target(), "/base/v1/secret/data/team/app%20db%3Fx%23y?version=3");
}

TEST(HashiCorpVault, LogsInWithAppRoleOrAUserName)
{
    const TVaultServer vault({{"POST /base/v1/auth/approle/login", 200, LoginAnswer},
                              {"POST /base/v1/auth/userpass/login/ann%2Fx", 200, LoginAnswer},
                              {"GET /base/v1/kv/data/team/app", 200, SecretAnswer}});
    const TScratchFolder roleExports, userExports;
    const auto byRole = RunSaved(
        roleExports, Password("Out", ""),
        GetSecret(vault, "AppRole", {{"RoleId", "role\"1"}, {"SecretdId", "secret-id-1"}, {"MountPath", "kv"}}));
    ASSERT_THAT(byRole, Succeeds());
    EXPECT_EQ(byRole["Out"], Secret);
    const auto byUser =
        RunSaved(userExports, Password("Out", ""),
                 GetSecret(vault, "UserPass", {{"UserName", "ann/x"}, {"Password", "pw\\1"}, {"MountPath", "kv"}}));
    ASSERT_THAT(byUser, Succeeds());

    const auto received = vault.Peer.Received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].Body(), R"({"role_id":"role\"1","secret_id":"secret-id-1"})");
    EXPECT_EQ(received[0].Header("X-Vault-Token"), std::nullopt);
    EXPECT_EQ(received[1].Header("X-Vault-Token"), "login-token");
    EXPECT_EQ(received[2].Body(), R"({"password":"pw\\1"})");
    ExpectNowhere(byRole, roleExports, "secret-id-1");
    ExpectNowhere(byUser, userExports, "pw\\1");
    ExpectNowhere(byUser, userExports, "login-token");
}

TEST(HashiCorpVault, CarriesTheNamespaceAndLogsInAgainAfterA403)
{
    const TVaultServer vault({{"POST /base/v1/auth/approle/login", 200, LoginAnswer},
                              {"GET /base/v1/secret/data/team/app", 403, R"({"errors":["permission denied"]})", 1},
                              {"GET /base/v1/secret/data/team/app", 200, SecretAnswer}});
    const auto client = THashiCorpVaultClient::CreateWithAppRole(vault.Address(), "r", "s", "secret", "approle");
    client->SetNamespace("team-a/");
    EXPECT_EQ(client->GetSecret("team/app", "password"), Secret);
    const auto received = vault.Peer.Received();
    ASSERT_EQ(received.size(), 4u);
    for (const TReceived& request : received)
        EXPECT_EQ(request.Header("X-Vault-Namespace"), "team-a/");
    EXPECT_EQ(received[2].Method(), "POST");
    EXPECT_EQ(client->GetSecretData("team/app").Text(), "password=" + Secret + "\r\nport=5432\r\n");
}

TEST(HashiCorpVault, LogsInAgainOnlyWhenTheLeaseEndsWithinFiveMinutes)
{
    const auto logins = [](const QString& lease) {
        const TVaultServer vault({{"POST /base/v1/auth/userpass/login/ann", 200,
                                   R"({"auth":{"client_token":"t","lease_duration":)" + lease + "}}"},
                                  {"GET /base/v1/secret/data/team/app", 200, SecretAnswer}});
        const auto client =
            THashiCorpVaultClient::CreateWithUserPass(vault.Address(), "ann", "pw", "secret", "userpass");
        for (int i = 0; i < 2; ++i)
            client->GetSecret("team/app", "password");
        return std::ranges::count_if(vault.Peer.Received(), [](const TReceived& r) { return r.Method() == "POST"; });
    };
    EXPECT_EQ(logins("0"), 1);
    EXPECT_EQ(logins("3600"), 1);
    EXPECT_EQ(logins("299"), 2);
}

TEST(HashiCorpVault, SendsAStaticTokenOnceAndReportsItsRefusal)
{
    const TVaultServer vault({{"GET /base/v1/secret/data/team/app", 403, R"({"errors":["a","b"]})"}});
    const auto run = RunActions(Password("Out", ""), GetSecret(vault, "Token", {{"VaultToken", "t-1"}}));
    EXPECT_EQ(run.Errors(), "Access denied to secret at path \"team/app\". HTTP 403: a; b");
    const auto received = vault.Peer.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Header("X-Vault-Token"), "t-1");
}

TEST(HashiCorpVault, StoresAValueThatIsAnObjectOrArrayAsItsCompactJsonAndNullAsTheEmptyText)
{
    const TVaultServer vault(
        {{"GET /", 200,
          R"({"data":{"data":{"password":{"user": "ann", "ids": [1, 2]},"list":[ "x" ],"gone":null}}})"}});
    const TNode action = GetSecret(vault, "Token", {{"VaultToken", "hvs.t"}});
    const auto object = RunActions(Password("Out", ""), action);
    EXPECT_THAT(object, Succeeds());
    EXPECT_EQ(object["Out"], R"({"user":"ann","ids":[1,2]})");
    EXPECT_EQ(RunActions(Password("Out", ""), action.Set("SecretKey", "list"))["Out"], R"(["x"])");
    const auto null = RunActions(Password("Out", "before"), action.Set("SecretKey", "gone"));
    EXPECT_THAT(null, Succeeds());
    EXPECT_EQ(null["Out"], "");
}

TEST(HashiCorpVault, SaysWhereAnAnswerWasCutAndRefusesOneLargerThan16MiB)
{
    const QString prefix = "Error retrieving secret at path \"team/app\": ";
    const struct {
        TRule Rule;
        QString Error;
    } cases[] = {
        {{"GET /", 200, SecretAnswer, -1, 1000},
         prefix + "The connection closed after " + QString::number(SecretAnswer.size()) +
             " of 1000 bytes of the answer's body"},
        // 2 GiB, of which no more than the bound is ever held.
        {{"GET /", 200, QString(1 << 20, u' '), -1, std::nullopt, 2048},
         prefix + "The vault's answer is larger than 16 MiB"},
    };
    for (const auto& [rule, error] : cases) {
        const TVaultServer vault({rule});
        EXPECT_EQ(RunActions(Password("Out", ""), GetSecret(vault, "Token", {{"VaultToken", "hvs.t"}})).Errors(),
                  error);
    }
}

TEST(HashiCorpVault, SendsNothingForAPathOrVersionThatWouldReadAnotherSecret)
{
    const TVaultServer vault({{"GET /", 200, SecretAnswer}});
    for (const QString path : {"team/../admin", "./x", "a/."})
        EXPECT_THAT(
            RunActions(Password("Out", ""), GetSecret(vault, "Token", {{"VaultToken", "hvs.t"}, {"SecretPath", path}})),
            FailsWith("must not hold \".\" or \"..\" as a segment"));
    EXPECT_THAT(RunActions(Password("Out", ""),
                           GetSecret(vault, "Token", {{"VaultToken", "hvs.t"}, {"SecretVersion", 4294967299LL}})),
                FailsWith("Secret Version 4294967299 is too large: the largest version is 2147483647"));
    EXPECT_TRUE(vault.Peer.Received().empty());
}

TEST(HashiCorpVault, ReportsTheServersRefusals)
{
    const struct {
        int Status;
        QString Body, Error;
    } cases[] = {
        {404, R"({"errors":[]})", "Secret not found at path \"team/app\" in mount \"secret\". HTTP 404: "},
        {500, "plain text", "Failed to retrieve secret at path \"team/app\". HTTP 500: plain text"},
        {200, R"({"data":{"data":{"other":1}}})", "Key \"password\" not found in secret at path \"team/app\""},
        {200, R"({"data":null})", "Field \"data\" not found in response for path \"team/app\""},
    };
    for (const auto& [status, body, error] : cases) {
        const TVaultServer vault({{"GET /", status, body}});
        EXPECT_EQ(RunActions(Password("Out", ""), GetSecret(vault, "Token", {{"VaultToken", "hvs.t"}})).Errors(),
                  error);
    }
    const TVaultServer refused({{"POST /base/v1/auth/userpass/login/ann", 400, R"({"errors":["invalid password"]})"}});
    EXPECT_EQ(RunActions(Password("Out", ""), GetSecret(refused, "UserPass", {{"UserName", "ann"}, {"Password", "x"}}))
                  .Errors(),
              "Failed to authenticate with userpass. HTTP 400: invalid password");
}

TEST(HashiCorpVault, LoadsAKeyNameStoredPlainOrEncryptedAndWritesItPlain)
{
    const TVaultServer vault({{"GET /", 200, SecretAnswer}});
    TTestRun prepared = Prepare(Password("Out", ""), GetSecret(vault, "Token", {{"VaultToken", "hvs.t"}}));
    const QString file = prepared.Folder() / "Vault.ovp5";
    prepared.SaveAs(file);
    const QString plain = ShellOutput("iconv -f UTF-16 -t UTF-8 " + ShellWord(file));
    ASSERT_THAT(plain, HasText("secretkey = password\r\n"));
    const TCryptoAlgorithm algorithm = prepared.Project().GetCryptoAlgorithm();
    const auto loaded = [&](const QString& stored) {
        prepared.Folder().Write("Old.ovp5",
                                QString(plain).replace("secretkey = password", "secretkey = " + stored).toStdString());
        return TTestRun::FromFile(prepared.Folder() / "Old.ovp5").Property("SecretKey");
    };
    for (const QString name : {"password", "username", "apikey12", "token", "secret", "db-pass", "pass", "keys"})
        EXPECT_EQ(loaded(name), name);
    const QString encrypted = TCryptoUtils::EncryptString(algorithm, "password");
    EXPECT_EQ(loaded(QString(encrypted).replace("=", "\\=")), "password");
    const auto run = TTestRun::FromFile(prepared.Folder() / "Old.ovp5").Run();
    EXPECT_EQ(run["Out"], Secret);
}

TEST(HashiCorpVault, ValidatesWhatEachWayOfLoggingInNeeds)
{
    EXPECT_THAT(Prepare(Action("action.hashicorp.vault.getsecret", {{"MountPath", ""}})).Validate(),
                ElementsAre("VaultAddress=VaultAddress is required", "MountPath=MountPath is required",
                            "SecretPath=SecretPath is required", "VariableName=VariableName is required",
                            "VaultToken=VaultToken is required"));
    EXPECT_THAT(
        Prepare(Action("action.hashicorp.vault.getsecret", {{"AuthType", "AppRole"}, {"RoleId", "r"}})).Validate(),
        testing::Contains("SecretId=SecretId is required"));
    const TVaultServer vault({{"GET /", 200, SecretAnswer}});
    EXPECT_EQ(RunActions(Password("Out", ""), GetSecret(vault, "Token", {{"VaultToken", "hvs.t"}, {"SecretKey", ""}}))
                  .Errors(),
              "SecretKey is empty");
}

} // namespace
} // namespace Quillax::Test
