/*
 * Runs FTP actions against local servers and judges them from both ends: by the run's result,
 * variables and log, and by the server's own log and files. A connect action opens the connection,
 * and the actions after it in the same run find it under the name "ftp", so the order within a run
 * matters. Files that a test puts into the server's folder appear under "pub/" on TVsftpd and at
 * the root on TPyFtpd. To get a dead connection, tests wait inside the run until the server has
 * dropped the idle session.
 */
#include "FtpPeers.h"

#include "PlugIns/Internet/EndlessReply.h"

#include "Core/ActionBase/Action.h"
#include "Support/Shell.h"

#include <QFileInfo>

namespace Quillax::Test {
namespace {

// The paths build on one another: the folder is created from the login directory, entered, and
// left again by one level, so that the listing and the deletion run in "/pub", where the plain
// name "new dir" is enough.
TEST(FtpCommands, WorkOneSessionWithOneLoginAndNoPasswordInTheLog)
{
    const TVsftpd server;
    const auto run = RunActions(
        Variable("Dir"), Variable("Size"), Variable("Listing"), FtpConnect(server.Port()).Set("DetailedLogging", true),
        FtpAction("action.ftp.dir.create", {{"NewDirectory", "pub/new dir"}}),
        FtpAction("action.ftp.changedir", {{"RemoteDir", "pub/new dir"}}),
        FtpAction("action.ftp.remotdir.get", {{"JQVariable", "Dir"}}), FtpAction("action.ftp.changeup"),
        FtpAction("action.ftp.sendcmd", {{"TheCMD", "NOOP"}, {"ResponseCode", "200"}}), FtpAction("action.ftp.noop"),
        FtpAction("action.ftp.dir.list", {{"JQVariable", "Listing"}, {"DetailedListing", true}}),
        FtpAction("action.ftp.dir.delete", {{"Directory", "new dir"}}),
        FtpAction("action.ftp.disconnect").Set("DetailedLogging", true));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Dir"], "/pub/new dir");
    EXPECT_THAT(run["Listing"].toStdString(), testing::HasSubstr("new dir"));
    EXPECT_THAT(run.Log(), HasText("Changed directory to pub/new dir"));
    EXPECT_THAT(run.Log(), HasText("Response: 200\r\n200 NOOP ok."));
    // The masked command has to be in the log: if PASS were not logged at all, the check for the
    // password below would prove nothing.
    EXPECT_THAT(run.Log(), HasText("PASS xxx"));
    EXPECT_FALSE(run.Transcript().contains(FtpPassword));
    // One login for the whole run shows that the actions shared a session instead of each opening
    // its own.
    EXPECT_EQ(server.Logins(), 1);
    // QUIT in the server's log shows that the disconnect action ended the session by command and
    // did not merely drop the socket.
    EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr("\"QUIT\""));
}

TEST(FtpCommands, ReportRefusalsWithTheServersCode)
{
    const TVsftpd server;
    // Each call connects afresh, so a refusal in one case cannot affect the next.
    const auto run = [&](const TNode& action) { return RunActions(FtpConnect(server.Port()), action); };
    EXPECT_THAT(run(FtpAction("action.ftp.changedir", {{"RemoteDir", "missing"}})),
                FailsWith("Change directory failed.\n550 Failed to change directory."));
    EXPECT_THAT(run(FtpAction("action.ftp.sendcmd", {{"TheCMD", "SITE NONSENSE"}})),
                FailsWith("Send command failed.\nError code: 550"));
    // The server accepts NOOP with 200, but the action asks for 250, so even a positive reply
    // fails when its code is not the expected one.
    EXPECT_THAT(run(FtpAction("action.ftp.sendcmd", {{"TheCMD", "NOOP"}, {"ResponseCode", "250"}})),
                FailsWith("Error code: 200"));
    EXPECT_THAT(run(FtpAction("action.ftp.file.delete", {{"FileName", "pub/none"}})),
                FailsWith("File deletion failed: pub/none\n550"));
    // A line break would start a second command on the server: nothing is sent.
    const auto injected = run(FtpAction("action.ftp.sendcmd", {{"TheCMD", "NOOP\r\nDELE pub/x"}}));
    EXPECT_THAT(injected, FailsWith("Send command failed: "));
    // The server's log is the proof here, since the client's log could not show what reached the
    // other end.
    EXPECT_FALSE(server.Log().contains("pub/x"));
}

TEST(FtpCommands, CreateDirTellsAnExistingFolderFromARefusal)
{
    const TVsftpd server;
    // The folder and the file exist before any run, so both meet a server that cannot create the
    // name, and the client has to find out which of them is in the way.
    ShellOutput("mkdir " + ShellWord(server.Files() + "/there") + " && touch " + ShellWord(server.Files() + "/file"));
    const auto create = [&](const QString& name, bool noFail) {
        return RunActions(FtpConnect(server.Port()),
                          FtpAction("action.ftp.dir.create", {{"NewDirectory", name}, {"NoFailIfDirExists", noFail}}));
    };
    EXPECT_THAT(create("pub/there", true).Log(), HasText("Directory already exists"));
    EXPECT_THAT(create("pub/there", true), Succeeds());
    EXPECT_THAT(create("pub/there", false), Not(Succeeds()));
    // A file of that name makes the 550 a refusal, not an existing folder.
    EXPECT_THAT(create("pub/file", true), FailsWith("Directory creation failed: pub/file"));
}

TEST(FtpCommands, FailNotConnectedAfterTheServerDroppedTheSessionAndRecoverWithAutoReconnect)
{
    // The server ends a session after one idle second, and the 2.5 seconds of the wait step
    // outlast that, so the next action meets a connection that was open when the run began.
    const TVsftpd server({.Extra = {"idle_session_timeout=1"}});
    const TNode noop = FtpAction("action.ftp.noop");
    const TNode wait = Do("Wait", [](TJQAction& action) { return action.Wait(std::chrono::milliseconds(2500)); });
    const auto dropped = RunActions(FtpConnect(server.Port()), wait, noop);
    EXPECT_THAT(dropped, Not(Succeeds()));
    EXPECT_THAT(dropped.Log(), HasText("Not connected"));
    // The same sequence as above, with only AutoReConnect added, so the different outcome comes
    // from that property alone.
    const auto recovered = RunActions(FtpConnect(server.Port()), wait, noop.Set("AutoReConnect", true));
    EXPECT_THAT(recovered, Succeeds());
    EXPECT_THAT(recovered.Log(), HasText("Not connected, attempting auto reconnect"));
}

TEST(FtpConnect, RefusesAPortOutsideTheRangeBeforeSendingAnything)
{
    // 70000 is above 65535, the highest TCP port, so no server is needed for this test.
    const auto run = RunActions(FtpConnect(70000));
    EXPECT_THAT(run, FailsWith("Error Connecting to : 127.0.0.1\nInvalid port: 70000"));
    EXPECT_THAT(RunActions(FtpAction("action.ftp.noop")), FailsWith("Connection object not found: ftp"));
}

TEST(FtpConnect, AGreetingThatNeverEndsFailsAsTooLongAndTheConnectionCloses)
{
    const TEndlessReply server;
    EXPECT_THAT(RunActions(FtpConnect(server.Port())), FailsWith("The server's reply is too long"));
    // The client stopped reading at the bound, so the server could only fill the socket buffers.
    EXPECT_LT(server.AwaitClientClosed(), 32 * 1024 * 1024);
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// From "/start" the path "../a/b" leads to "/a/b". The deletion has to walk into that tree and
// still leave the session in "/start", which the last action reads back.
TEST(FtpDeleteDir, RemovesATreeWithDotFilesByItsPathAndComesBackWhereItWas)
{
    const TPyFtpd server;
    ShellOutput("cd " + ShellWord(server.Files()) +
                " && mkdir -p a/b/c/.d && touch a/b/.hidden a/b/c/x a/b/c/.d/y a/keep && mkdir start");
    const auto run = RunActions(
        Variable("Dir"), FtpConnect(server.Port(), "user").Set("DetailedLogging", true),
        FtpAction("action.ftp.changedir", {{"RemoteDir", "start"}}),
        FtpAction("action.ftp.dir.delete", {{"Directory", "../a/b"}, {"Recursive", true}}).Set("DetailedLogging", true),
        FtpAction("action.ftp.remotdir.get", {{"JQVariable", "Dir"}}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Dir"], "/start");
    // Only "b" and what it held may go: its parent "a" and the sibling "a/keep" stay.
    EXPECT_EQ(ShellOutput("cd " + ShellWord(server.Files()) + " && find a | sort").trimmed(), "a\na/keep");
    // A dot file missing from the listing would stay behind, and the server would then refuse to
    // remove its folder as not empty.
    EXPECT_THAT(run.Log(), HasText("Deleted file : .hidden"));
    EXPECT_THAT(run.Log(), HasText("MLSD"));
}

// Without Recursive the folder's content is not touched: the deletion fails and "x" is still there
// afterwards.
TEST(FtpDeleteDir, FailsWithoutRecursionOnAFolderThatIsNotEmpty)
{
    const TPyFtpd server;
    ShellOutput("cd " + ShellWord(server.Files()) + " && mkdir -p full && touch full/x");
    EXPECT_THAT(
        RunActions(FtpConnect(server.Port(), "user"), FtpAction("action.ftp.dir.delete", {{"Directory", "full"}})),
        FailsWith("Directory deletion failed: full"));
    EXPECT_TRUE(QFileInfo::exists(server.Files() + "/full/x"));
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// Secrets are set in four ways: through a password variable, as a proxy password, as a certificate
// password, and in a text that cannot be expanded. Detailed logging and the logging of properties
// are on, so that the places where a secret could appear are really written.
TEST(FtpSecrets, AppearInNoLogExportOrSavedProject)
{
    const TVsftpd server;
    const TScratchFolder folder;
    const TNode connect = FtpConnect(server.Port())
                              .Set("Cookie", "%Pass%")
                              .Set("ProxyCookie", "Proxy-Secret-38")
                              .Set("ClientCertificatePassword", "Cert-Secret-57")
                              .Set("DetailedLogging", true)
                              .Set("LogActionProperties", true);
    // The prepared run is kept as an object because the same project is first run and then saved,
    // and both outputs are searched.
    auto run = Prepare(Password("Pass", FtpPassword), connect,
                       FtpAction("action.ftp.noop").Set("DetailedLogging", true).Set("LogActionProperties", true),
                       Action("action.log.export", {{"OutputFile", folder / "log.xml"}, {"ExportFormat", "efXML"}}));
    run.Run();
    EXPECT_THAT(run, Succeeds());
    run.SaveAs(folder / "Saved.ovp5");
    for (const QString& secret : {QString(FtpPassword), u"Proxy-Secret-38"_s, u"Cert-Secret-57"_s}) {
        EXPECT_FALSE(run.Transcript().contains(secret)) << secret.toStdString();
        for (const char* file : {"log.xml", "Saved.ovp5"})
            EXPECT_FALSE(QString::fromStdString(folder.Read(file)).remove(QChar()).contains(secret)) << file;
    }
    EXPECT_EQ(server.Logins(), 1);
    // The server did receive the real password, so its absence from the client's output is not due
    // to its never having been used.
    EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr(FtpPassword));

    // A password that does not expand is reported without any of its text.
    for (const TNode& connect : {FtpConnect(server.Port()).Set("Cookie", "Part-Of-It-61 %Missing"),
                                 FtpConnect(server.Port())
                                     .Set("UseProxy", true)
                                     .Set("ProxyType", "UserSite")
                                     .Set("ProxyServer", "127.0.0.1")
                                     .Set("ProxyCookie", "Part-Of-It-61 %Missing")}) {
        const auto broken = RunActions(connect);
        EXPECT_THAT(broken, Not(Succeeds()));
        EXPECT_FALSE(broken.Transcript().contains("Part-Of-It-61")) << broken.Transcript().toStdString();
    }
    // The count is still the one from the first run: neither of the broken connects got as far as
    // a login.
    EXPECT_EQ(server.Logins(), 1);
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// The children run only when the connection was found dead. An empty Steps() on the live
// connection shows that the child was skipped, and "Wait Child" that it ran after the wait.
TEST(FtpCheckIfConnected, SkipsItsChildrenOnALiveConnectionAndReconnectsADeadOne)
{
    const TVsftpd server({.Extra = {"idle_session_timeout=1"}});
    const TNode check = Action("action.ftp.connection.check", {{"ConnectionName", "ftp"}}, Step("Child"));
    const auto live = RunActions(FtpConnect(server.Port()), check);
    EXPECT_THAT(live, Succeeds());
    EXPECT_THAT(live.Log(), HasText("FTP Connection \"ftp\" is connected."));
    EXPECT_EQ(live.Steps(), "");
    const TNode wait = Do("Wait", [](TJQAction& action) { return action.Wait(std::chrono::milliseconds(2500)); });
    const auto dead = RunActions(FtpConnect(server.Port()), wait, check);
    EXPECT_THAT(dead, Succeeds());
    EXPECT_THAT(dead.Log(), HasText("is not connected.\nReconnecting...\nReconnected."));
    EXPECT_EQ(dead.Steps(), "Wait Child");
    // FailIfNotConnected turns the dead connection into a failure, where the run before it
    // reconnected.
    EXPECT_THAT(RunActions(FtpConnect(server.Port()), wait, check.Set("FailIfNotConnected", true)),
                FailsWith("Failing because not connected."));
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST(FtpDeleteDir, SendsBackNamesThatAreNotUtf8ByteForByte)
{
    const TVsftpd server;
    // The shell's printf writes the single bytes 0xE9 and 0xFF, neither of which is valid UTF-8
    // where it stands. If the client decoded such a name with a replacement character, it would
    // ask the server to delete a file that does not exist. The chmod opens the tree to every
    // account, so the result does not depend on the one the server works under.
    ShellOutput("cd " + ShellWord(server.Files()) + " && mkdir -p 'old/sub' && touch \"old/$(printf 'caf\\351')\" " +
                "\"old/sub/$(printf '\\377x')\" old/.profile && chmod -R a+rwX old");
    const auto run = RunActions(FtpConnect(server.Port()),
                                FtpAction("action.ftp.dir.delete", {{"Directory", "pub/old"}, {"Recursive", true}})
                                    .Set("DetailedLogging", true));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(ShellOutput("ls -A " + ShellWord(server.Files())).trimmed(), "");
}

} // namespace
} // namespace Quillax::Test
