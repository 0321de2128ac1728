/*
 * Runs lists of FTP actions against real servers and judges them by the run's log, the local files
 * and the files in the server's folder. A list opens a session with FtpConnect, and the nodes
 * after it work in that session, so a ChangeDir holds for those that follow. RunActions serves
 * where the outcome is enough; Prepare with Start and AwaitLine serves where a test must act in
 * the middle of a transfer. TVsftpd covers ordinary service, and its "pub" is the folder that
 * server.Files() names on disk. TPyFtpd takes Python text that reshapes its handler, for servers
 * that are slow, cut transfers or announce a wrong address.
 */
#include "FtpPeers.h"

#include "Platform/Files/Stream.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Program.h"
#include "Support/Shell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Quillax::Test {
namespace {

// The node comes back without having run, so a test can chain Set for the property it is about,
// such as RemoteFile or FailIfNoFiles.
TNode Upload(const QString& folder, const QString& spec, bool recursive = false)
{
    return FtpAction("action.ftp.upload.file", {{"LocalDir", folder}, {"FileSpec", spec}, {"Recursive", recursive}});
}

// `remote` is resolved by the server against the session's current folder, while the result is
// saved as `local` inside `folder`, so the two names may differ.
TNode Download(const QString& remote, const QString& folder, const QString& local)
{
    return FtpAction("action.ftp.file.download",
                     {{"FileName", remote}, {"DownloadDir", folder}, {"DownloadFileName", local}});
}

TNode ChangeDir(const QString& folder)
{
    return FtpAction("action.ftp.changedir", {{"RemoteDir", folder}});
}

// The tree mixes what a transfer can stumble on: a space in a name, non-ASCII names, an empty
// file, nested folders and an empty folder.
TEST(FtpTransfers, UploadATreeRenameAndDownloadItBackByteForByteInOneSession)
{
    const TVsftpd server;
    const TScratchFolder local{{"a b.txt", "first"}, {"ünï/çødé.bin", ""}, {"deep/er/x", "x"}, {"empty/", ""}};
    // Random bytes make a lost, repeated or shifted block show up in the comparison, which a run
    // of zeros would hide.
    In(local, "head -c 3000000 /dev/urandom > 'deep/big one'");
    const TScratchFolder back;
    const auto run =
        RunActions(FtpConnect(server.Port()), FtpAction("action.ftp.dir.create", {{"NewDirectory", "pub/tree"}}),
                   ChangeDir("pub/tree"), Upload(local.Path(), "*", true),
                   FtpAction("action.ftp.file.rename", {{"FileName", "a b.txt"}, {"NewName", "renamed.txt"}}),
                   Download("deep/big one", back.Path(), "big"), Download("renamed.txt", back.Path(), "r"),
                   FtpAction("action.ftp.disconnect"));
    ASSERT_THAT(run, Succeeds());
    // The local copy gets the rename that the server's copy had; otherwise diff would list both
    // names as present on one side alone.
    In(local, "mv 'a b.txt' renamed.txt");
    // diff prints nothing and exits with 0 for equal trees, so "same" is then the whole output. A
    // difference stops the && and leaves diff's report in the failure message.
    EXPECT_EQ(In(local, "diff -r . " + ShellWord(server.Files() + "/tree") + " && echo same"), "same");
    EXPECT_EQ(In(back, "cmp big " + ShellWord(local / "deep/big one") + " && echo same"), "same");
    EXPECT_EQ(back.Read("r"), "first");
    // Folders count as items: four files (a b.txt, çødé.bin, x, big one) and four folders (ünï,
    // deep, deep/er, empty) make 8.
    EXPECT_THAT(run.Log(), HasText("Successfully uploaded 8 items."));
    // A single login shows that the transfers reuse the session instead of opening their own.
    EXPECT_EQ(server.Logins(), 1);
    // The upload went back to the folder where it began: the rename found its file there.
    EXPECT_THAT(run.Log(), HasText("File Renamed from a b.txt to renamed.txt"));
}

TEST(FtpTransfers, UploadOneFileUnderItsRemoteNameAndIgnoreTheNameForSeveral)
{
    const TVsftpd server;
    const TScratchFolder local{{"one.txt", "1"}, {"two.txt", "2"}};
    // Nothing creates "sub" on the server beforehand, so the upload has to make the folder that
    // RemoteFile names.
    const auto single = RunActions(FtpConnect(server.Port()), ChangeDir("pub"),
                                   Upload(local.Path(), "one.txt").Set("RemoteFile", "sub/named.txt"));
    EXPECT_THAT(single, Succeeds());
    EXPECT_EQ(In(TScratchFolder(), "cat " + ShellWord(server.Files() + "/sub/named.txt")), "1");
    const auto several = RunActions(FtpConnect(server.Port()), ChangeDir("pub"),
                                    Upload(local.Path(), "*.txt").Set("RemoteFile", "ignored"));
    EXPECT_THAT(several.Log(), HasText("Remote filename ignored since multiple files will be uploaded"));
    // Both runs share one server: "sub" is left from the first, and the absence of "ignored" shows
    // that the two files kept their own names.
    EXPECT_EQ(In(TScratchFolder(), "ls " + ShellWord(server.Files())), "one.txt\nsub\ntwo.txt");
}

TEST(FtpTransfers, UploadFailsWithoutFilesOrWithoutItsFileSet)
{
    const TVsftpd server;
    const TScratchFolder local;
    // The mask matches nothing, so FailIfNoFiles alone decides between a failure and a note in the
    // log.
    const auto none = [&](bool fail) {
        return RunActions(FtpConnect(server.Port()), Upload(local.Path(), "*.none").Set("FailIfNoFiles", fail));
    };
    EXPECT_THAT(none(true), FailsWith("Upload failed.\nFile " + local.Path() + "/*.none not found!"));
    EXPECT_THAT(none(false).Log(), HasText("No files matched the filespec."));
    // FailIfNoFiles is off here, so the failure comes from the set being unknown and not from its
    // being empty.
    const auto missingSet =
        RunActions(FtpConnect(server.Port()),
                   FtpAction("action.ftp.upload.file",
                             {{"UseFileSpec", false}, {"FileSetName", "Set"}, {"FailIfNoFiles", false}}));
    EXPECT_THAT(missingSet, FailsWith("Could not find File Set: Set"));
    const TScratchFolder tree{{"in/a.c", "a"}, {"in/b.h", "b"}};
    // The file set node has to precede the upload, which looks the set up by name. The files
    // arrive under "in", so their paths relative to the set's folder are kept.
    const auto fromSet =
        RunActions(FtpConnect(server.Port()), ChangeDir("pub"), FileSet(tree.Path(), "*", true),
                   FtpAction("action.ftp.upload.file", {{"UseFileSpec", false}, {"FileSetName", "Set"}}));
    EXPECT_THAT(fromSet, Succeeds());
    EXPECT_EQ(In(TScratchFolder(),
                 "cat " + ShellWord(server.Files() + "/in/a.c") + " " + ShellWord(server.Files() + "/in/b.h")),
              "ab");
}

// The fetches share two local files and depend on their order: "kept" must stay "old" until the
// last one, and "part" must be complete before the second resume.
TEST(FtpTransfers, DownloadsSpareTheLocalFileUnlessTheyComplete)
{
    const TVsftpd server;
    ShellOutput("printf 0123456789 > " + ShellWord(server.Files() + "/ten"));
    // "part" holds the first five of the remote file's ten bytes. A resume adds "56789"; starting
    // from nought and appending would give "012340123456789".
    const TScratchFolder local{{"kept", "old"}, {"part", "01234"}};
    const auto fetch = [&](const QString& remote, const QString& name, bool overwrite, bool resume) {
        return RunActions(
            FtpConnect(server.Port()), ChangeDir("pub"),
            Download(remote, local.Path(), name).Set("AllowOverwrite", overwrite).Set("AllowResume", resume));
    };
    EXPECT_THAT(fetch("ten", "kept", false, false), FailsWith("File exists"));
    EXPECT_EQ(local.Read("kept"), "old");
    // Overwriting is allowed here, so the old content survives because the local file is left
    // alone until the server has delivered, not because of the setting.
    EXPECT_THAT(fetch("missing", "kept", true, false), FailsWith("File Download failed.\n550"));
    EXPECT_EQ(local.Read("kept"), "old");
    const auto resumed = fetch("ten", "part", true, true);
    EXPECT_THAT(resumed.Log(), HasText("Incomplete local file will be resumed."));
    EXPECT_EQ(local.Read("part"), "0123456789");
    // "part" now has the remote file's ten bytes, so nothing is left to resume and the download
    // starts over.
    EXPECT_THAT(fetch("ten", "part", true, true).Log(), HasText("Intact local file will be overwritten."));
    EXPECT_EQ(local.Read("part"), "0123456789");
    EXPECT_THAT(fetch("ten", "kept", true, false).Log(), HasText("File Downloaded : 10 bytes"));
    EXPECT_EQ(local.Read("kept"), "0123456789");
}

// Taking SIZE out of the handler's command table makes the server refuse the command, so the
// client has no total and draws 0 in its place.
TEST(FtpTransfers, ADownloadOfAFileWithoutASizeShowsItsKilobytesOfNoughtOnATerminal)
{
    // A server that tells no size and sends a mebibyte a second.
    const TPyFtpd server(ThrottledTransfers(0, 1048576) + R"(
handler.proto_cmds = {name: value for name, value in handler.proto_cmds.items() if name != "SIZE"}
)");
    // 3145728 bytes are 3 MiB, about three seconds at the server's pace, which leaves time for
    // progress to be drawn before the end.
    ShellOutput("head -c 3145728 /dev/zero > " + ShellWord(server.Files() + "/unsized"));
    const TScratchFolder local;
    const QString project = local / "get.ovp5";
    Prepare(FtpConnect(server.Port(), "user"), Download("unsized", local.Path(), "got")).SaveAs(project);
    // `script` runs the command on a pseudo-terminal and passes on what it draws, while its own
    // record goes to /dev/null. The 200 columns leave room for the whole progress line.
    const QString onTerminal = ShellOutput("TERM=xterm script -qec " +
                                           ShellWord("stty cols 200; " + OrvantaCommand({project})) + " /dev/null");
    // The count before the slash must not begin with 0, so a line drawn before the first kilobyte
    // does not satisfy the test.
    const QRegularExpression drawn(R"(Download speed : [\d.]+ KB/s : [1-9]\d*/0 KBytes Transferred)");
    EXPECT_TRUE(drawn.match(onTerminal).hasMatch()) << onTerminal.toStdString();
    EXPECT_EQ(local.Read("got").size(), 3u << 20);
}

TEST(FtpTransfers, UploadsAndTheScriptedTransfersShowTheirOwnLinesOnATerminalAtMostFourTimesASecond)
{
    // About four mebibytes a second each way, and small socket buffers on the server's side, so that this side
    // feels the pace: a server that answers nothing meanwhile, which is none of this test's concern.
    const TPyFtpd server(R"(
import socket, time
from pyftpdlib.handlers import DTPHandler
class Paced(DTPHandler):
    def __init__(self, sock, cmd_channel):
        for option in socket.SO_RCVBUF, socket.SO_SNDBUF:
            sock.setsockopt(socket.SOL_SOCKET, option, 65536)
        super().__init__(sock, cmd_channel)
    def send(self, data):
        time.sleep(0.015)
        return super().send(data[:65536])
    def recv(self, size):
        time.sleep(0.015)
        return super().recv(min(size, 65536))
handler.dtp_handler = Paced
handler.use_sendfile = False
)");
    const TScratchFolder local;
    // 8 MiB are 128 pieces of 64 KiB. With 15 ms of sleep before each, a transfer takes at least
    // 1.9 seconds, time enough for the two lines of each kind that are asked for below.
    In(local, "head -c 8388608 /dev/urandom > up.bin");
    const QString project = local / "transfers.ovp5";
    // The script action logs in by its own Host and Port, apart from the connection above it. Its
    // children depend on their order: the download fetches the again.bin that the upload has just
    // written.
    Prepare(
        FtpConnect(server.Port(), "user"), Upload(local.Path(), "up.bin"),
        TNode("action.ftp.script",
              {{"Host", "127.0.0.1"}, {"Port", server.Port()}, {"UserID", "user"}, {"Password", FtpPassword}},
              {Action("ftp.script.uploadfile", {{"LocalFile", local / "up.bin"}, {"RemoteFile", "again.bin"}}),
               Action("ftp.script.downloadfile", {{"RemoteFile", "again.bin"}, {"LocalFile", local / "back.bin"}})}))
        .SaveAs(project);
    // The clock also covers the program's start and its logins, so the limit on the number of
    // lines errs on the generous side.
    QElapsedTimer watch;
    watch.start();
    const QString onTerminal = ShellOutput("TERM=xterm script -qec " +
                                           ShellWord("stty cols 200; " + OrvantaCommand({project})) + " /dev/null");
    const double seconds = double(watch.elapsed()) / 1000;
    // The upload's line tells of all its files; the scripted action's, as the download's, of the one file.
    const QRegularExpression drawn(R"(Upload speed : [\d.]+ \w+/s, +\d+ \w+/8 MB Transferred)"
                                   R"(|(Upload|Download) speed : [\d.]+ KB/s : \d+/8192 KBytes Transferred)");
    // Group 1 exists only in the pattern's second alternative, so a match without it is a line of
    // the upload action.
    std::map<QString, int> shown;
    for (const auto& match : drawn.globalMatch(onTerminal))
        ++shown[match.hasCaptured(1) ? "scripted " + match.captured(1) : u"upload"_s];
    int lines = 0;
    // The kinds are checked apart, so that many lines of one cannot make up for another that draws
    // too few.
    for (const QString kind : {"upload", "scripted Upload", "scripted Download"}) {
        EXPECT_GE(shown[kind], 2) << kind << "\n" << onTerminal;
        lines += shown[kind];
    }
    // A run of 6.3 seconds may show 1 + 25 = 26 lines; the 1 allows for a first line drawn at the
    // very start.
    EXPECT_LE(lines, 1 + int(seconds * 4)) << onTerminal;
    EXPECT_EQ(In(local, "cmp up.bin back.bin && echo same"), "same");
    // The same project runs again with its output going to a pipe, where no progress may be drawn.
    EXPECT_THAT(Orvanta({project}).Output, Not(HasText(" speed : "))) << "on a pipe";
}

TEST(FtpTransfers, UseFileNameSavesARemotePathUnderItsNamePart)
{
    const TVsftpd server;
    ShellOutput("mkdir " + ShellWord(server.Files() + "/files") + " && printf up > " +
                ShellWord(server.Files() + "/files/up.bin"));
    const TScratchFolder local;
    // DownloadFileName is left out, so the local name has to come from the remote path:
    // "/pub/files/up.bin" is saved as "up.bin".
    const auto fetch = [&](const QString& remote) {
        return RunActions(FtpConnect(server.Port()),
                          FtpAction("action.ftp.file.download",
                                    {{"FileName", remote}, {"DownloadDir", local.Path()}, {"UseFileName", true}}));
    };
    EXPECT_THAT(fetch("/pub/files/up.bin"), Succeeds());
    EXPECT_EQ(local.Read("up.bin"), "up");
    // A proper file name that does not exist does reach the server, whose 550 comes back; the
    // folder names below must not get that far.
    EXPECT_THAT(fetch("/pub/files/none.bin"), FailsWith("File Download failed.\n550"));
    // A folder's name is refused before the server is asked.
    const qsizetype asked = server.Log().count("\"SIZE ");
    // A trailing slash leaves an empty name part, and ".." and "." would name a folder, so none of
    // the three gives a file to save to.
    for (const QString folder : {"/pub/files/", "/pub/files/..", "/pub/files/."})
        EXPECT_THAT(fetch(folder), FailsWith("No file name to save the download under: " + folder));
    EXPECT_EQ(server.Log().count("\"SIZE "), asked);
    // `ls -A` lists hidden names too, so a leftover partial file from the failed fetches would
    // show.
    EXPECT_EQ(In(local, "ls -A"), "up.bin");
}

TEST(FtpTransfers, TerminatingAStalledDownloadEndsItAtOnceAndKeepsTheOldFile)
{
    // A server that sends a few kilobytes a second.
    const TPyFtpd server(ThrottledTransfers(4096, 4096));
    // At 4096 bytes a second, 2000000 bytes take about 488 seconds, so an end within the five
    // seconds allowed below cannot be a finished download.
    ShellOutput("head -c 2000000 /dev/zero > " + ShellWord(server.Files() + "/slow"));
    const TScratchFolder local{{"slow", "old"}};
    // Overwriting is on, so the setting does not protect the old file, and retries are on, so that
    // their absence afterwards means something. Detailed logging supplies the RETR line that the
    // test waits for and counts.
    auto run = Prepare(FtpConnect(server.Port(), "user"), Download("slow", local.Path(), "slow")
                                                              .Set("AllowOverwrite", true)
                                                              .Set("DetailedLogging", true)
                                                              .Set("MaxRetryAttempts", 2));
    // Waiting for RETR makes sure that the terminate meets a download already asked for, not the
    // login.
    run.Start().AwaitLine("RETR slow");
    QElapsedTimer watch;
    watch.start();
    run.Terminate();
    EXPECT_LT(watch.elapsed(), 5000);
    EXPECT_TRUE(run.Failed());
    EXPECT_EQ(local.Read("slow"), "old");
    EXPECT_EQ(In(local, "ls -A"), "slow");
    // No retry follows a terminate.
    EXPECT_EQ(run.Log().count(" : RETR slow"), 1);
}

TEST(FtpTransfers, AnUploadStoppedBetweenTwoFilesFailsWithTheFileInFlightWhole)
{
    // A server that takes 64 KiB a second. Its throttle lets the first second's share of each transfer through at
    // once, so a file must be several times larger than one read to keep the transfer of "a" going while the stop
    // arrives.
    const TPyFtpd server(ThrottledTransfers(65536));
    const TScratchFolder local;
    // 262144 bytes are four times the server's 65536 a second, and four files leave several gaps
    // between files where the stop can take hold.
    In(local, "for name in a b c d; do head -c 262144 /dev/zero > $name; done");
    auto run = Prepare(FtpConnect(server.Port(), "user"), Upload(local.Path(), "*").Set("DetailedLogging", true));
    // The stop is sent once "a" is on its way. Unlike Terminate, it lets the file in flight
    // finish.
    run.Start().AwaitLine("STOR a").Stop();
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(run.Log(), HasText("User aborted operation. Stopping..."));
    EXPECT_FALSE(run.Log().contains("Successfully uploaded"));
    // A missing "d" shows that the stop ended the list early instead of being noted after the last
    // file.
    EXPECT_FALSE(QFile::exists(server.Files() + "/d"));
    // The stop let "a" finish: the server's reply to it came, and its file is whole.
    EXPECT_TRUE(QRegularExpression("Sent: [^\n]* STOR a\n(.*\n)*Recv: [^\n]* 226 ").match(run.Log()).hasMatch())
        << run.Transcript();
    EXPECT_EQ(QFileInfo(server.Files() + "/a").size(), 262144);
}

TEST(FtpWaitForFile, SeesAFileComeAndStopChanging)
{
    const TVsftpd server;
    ShellOutput("printf x > " + ShellWord(server.Files() + "/there"));
    // The timeout is on for each wait, so a condition that is not met ends in a failure instead of
    // hanging the test.
    const auto wait = [&](const QString& type, const QString& file) {
        return RunActions(FtpConnect(server.Port()), Action("action.ftp.waitforfile", {{"ConnectionName", "ftp"},
                                                                                       {"FileName", file},
                                                                                       {"WaitType", type},
                                                                                       {"PollInterval", 1},
                                                                                       {"EnableTimeout", true},
                                                                                       {"Timeout", 3}}));
    };
    EXPECT_THAT(wait("wfFileExists", "pub/there"), Succeeds());
    EXPECT_THAT(wait("wfFileDoesntExist", "pub/missing"), Succeeds());
    // One look at a file cannot tell that it has stopped changing, so this wait has to compare a
    // later look with an earlier one.
    const auto stopped = wait("wfFileStoppedChanging", "pub/there");
    EXPECT_THAT(stopped, Succeeds());
    EXPECT_THAT(stopped.Log(), HasText("File has stopped changing."));
    // The file does not appear, so the wait runs into its timeout, which has to count as a
    // failure.
    EXPECT_THAT(wait("wfFileExists", "pub/missing"), Not(Succeeds()));
}

TEST(FtpWaitForFile, SeesAFileChangeWhileItWaits)
{
    const TVsftpd server;
    const TScratchFolder scratch;
    // The path is quoted for the shell here, once, since it goes into several commands; the action
    // gets the server's own name for the file, pub/growing.
    const QString file = ShellWord(server.Files() + "/growing");
    const QString stamp = ShellWord(scratch / "stamp");
    // Growing by 4 GiB with the time kept changes nothing but the size's upper half.
    for (const QString& change :
         {"printf more >> " + file, "truncate -s +4G " + file + " && touch -r " + stamp + ' ' + file}) {
        // Each round starts again from one byte, and `touch -r` copies the file's time to the
        // stamp. The second change grows the file from 1 to 4294967297 bytes and puts that time
        // back. The lower 32 bits of both sizes are 1, so a comparison of those and the time would
        // miss it.
        ShellOutput("printf x > " + file + " && touch -r " + file + ' ' + stamp);
        auto run = Prepare(FtpConnect(server.Port()), Action("action.ftp.waitforfile", {{"ConnectionName", "ftp"},
                                                                                        {"FileName", "pub/growing"},
                                                                                        {"WaitType", "wfFileChanged"},
                                                                                        {"PollInterval", 1},
                                                                                        {"EnableTimeout", true},
                                                                                        {"Timeout", 20}}));
        // The change has to come after the wait has begun; made earlier, it would belong to the
        // state that the wait starts from.
        run.Start().AwaitLine("Waiting for file pub/growing to change.");
        ShellOutput(change);
        run.Finish();
        EXPECT_THAT(run, Succeeds()) << change.toStdString();
        EXPECT_THAT(run.Log(), HasText("File has changed."));
    }
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// FtpConnect still names the real server, while ProxyServer and ProxyPort say where to connect.
// The real server's address travels inside the user name.
TEST(FtpProxy, LogsInThroughAUserAtSiteProxyAndMovesData)
{
    const TVsftpd server;
    const TFtpProxyServer proxy;
    const TScratchFolder local{{"data", "through the proxy"}};
    const TNode connect = FtpConnect(server.Port())
                              .Set("UseProxy", true)
                              .Set("ProxyServer", "127.0.0.1")
                              .Set("ProxyPort", proxy.Port())
                              .Set("ProxyType", "UserSite")
                              .Set("DetailedLogging", true);
    const auto run =
        RunActions(connect, ChangeDir("pub"), Upload(local.Path(), "data"), Download("data", local.Path(), "back"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(local.Read("back"), "through the proxy");
    // The part after the "@" tells the proxy which server to connect to, port included, since the
    // test server does not use a fixed one.
    EXPECT_THAT(run.Log(), HasText("USER anonymous@127.0.0.1:" + QString::number(server.Port())));
    // The login is counted at the real server, so the proxy did pass the session on.
    EXPECT_EQ(server.Logins(), 1);
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST(FtpPassive, ConnectsToTheControlPeerWhateverAddressPasvProposes)
{
    const TPyFtpd server("handler.masquerade_address = '10.255.255.1'\n");
    const TScratchFolder local{{"data", "passive"}};
    const auto run =
        RunActions(FtpConnect(server.Port(), "user"), Upload(local.Path(), "data").Set("DetailedLogging", true),
                   Download("data", local.Path(), "back"));
    EXPECT_THAT(run, Succeeds());
    // This proves that the wrong address was really proposed; without it the test would also pass
    // against a server that announced its true one.
    EXPECT_THAT(run.Log(), HasText("(10,255,255,1,"));
    EXPECT_EQ(local.Read("back"), "passive");
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST(FtpActive, TakesTheDataConnectionOnlyFromTheServer)
{
    // Before the server connects, a stranger from another address does, with other bytes.
    const TPyFtpd server(R"(
import socket
class Raced(FTPHandler):
    def ftp_PORT(self, line):
        parts = line.split(",")
        stranger = socket.socket()
        stranger.bind(("127.0.0.2", 0))
        stranger.connect((".".join(parts[:4]), int(parts[4]) * 256 + int(parts[5])))
        stranger.sendall(b"stranger's bytes")
        stranger.close()
        return FTPHandler.ftp_PORT(self, line)
Raced.authorizer = authorizer
handler = Raced
)");
    ShellOutput("printf 'the real file' > " + ShellWord(server.Files() + "/data"));
    const TScratchFolder local;
    const auto run =
        RunActions(FtpConnect(server.Port(), "user").Set("Passive", false), Download("data", local.Path(), "back"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(local.Read("back"), "the real file");
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// The text mixes bare LF with one CRLF, to show that an upload completes the first and does not
// double the CR of the second.
TEST(FtpTransfers, SendTextWithNetworkLineEndsInAsciiMode)
{
    const TVsftpd server;
    const TScratchFolder local{{"text", "one\ntwo\r\nthree\n"}};
    const auto run = RunActions(FtpConnect(server.Port()).Set("TransferType", "Ascii"), ChangeDir("pub"),
                                Upload(local.Path(), "text"), Download("text", local.Path(), "back"));
    EXPECT_THAT(run, Succeeds());
    // The server's copy is read from disk, past the client's conversion, which would hide wrong
    // line ends.
    EXPECT_EQ(ReadAllBytes(TPath(server.Files() + "/text")), "one\r\ntwo\r\nthree\r\n");
    // The download turns CRLF into LF throughout, so the round trip does not restore the CR that
    // the second line began with.
    EXPECT_EQ(local.Read("back"), "one\ntwo\nthree\n");
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST(FtpTransfers, ADownloadThatTheServerCutsLeavesThePreviousFileWhole)
{
    const TPyFtpd server(CutsEveryDownload);
    ShellOutput("head -c 200000 /dev/urandom > " + ShellWord(server.Files() + "/big"));
    const TScratchFolder local{{"big", "previous"}};
    // Overwriting is allowed, so the old file can survive only if the incomplete one is not put in
    // its place.
    const auto run =
        RunActions(FtpConnect(server.Port(), "user"), Download("big", local.Path(), "big").Set("AllowOverwrite", true));
    EXPECT_THAT(run, FailsWith("File Download failed."));
    EXPECT_EQ(local.Read("big"), "previous");
    // The part that did arrive must not stay behind under another name either.
    EXPECT_EQ(In(local, "ls -A"), "big");
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// The file's name contains "Pass", so its STOR line is masked as if it carried a password.
TEST(FtpProtocolLog, MasksEverySentLineThatMentionsAPassword)
{
    const TVsftpd server;
    const TScratchFolder local{{"MyPassport.txt", "x"}};
    const auto run = RunActions(FtpConnect(server.Port()).Set("DetailedLogging", true), ChangeDir("pub"),
                                Upload(local.Path(), "MyPassport.txt").Set("DetailedLogging", true));
    EXPECT_THAT(run, Succeeds());
    // Two masked lines are expected: the login's PASS and the STOR of MyPassport.txt.
    EXPECT_EQ(run.Log().count(QRegularExpression(R"(Sent: [0-9:.]+ : PASS xxx\n)")), 2);
    EXPECT_FALSE(run.Log().contains("STOR MyPassport"));
    // The server's prompt mentions a password as well but stays readable, since the masking
    // applies to sent lines.
    EXPECT_THAT(run.Log(), HasText("331 Please specify the password."));
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST(FtpExtendedDataPorts, TransferOverEpsvAndEprt)
{
    const TVsftpd server;
    const TScratchFolder local{{"data", "extended"}};
    // Passive mode has the server open the port and answer EPSV with 229; active mode has the
    // client announce its own by EPRT, where 1 stands for IPv4. The second round finds "back" from
    // the first, hence AllowOverwrite.
    for (const bool passive : {true, false}) {
        const auto run = RunActions(FtpConnect(server.Port()).Set("UseEPSV", true).Set("Passive", passive),
                                    ChangeDir("pub"), Upload(local.Path(), "data").Set("DetailedLogging", true),
                                    Download("data", local.Path(), "back").Set("AllowOverwrite", true));
        EXPECT_THAT(run, Succeeds());
        EXPECT_THAT(run.Log(), HasText(passive ? "229 Entering Extended Passive Mode" : "EPRT |1|127.0.0.1|"));
        EXPECT_EQ(local.Read("back"), "extended");
    }
}

} // namespace
} // namespace Quillax::Test
