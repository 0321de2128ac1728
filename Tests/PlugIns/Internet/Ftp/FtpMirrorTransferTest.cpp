/*
 * Exercises single transfers within a mirror run: progress lines, retry and resume, keep-alive,
 * termination and refused folders. Most servers here are pyftpdlib instances whose handler is
 * replaced by a small Python class that fails or delays one command in a known way. The tests then
 * count commands in the log to tell a retry from a second upload, and compare files on disk to
 * prove that content arrived whole or that the old content survived. Uploads and downloads share
 * one property builder.
 */
#include "FtpPeers.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Shell.h"

#include <QElapsedTimer>

namespace Quillax::Test {
namespace {

// Extra entries go behind the defaults and are expected to win over them. The download tests
// depend on this: they pass "moRemoteToLocal" as a second MirrorOperation.
TProperties UploadProperties(const QString& local, TProperties extra)
{
    TProperties properties{{"ConnectionName", "ftp"}, {"MirrorOperation", "moLocalToRemote"},
                           {"LocalDir", local},       {"SpecifyRemoteDir", true},
                           {"RemoteDir", "m"},        {"CheckFileSize", true},
                           {"CheckFileDate", true},   {"MirrorDateTime", true},
                           {"LogFiles", true},        {"SkipSkewCheck", true}};
    for (auto& property : extra)
        properties.push_back(property);
    return properties;
}

// Carries no child node, so the mirror runs with its default retry options.
TNode Upload(const QString& local, TProperties extra = {})
{
    return TNode("action.ftp.mirror", UploadProperties(local, std::move(extra)));
}

/// With the retry options as a project stores them: the mirror's child object.
TNode UploadWithRetries(const QString& local, int retries, TProperties extra = {})
{
    return TNode("action.ftp.mirror", UploadProperties(local, std::move(extra)),
                 {TNode("ftp.retry.options", {{"TransferMaxRetries", retries},
                                              {"RetryTransferOnAllErrors", true},
                                              {"ResumeOnFailedTransfer", true}})});
}

TEST(FtpMirrorUploads, LogProgressAtTheChosenStepsWithSizesInWholeUnits)
{
    const TPyFtpd server;
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    // The sizes sit on either side of the switch of units: 1024 is still shown in bytes, while
    // 1025 becomes kilobytes and is cut to a whole "1 KB".
    In(local, "head -c 1025 /dev/zero > small && head -c 1024 /dev/zero > tiny");
    const auto run = RunActions(FtpConnect(server.Port(), "user"),
                                TNode("action.ftp.mirror", UploadProperties(local.Path(), {}),
                                      {TNode("ftp.logging.options", {{"ProgressLoggingEnabled", true},
                                                                     {"ProgressLoggingMode", "OnFilePercentage"},
                                                                     {"ProgressPercInterval", 50}})}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("1 KB/1 KB (100%) Transfered"));
    EXPECT_THAT(run.Log(), HasText("1024 bytes/1024 bytes (100%) Transfered"));
    // Per file: the first progress, past the step, and the end, which always logs.
    EXPECT_EQ(run.Log().count("Prog: "), 4);
    EXPECT_THAT(run.Log(), HasText(" : Upload speed : "));
}

// The flag sits in a list on the Python class and is shared by all data connections. The cut
// therefore happens once, and the connection that resumes the upload runs to its end.
TEST(FtpMirrorUploads, AStorCutHalfWayResumesToIdenticalBytes)
{
    // The first upload's data connection is dropped after some 64 KB.
    const TPyFtpd server(R"(
import logging
from pyftpdlib.handlers import DTPHandler
class Cutting(DTPHandler):
    cut = [True]
    def handle_read(self):
        DTPHandler.handle_read(self)
        if Cutting.cut[0] and self.receive and self.tot_bytes_received > 65536:
            Cutting.cut[0] = False
            self._resp = ("426 Cut.", logging.info)
            self.close()
    handle_read_event = handle_read
handler.dtp_handler = Cutting
)");
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    // Three million bytes are well past the 65536 at which the server cuts. Random content makes a
    // resume at a wrong offset visible to cmp, which zeros would hide.
    In(local, "head -c 3000000 /dev/urandom > big");
    const auto run = RunActions(FtpConnect(server.Port(), "user"), UploadWithRetries(local.Path(), 3));
    ASSERT_THAT(run, Succeeds());
    // The retry first compares sizes, finds the remote file short, and only then resumes from a
    // position within the file.
    EXPECT_THAT(run.Log(), HasText("does not match."));
    EXPECT_THAT(run.Log(), HasText("Resuming [" + local / "big" + "] to [big] at ["));
    EXPECT_EQ(
        ShellOutput("cmp " + ShellWord(local / "big") + " " + ShellWord(server.Files() + "/m/big") + " && echo same")
            .trimmed(),
        "same");
}

TEST(FtpMirrorUploads, ARefusedStorOverAnOlderFileOfTheSameSizeFailsAndKeepsIt)
{
    const TPyFtpd server(R"(
class Refusing(handler):
    def ftp_STOR(self, file, mode="w"):
        self.respond("550 Not now.")
handler = Refusing
)");
    const QString remote = server.Files() + "/m";
    // "old" and "new" have the same length, so after the refused upload a size check alone would
    // match although nothing arrived. The date two days back makes the mirror try the upload in
    // the first place.
    ShellOutput("mkdir " + ShellWord(remote) + " && printf old > " + ShellWord(remote + "/f") +
                " && touch -d '-2 days' " + ShellWord(remote + "/f"));
    const TScratchFolder local{{"f", "new"}};
    const auto run = RunActions(FtpConnect(server.Port(), "user"), UploadWithRetries(local.Path(), 2));
    EXPECT_THAT(run, Not(Succeeds()));
    EXPECT_THAT(run.Log(), HasText("FTP Mirror failed. "));
    EXPECT_FALSE(run.Log().contains("Upload complete")) << run.Log().toStdString();
    EXPECT_FALSE(run.Log().contains("Resuming")) << run.Log().toStdString();
    // One reconnect belongs to each retry, so the count equals the two retries allowed here, and
    // one with the default options further down.
    EXPECT_EQ(run.Log().count(" : Connecting..."), 2);
    EXPECT_EQ(ShellOutput("cat " + ShellWord(remote + "/f")), "old");
    // The default options still give one retry cycle: a reconnect and a size check, and no second upload.
    const auto plain = RunActions(FtpConnect(server.Port(), "user"), Upload(local.Path(), {{"DetailedLogging", true}}));
    EXPECT_THAT(plain, Not(Succeeds()));
    EXPECT_EQ(plain.Log().count(" : Connecting..."), 1);
    EXPECT_EQ(plain.Log().count(" : STOR f"), 1);
    EXPECT_EQ(plain.Log().count(" : SIZE /m/f"), 1);
}

// The server's handler answers 426 at the moment the client closes the data connection, when the
// bytes are already stored. A class-wide flag limits this to the first transfer.
TEST(FtpMirrorUploads, AStorFailedAfterTheWholeFileArrivedEndsAtTheSizeCheckWithoutASecondUpload)
{
    // The first upload arrives whole, and the server still answers 426 for it.
    const TPyFtpd server(R"(
import logging
from pyftpdlib.handlers import DTPHandler
class LateRefusal(DTPHandler):
    once = [True]
    def handle_close(self):
        if LateRefusal.once[0] and self.receive and not self._closed:
            LateRefusal.once[0] = False
            self._resp = ("426 Connection closed.", logging.info)
            self.close()
        else:
            DTPHandler.handle_close(self)
handler.dtp_handler = LateRefusal
)");
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    In(local, "head -c 100000 /dev/urandom > f");
    const auto run =
        RunActions(FtpConnect(server.Port(), "user"), UploadWithRetries(local.Path(), 3, {{"DetailedLogging", true}}));
    ASSERT_THAT(run, Succeeds());
    // The first of three retries finds all 100000 bytes in place and counts the upload as
    // complete, so the remaining retries are not used.
    EXPECT_THAT(run.Log(), HasText("Upload retry [1] of [3] for [f] : File [f] has expected size [100000 bytes]. "
                                   "Upload complete."));
    // The file must still be reported as uploaded, even though the retry sent no data.
    EXPECT_THAT(run.Log(), HasText("Uploaded [" + local / "f" + "] to [/m/f] in "));
    EXPECT_EQ(run.Log().count(" : STOR f"), 1);
    EXPECT_FALSE(run.Log().contains("Upload retry [2]")) << run.Log().toStdString();
}

TEST(FtpMirrorUploads, KeepTheSessionAliveBetweenSlowFiles)
{
    // Each file takes its time: the server is slow to set its date.
    const TPyFtpd server(R"(
import time
from pyftpdlib.handlers import FTPHandler
class Slow(handler):
    def ftp_MFMT(self, path, timeval):
        time.sleep(0.4)
        return FTPHandler.ftp_MFMT(self, path, timeval)
handler = Slow
)");
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    In(local, "for name in a b; do head -c 50000 /dev/zero > $name; done");
    // Setting the date takes the server 400 ms, which is longer than the 300 ms allowed without a
    // NOOP. The second file gives the mirror a point between transfers at which to send one.
    const auto run = RunActions(FtpConnect(server.Port(), "user"),
                                Upload(local.Path(), {{"NOOPTimeoutMS", 300}, {"NOOPLogged", true}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Keep Alive Timeout: Sending NOOP"));
}

TEST(FtpMirrorUploads, TerminatingAStalledUploadEndsTheMirrorAtOnceWithoutARetry)
{
    const TPyFtpd server(ThrottledTransfers(4096));
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    In(local, "head -c 2000000 /dev/zero > slow");
    auto run =
        Prepare(FtpConnect(server.Port(), "user"), UploadWithRetries(local.Path(), 3, {{"DetailedLogging", true}}));
    // Waiting for the STOR line ensures that the termination hits a running transfer and not the
    // connect or the listing.
    run.Start().AwaitLine("STOR slow");
    QElapsedTimer watch;
    watch.start();
    // The watch starts just before this call, so the limit of five seconds covers the whole wait
    // for the mirror to end.
    run.Terminate();
    EXPECT_LT(watch.elapsed(), 5000);
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(run.Log(), HasText("FTP Mirror aborted"));
    EXPECT_FALSE(run.Log().contains("Upload retry")) << run.Log().toStdString();
    // Three retries were allowed, so a termination mistaken for a failed transfer would show up as
    // a second STOR.
    EXPECT_EQ(run.Log().count("STOR slow"), 1);
}

// The old file may be replaced only by a complete download, so the partial data must not be
// written over it.
TEST(FtpMirrorDownloads, ATerminatedDownloadLeavesThePreviousLocalFileWhole)
{
    const TPyFtpd server(ThrottledTransfers(0, 4096));
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m") + " && head -c 2000000 /dev/zero > " +
                ShellWord(server.Files() + "/m/slow"));
    const TScratchFolder local{{"slow", "old"}};
    auto run = Prepare(FtpConnect(server.Port(), "user"),
                       Upload(local.Path(), {{"MirrorOperation", "moRemoteToLocal"}, {"DetailedLogging", true}}));
    run.Start().AwaitLine("RETR /m/slow");
    run.Terminate();
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(run.Log(), HasText("FTP Mirror aborted"));
    EXPECT_EQ(local.Read("slow"), "old");
    // No partial or temporary file may remain beside the old one.
    EXPECT_EQ(In(local, "ls -A"), "slow");
}

// Here the server breaks the transfer off rather than the user, but the same rule holds: a failed
// download leaves the old content and no leftovers.
TEST(FtpMirrorDownloads, ARetrCutHalfWayFailsTheMirrorAndLeavesThePreviousLocalFileWhole)
{
    const TPyFtpd server(CutsEveryDownload);
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m") + " && head -c 200000 /dev/urandom > " +
                ShellWord(server.Files() + "/m/big"));
    const TScratchFolder local{{"big", "old"}};
    const auto run =
        RunActions(FtpConnect(server.Port(), "user"), Upload(local.Path(), {{"MirrorOperation", "moRemoteToLocal"}}));
    EXPECT_THAT(run, Not(Succeeds()));
    EXPECT_FALSE(run.Log().contains("Downloaded [")) << run.Log().toStdString();
    EXPECT_EQ(local.Read("big"), "old");
    EXPECT_EQ(In(local, "ls -A"), "big");
}

TEST(FtpMirrorUploads, AFolderTheServerWillNotEnterFailsTheMirrorWithoutStoringElsewhere)
{
    const TPyFtpd server(R"(
from pyftpdlib.handlers import FTPHandler
class NoEntry(handler):
    def ftp_CWD(self, path):
        if path.endswith("locked"):
            self.respond("550 No.")
        else:
            FTPHandler.ftp_CWD(self, path)
handler = NoEntry
)");
    ShellOutput("mkdir -p " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local{{"locked/f", "inside"}, {"f", "top"}};
    // The failure is ignored so that the run goes on to the last action, which stores the
    // connection's current remote folder in the variable for the check below.
    const auto run = RunActions(Variable("Dir"), FtpConnect(server.Port(), "user"),
                                Upload(local.Path(), {{"Recursive", true}}).Set("IgnoreFailure", true),
                                FtpAction("action.ftp.remotdir.get", {{"JQVariable", "Dir"}}));
    EXPECT_THAT(run.Log(), HasText("FTP Mirror failed. "));
    EXPECT_FALSE(run.Log().contains("FTP Mirror succeeded")) << run.Log().toStdString();
    // The connection is back where the mirror found it.
    EXPECT_EQ(run["Dir"], "/");
    // "locked" was created but could not be entered, so it stays empty, while the file at the top
    // is still sent. Both files are called "f", so storing without the change of folder would hit
    // the wrong one.
    EXPECT_EQ(ShellOutput("cd " + ShellWord(server.Files() + "/m") + " && find . | sort").trimmed(),
              ".\n./f\n./locked");
}

} // namespace
} // namespace Quillax::Test
