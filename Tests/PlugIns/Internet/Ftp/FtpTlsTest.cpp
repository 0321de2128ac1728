/*
 * Runs the FTP actions over TLS against real vsftpd and ProFTPD servers, and against plain ones to
 * see what each mode does without TLS. A test turns a basic connect action into a secure one, runs
 * it with some transfers, and then compares the files, the run's own log and the server's log. The
 * server's log is what proves how the session went on the wire: which protection was asked for,
 * and whether a login was ever sent.
 */
#include "FtpPeers.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/CpuTime.h"
#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

// `protect` covers the data connections alone; the login and the commands go by `mode`. `connect`
// itself stays unchanged, so a test can derive several variants from one.
TNode Secure(const TNode& connect, const QString& mode, bool protect = true)
{
    return connect.Set("UseSSL", true).Set("TLSMode", mode).Set("EncryptDataChannel", protect);
}

/// Uploads a file, lists it and fetches it back.
TTestRun RoundTrip(const TNode& connect, const TScratchFolder& local)
{
    // The order matters: the variable has to exist before the listing fills it, and the folder
    // change comes before the transfers, which name no remote folder. The download is saved as
    // "back" so that the original "data" stays there to compare with.
    return RunActions(Variable("Listing"), connect, FtpAction("action.ftp.changedir", {{"RemoteDir", "pub"}}),
                      FtpAction("action.ftp.upload.file", {{"LocalDir", local.Path()}, {"FileSpec", "data"}}),
                      FtpAction("action.ftp.dir.list", {{"JQVariable", "Listing"}}),
                      FtpAction("action.ftp.file.download",
                                {{"FileName", "data"}, {"DownloadDir", local.Path()}, {"DownloadFileName", "back"}}));
}

TEST(FtpTls, TransfersUnderExplicitAndImplicitTlsPassiveAndActiveWithSessionReuse)
{
    const TScratchFolder local;
    In(local, "head -c 300000 /dev/urandom > data");
    // Both kinds of server are run with passive and with active data connections; `Implicit` sets
    // up the server and has to agree with `Mode`, which sets up the client.
    const struct {
        bool Implicit;
        const char* Mode;
        bool Passive;
    } cases[] = {{false, "RequireTLS", false},
                 {false, "ExplicitTLS", true},
                 {true, "ImplicitTLS", true},
                 {true, "ImplicitTLS", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Mode + QString(each.Passive ? " passive" : " active"));
        const TVsftpd server({.Tls = true, .ImplicitTls = each.Implicit});
        const auto run = RoundTrip(Secure(FtpConnect(server.Port()), each.Mode).Set("Passive", each.Passive), local);
        EXPECT_THAT(run, Succeeds());
        // The word "same" appears only if the comparison and the removal both succeed. Removing
        // "back" clears the folder for the next case.
        EXPECT_EQ(In(local, "cmp data back && rm back && echo same"), "same");
        EXPECT_EQ(run["Listing"], "data");
        EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr("PROT P"));
    }
}

TEST(FtpTls, SendsClearDataWithProtCWhereTheServerAllowsIt)
{
    const TScratchFolder local{{"data", "plain"}};
    // This lets anonymous sessions move data outside TLS, which vsftpd refuses by default once TLS
    // is on for them.
    const TVsftpd server({.Tls = true, .Extra = {"force_anon_data_ssl=NO"}});
    const auto run = RoundTrip(Secure(FtpConnect(server.Port()), "ExplicitTLS", false)
                                   .Set("DetailedLogging", true)
                                   .Set("LogSSLNegotiation", true),
                               local);
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Status: TLS server certificate: "));
    EXPECT_EQ(local.Read("back"), "plain");
    EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr("PROT C"));
}

TEST(FtpTls, ChecksTheHostNameUnlessSelfSignedCertificatesAreAccepted)
{
    const TVsftpd server({.Tls = true});
    const TNode connect = Secure(FtpConnect(server.Port()), "ExplicitTLS").Set("FTPHost", "localhost");
    EXPECT_THAT(RunActions(connect), FailsWith("Error Connecting to : localhost"));
    EXPECT_THAT(RunActions(connect.Set("FTPHost", "127.0.0.1")), Succeeds());
    EXPECT_THAT(RunActions(connect.Set("AllowSelfSignedCertificate", true)), Succeeds());
    // Two of the three runs above logged in: the one refused for its host name ended before the
    // login.
    EXPECT_EQ(server.Logins(), 2);
    // A chain that nobody trusts.
    const TCertificate stranger;
    // Here the host is the address that passed above, so the failure comes from the chain and not
    // from the name.
    const TVsftpd other({.Tls = true, .Certificate = &stranger});
    const TNode strange = Secure(FtpConnect(other.Port()), "ExplicitTLS");
    EXPECT_THAT(RunActions(strange), FailsWith("self-signed certificate"));
    EXPECT_THAT(RunActions(strange.Set("AllowSelfSignedCertificate", true)), Succeeds());
}

TEST(FtpTls, ManySmallFilesCostLittleCpuThoughEachDataChannelHasItsOwnHandshake)
{
    const TScratchFolder local;
    In(local, "mkdir many && for i in $(seq 100); do echo $i > many/f$i; done");
    const TVsftpd server({.Tls = true});
    const TNode connect = Secure(FtpConnect(server.Port()), "ExplicitTLS");
    const TNode upload = FtpAction("action.ftp.upload.file", {{"LocalDir", local / "many"}, {"FileSpec", "*"}});
    // The first run loads the libraries; a check of the server's chain is cheap, reading every root for it is not.
    ASSERT_THAT(RunActions(connect, FtpAction("action.ftp.changedir", {{"RemoteDir", "pub"}})), Succeeds());
    for (const bool selfSigned : {false, true}) {
        SCOPED_TRACE(selfSigned ? "self-signed allowed" : "checked");
        // Emptying the folder makes the count of 100 below speak for this round alone.
        ShellOutput("rm -f " + ShellWord(server.Files()) + "/*");
        const TNode changeDir = FtpAction("action.ftp.changedir", {{"RemoteDir", "pub"}});
        // The run is built here, outside the measured call, so that only its execution counts
        // towards the CPU time.
        TTestRun run = Prepare(connect.Set("AllowSelfSignedCertificate", selfSigned), changeDir, upload);
        const double seconds = CpuSecondsOf([&] { run.Run(); });
        ASSERT_THAT(run, Succeeds());
        EXPECT_EQ(ShellOutput("ls " + ShellWord(server.Files()) + " | wc -l").trimmed(), "100");
        EXPECT_LT(seconds, CpuBound(1.5)) << "seconds of CPU for 100 files, each over a data channel of its own";
    }
}

TEST(FtpTls, PresentsAClientCertificateWhereTheServerRequiresOne)
{
    const TCertificate client;
    const TScratchFolder pem;
    // The action takes a single file, so the certificate and its private key are joined in one
    // PEM. The server gets the same certificate as its only authority and therefore accepts it.
    In(pem, "cat " + ShellWord(client.File()) + " " + ShellWord(client.KeyFile()) + " > both.pem");
    const TVsftpd server(
        {.Tls = true, .Extra = {"require_cert=YES", "validate_cert=YES", "ca_certs_file=" + client.File()}});
    const TNode connect = Secure(FtpConnect(server.Port()), "ExplicitTLS");
    EXPECT_THAT(RunActions(connect), Not(Succeeds()));
    EXPECT_THAT(RunActions(connect.Set("ClientCertificateFile", pem / "both.pem")), Succeeds());
}

TEST(FtpTls, RequireTlsFailsAgainstAPlainServerBeforeAnyLogin)
{
    const TVsftpd server;
    const auto required = RunActions(Secure(FtpConnect(server.Port()), "RequireTLS"));
    EXPECT_THAT(required, FailsWith("Error Connecting to : 127.0.0.1\nThe server refused TLS"));
    EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr("AUTH TLS"));
    // The client asked for TLS and stopped at the refusal, so not even the user name went out in
    // plain text.
    EXPECT_FALSE(server.Log().contains("\"USER "));
    // Explicit TLS goes on in plain text.
    EXPECT_THAT(RunActions(Secure(FtpConnect(server.Port()), "ExplicitTLS"), FtpAction("action.ftp.noop")), Succeeds());
    EXPECT_EQ(server.Logins(), 1);
}

TEST(FtpTls, ExplicitTlsWarnsOfAPlainServerBeforeTheLoginGoesOut)
{
    const QString warning = "The server does not offer TLS: the login and the data go unencrypted";
    const TVsftpd plain;
    const auto run = RunActions(Secure(FtpConnect(plain.Port()), "ExplicitTLS").Set("DetailedLogging", true));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run.Warnings(), warning);
    // A text that is not found gives -1, which would pass as the smaller index, so this comparison
    // counts only together with the check of the warning above.
    EXPECT_LT(run.Log().indexOf(warning), run.Log().indexOf("USER anonymous"));

    const TVsftpd secure({.Tls = true});
    const auto upgraded = RunActions(Secure(FtpConnect(secure.Port()), "ExplicitTLS"));
    ASSERT_THAT(upgraded, Succeeds());
    EXPECT_EQ(upgraded.Warnings(), "");
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST(FtpTlsProFtpd, TransfersListsAndDeletesOverMlsdUnderRequiredTls)
{
    const TScratchFolder local;
    // The tree has a hidden folder with a file deep inside: the recursive delete can remove "tree"
    // only if the listings it works from show names that begin with a dot.
    In(local, "head -c 200000 /dev/urandom > data && mkdir -p tree/.dot/in && touch tree/.dot/in/x tree/y");
    for (const bool implicit : {false, true}) {
        SCOPED_TRACE(implicit ? "implicit" : "explicit");
        const TProFtpd server(implicit);
        const TNode connect = Secure(FtpConnect(server.Port(), "user"), implicit ? "ImplicitTLS" : "RequireTLS");
        const auto run = RunActions(
            Variable("Listing"), connect,
            FtpAction("action.ftp.upload.file", {{"LocalDir", local.Path()}, {"FileSpec", "*"}, {"Recursive", true}}),
            FtpAction("action.ftp.dir.list", {{"JQVariable", "Listing"}}),
            FtpAction("action.ftp.file.download",
                      {{"FileName", "data"}, {"DownloadDir", local.Path()}, {"DownloadFileName", "back"}}),
            FtpAction("action.ftp.dir.delete", {{"Directory", "tree"}, {"Recursive", true}}));
        EXPECT_THAT(run, Succeeds());
        // Removing "back" also matters for the second round, whose upload of "*" would otherwise
        // store it and leave more than "data" on the server.
        EXPECT_EQ(In(local, "cmp data back && rm back && echo same"), "same");
        EXPECT_EQ(ShellOutput("ls -A " + ShellWord(server.Files())).trimmed(), "data");
        EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr("MLSD"));
    }
}

} // namespace
} // namespace Quillax::Test
