#include "PlugIns/Internet/Vaults/VaultPeers.h"

namespace Quillax::Test {
namespace {

const QString Secret = "aws \"secret\" value";
const QString SecretAnswer = R"({"Name":"n","SecretString":"aws \"secret\" value","VersionId":"v1"})";

/// The service host "secretsmanager.<region>.localhost" is this peer.
struct TAwsPeer {
    explicit TAwsPeer(const std::vector<TRule>& rules = {{"POST /", 200, SecretAnswer}}) : Peer(rules) {}

    TVaultPeer Peer;
    TMachineSettings Settings{"AWS", {{"ServiceDomain", Peer.Host()}}};

    QString SignatureCheck(const QString& keys, std::size_t request = 0) const
    {
        return Check("sigv4 " + ShellWord(Peer.SaveRequest(request)) + ' ' + keys);
    }
};

TNode GetSecret(const QString& authType, TProperties properties)
{
    properties.insert(properties.begin(), {{"AuthType", authType}, {"SecretName", "app/db"}, {"VariableName", "Out"}});
    return Action("action.aws.secretsmanager.getsecret", properties);
}

TNode WithKeys()
{
    return GetSecret("StaticCredentials", {{"AccessKey", "AKIDEXAMPLE"}, {"SecretKey", "wJalr/K7MDENG+bPxRfiCY"}});
}

TEST(AwsSecretsManager, SignsTheRequestAsTheServiceChecksIt)
{
    const TAwsPeer aws;
    const TScratchFolder exports;
    const auto run = RunSaved(exports, Password("Out", ""), WithKeys().Set("SecretVersionStage", "AWSCURRENT"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run["Out"], Secret);
    EXPECT_THAT(run.Log(), HasText("Getting secret from AWS...\nSecret stored in variable : Out"));

    const TReceived request = aws.Peer.Received().at(0);
    EXPECT_EQ(request.Header("Host"), "secretsmanager.us-east-1." + aws.Peer.Host());
    EXPECT_EQ(request.Header("X-Amz-Target"), "secretsmanager.GetSecretValue");
    EXPECT_EQ(request.Body(), R"({"SecretId":"app/db","VersionStage":"AWSCURRENT"})");
    EXPECT_THAT(request.Header("Authorization").value_or(""),
                HasText("Credential=AKIDEXAMPLE/" + request.Header("X-Amz-Date")->left(8) +
                        "/us-east-1/secretsmanager/aws4_request, SignedHeaders=host;x-amz-date;x-amz-target, "));
    EXPECT_EQ(aws.SignatureCheck("AKIDEXAMPLE wJalr/K7MDENG+bPxRfiCY"), "ok");
    EXPECT_THAT(aws.SignatureCheck("AKIDEXAMPLE another-key"), HasText("signature differs"));
    ExpectNowhere(run, exports, Secret);
    ExpectNowhere(run, exports, "wJalr/K7MDENG+bPxRfiCY");
}

TEST(AwsSecretsManager, EscapesTheSecretIdInTheBody)
{
    const TAwsPeer aws;
    const auto run =
        RunActions(Password("Out", ""), WithKeys().Set("SecretName", "a\"b\\c\td").Set("SecretVersion", "v\u0001"));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(aws.Peer.Received().at(0).Body(), R"({"SecretId":"a\"b\\c\td","VersionId":"v\u0001"})");
    EXPECT_EQ(aws.SignatureCheck("AKIDEXAMPLE wJalr/K7MDENG+bPxRfiCY"), "ok");
}

TEST(AwsSecretsManager, TakesKeysTokenAndRegionFromTheEnvironment)
{
    const TAwsPeer aws;
    const TEnvironmentValues environment({{"AWS_ACCESS_KEY_ID", "AKENV"},
                                          {"AWS_SECRET_ACCESS_KEY", "env-secret"},
                                          {"AWS_SESSION_TOKEN", "env-session-token"},
                                          {"AWS_REGION", "eu-west-1"}});
    const TScratchFolder exports;
    const auto run = RunSaved(exports, Password("Out", ""), GetSecret("DefaultCredentials", {{"Region", ""}}));
    ASSERT_THAT(run, Succeeds());
    const TReceived request = aws.Peer.Received().at(0);
    EXPECT_EQ(request.Header("Host"), "secretsmanager.eu-west-1." + aws.Peer.Host());
    EXPECT_EQ(request.Header("X-Amz-Security-Token"), "env-session-token");
    EXPECT_THAT(request.Header("Authorization").value_or(""),
                HasText("SignedHeaders=host;x-amz-date;x-amz-security-token;x-amz-target, "));
    EXPECT_EQ(aws.SignatureCheck("AKENV env-secret env-session-token"), "ok");
    ExpectNowhere(run, exports, "env-session-token");
    ExpectNowhere(run, exports, "env-secret");
}

TEST(AwsSecretsManager, ReadsTheProfileOfTheSharedFiles)
{
    const TAwsPeer aws;
    const QString home = TEnvironment::Value("HOME");
    ShellOutput("mkdir -p " + ShellWord(home + "/.aws") +
                " && printf '[default]\\naws_access_key_id = AKDEF\\n"
                "aws_secret_access_key = def-secret\\n[prod]\\n aws_access_key_id = AKPROD \\n"
                "aws_secret_access_key = prod-secret\\n' > " +
                ShellWord(home + "/.aws/credentials") +
                " && printf '[default]\\nregion = us-east-1\\n[profile prod]\\nregion = eu-west-1\\n' > " +
                ShellWord(home + "/.aws/config"));
    const TEnvironmentValues onlyKeyId({{u"AWS_ACCESS_KEY_ID"_s, u"AKHALF"_s}});
    ASSERT_THAT(RunActions(Password("Out", ""), GetSecret("DefaultCredentials", {{"Region", ""}, {"Profile", "prod"}})),
                Succeeds());
    EXPECT_EQ(aws.Peer.Received().at(0).Header("Host"), "secretsmanager.eu-west-1." + aws.Peer.Host());
    EXPECT_EQ(aws.SignatureCheck("AKPROD prod-secret"), "ok");

    ASSERT_THAT(RunActions(Password("Out", ""), GetSecret("DefaultCredentials", {{"Region", ""}})), Succeeds());
    EXPECT_EQ(aws.Peer.Received().at(1).Header("Host"), "secretsmanager.us-east-1." + aws.Peer.Host());
    EXPECT_EQ(aws.SignatureCheck("AKDEF def-secret", 1), "ok");
    ShellOutput("rm -r " + ShellWord(home + "/.aws"));
}

TEST(AwsSecretsManager, FetchesTheInstanceRoleWithoutAMetadataTokenWhenRefusedOne)
{
    const TAwsPeer aws;
    const TVaultPeer metadata({{"PUT /latest/api/token", 403, "no"},
                               {"GET /latest/meta-data/iam/security-credentials/role-1", 200,
                                R"({"AccessKeyId":"AKROLE","SecretAccessKey":"role-secret","Token":"role-token",)"
                                R"("Expiration":"2099-01-01T00:00:00Z"})"},
                               {"GET /latest/meta-data/iam/security-credentials/", 200, "role-1\n"}},
                              false);
    const TMachineSettings settings(
        "AWS", {{"ServiceDomain", aws.Peer.Host()}, {"MetadataAddress", "127.0.0.1:" + metadata.Port()}});
    const TScratchFolder exports;
    const auto run = RunSaved(exports, Password("Out", ""), GetSecret("EC2InstanceRole", {{"Region", "us-east-1"}}));
    ASSERT_THAT(run, Succeeds());
    const auto received = metadata.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].Header("X-aws-ec2-metadata-token-ttl-seconds"), "21600");
    EXPECT_EQ(received[1].Header("X-aws-ec2-metadata-token"), std::nullopt);
    EXPECT_EQ(received[2].Target(), "/latest/meta-data/iam/security-credentials/role-1");
    EXPECT_EQ(aws.SignatureCheck("AKROLE role-secret role-token"), "ok");
    ExpectNowhere(run, exports, "role-secret");
    ExpectNowhere(run, exports, "role-token");
}

TEST(AwsSecretsManager, SendsNothingForARegionThatIsNoHostLabel)
{
    const TAwsPeer aws;
    for (const QString region : {"us-east-1/", "evil.example", "a?b"})
        EXPECT_THAT(RunActions(Password("Out", ""), WithKeys().Set("Region", region)),
                    FailsWith("Invalid AWS region \"" + region + "\": only letters, digits and hyphens"));
    const TEnvironmentValues environment({{u"AWS_REGION"_s, u"x.evil.example/"_s}});
    EXPECT_THAT(RunActions(Password("Out", ""), GetSecret("DefaultCredentials", {{"Region", ""}})),
                FailsWith("Invalid AWS region"));
    EXPECT_TRUE(aws.Peer.Received().empty());
}

TEST(AwsSecretsManager, ReportsTheServicesErrors)
{
    const struct {
        int Status;
        QString Body, Error;
    } cases[] = {
        {400, R"({"__type":"ResourceNotFoundException","Message":"no such secret"})",
         "AWS error [ResourceNotFoundException]: no such secret (HTTP 400)"},
        {403, R"({"__type":"AccessDenied","message":"lower case"})", "AWS error [AccessDenied]: lower case (HTTP 403)"},
        {500, "<html>down</html>", "Failed to retrieve secret \"app/db\". HTTP 500: <html>down</html>"},
        {200, R"({"SecretBinary":"c2VjcmV0"})", "Field \"SecretString\" not found in the response"},
    };
    for (const auto& [status, body, error] : cases) {
        const TAwsPeer aws({{"POST /", status, body}});
        const auto run = RunActions(Password("Out", ""), WithKeys());
        EXPECT_EQ(run.Errors(), "Error retrieving secret : " + error);
        EXPECT_THAT(run.Transcript(), Not(HasText("c2VjcmV0")));
    }
    // What the client already says of the secret is not said again in front of it.
    const TAwsPeer cut({{"POST /", 200, "{\"SecretString\"", -1, 1000}});
    EXPECT_EQ(RunActions(Password("Out", ""), WithKeys()).Errors(),
              "Error retrieving secret \"app/db\": The connection closed after 15 of 1000 bytes of the answer's body");
}

TEST(AwsSecretsManager, ValidatesWhatEachWayOfLoggingInNeeds)
{
    EXPECT_THAT(Prepare(Action("action.aws.secretsmanager.getsecret", {{"Region", ""}})).Validate(),
                ElementsAre("SecretName=Secret Name is required", "VariableName=Variable is required",
                            "Region=Region is required", "AccessKey=AccessKey is required",
                            "SecretKey=SecretKey is required"));
    EXPECT_THAT(Prepare(GetSecret("DefaultCredentials", {{"Region", ""}})).Validate(), ElementsAre());
}

} // namespace
} // namespace Quillax::Test
