#include "FtpPeers.h"

#include "Core/Stepping/ProjectRunner.h"
#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Program.h"
#include "Support/Sandbox.h"
#include "Support/Shell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace Quillax::Test {
namespace {

/// A server that sends 4 KiB a second, and "m/slow" on it that would take half a minute.
const QString SendsSlowly = ThrottledTransfers(0, 4096);

TEST(FtpStops, AStopEndsTheTransferUnderWayAtOnceAndKeepsTheOldFile)
{
    const struct {
        const char* Name;
        std::function<TNode(int port, const QString& folder)> Action;
        const char* AbortText;
    } cases[] = {
        {"download",
         [](int, const QString& folder) {
             return FtpAction("action.ftp.file.download", {{"FileName", "m/slow"},
                                                           {"DownloadDir", folder},
                                                           {"DownloadFileName", "slow"},
                                                           {"AllowOverwrite", true},
                                                           {"DetailedLogging", true},
                                                           {"MaxRetryAttempts", 2}});
         },
         "File Download failed.\nOperation aborted"},
        {"mirror",
         [](int, const QString& folder) {
             return TNode("action.ftp.mirror", {{"ConnectionName", "ftp"},
                                                {"MirrorOperation", "moRemoteToLocal"},
                                                {"LocalDir", folder},
                                                {"SpecifyRemoteDir", true},
                                                {"RemoteDir", "m"},
                                                {"CheckFileSize", true},
                                                {"SkipSkewCheck", true},
                                                {"DetailedLogging", true}});
         },
         "FTP Mirror aborted"},
        {"scripted get",
         [](int port, const QString& folder) {
             return TNode(
                 "action.ftp.script",
                 {{"Host", "127.0.0.1"},
                  {"Port", port},
                  {"UserID", "user"},
                  {"Password", FtpPassword},
                  {"DetailedLogging", true}},
                 {Action("ftp.script.downloadfile", {{"RemoteFile", "m/slow"}, {"LocalFile", folder + "/slow"}}),
                  Action("ftp.script.makedir", {{"RemoteDir", "after"}})});
         },
         "Operation aborted"},
    };
    for (const auto& c : cases) {
        const TPyFtpd server(SendsSlowly);
        ShellOutput("mkdir " + ShellWord(server.Files() + "/m") + " && head -c 120000 /dev/urandom > " +
                    ShellWord(server.Files() + "/m/slow"));
        const TScratchFolder local{{"slow", "old"}};
        auto run = Prepare(FtpConnect(server.Port(), "user"), c.Action(server.Port(), local.Path()));
        run.Start().AwaitLine("RETR ");
        QElapsedTimer watch;
        watch.start();
        // Stop waits for the end of the run, which the transfer would otherwise hold up for half a minute.
        run.Stop();
        EXPECT_LT(watch.elapsed(), 5000) << c.Name;
        EXPECT_TRUE(run.Failed()) << c.Name;
        EXPECT_THAT(run, FailsWith(c.AbortText)) << c.Name;
        EXPECT_EQ(run.Log().count(QRegularExpression(" : RETR |Sent: RETR")), 1) << c.Name;
        EXPECT_EQ(local.Read("slow"), "old") << c.Name;
        EXPECT_EQ(In(local, "ls -A"), "slow") << c.Name;
    }
}

TEST(FtpStops, AStopBetweenTheServersAcceptanceAndTheFirstDataGivesTheMirrorsAbortText)
{
    // The server accepts the download, then sends nothing for three seconds.
    const TPyFtpd server(R"(
import time
class Late(ReadWrapper):
    first = True
    def read(self, size):
        if self.first:
            self.first = False
            time.sleep(3)
        return self.file.read(size)
read_through(Late)
)");
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m") + " && printf newer > " +
                ShellWord(server.Files() + "/m/f"));
    const TScratchFolder local{{"f", "old"}};
    auto run =
        Prepare(FtpConnect(server.Port(), "user"), TNode("action.ftp.mirror", {{"ConnectionName", "ftp"},
                                                                               {"MirrorOperation", "moRemoteToLocal"},
                                                                               {"LocalDir", local.Path()},
                                                                               {"SpecifyRemoteDir", true},
                                                                               {"RemoteDir", "m"},
                                                                               {"CheckFileSize", true},
                                                                               {"SkipSkewCheck", true},
                                                                               {"DetailedLogging", true}}));
    static const QRegularExpression accepted("RETR [^\n]*\nRecv: [^\n]* 1[25]\\d ");
    run.Start().Await([&] { return accepted.match(run.Log()).hasMatch(); });
    run.Stop();
    EXPECT_THAT(run, FailsWith("FTP Mirror aborted"));
    EXPECT_FALSE(run.Errors().contains("FTP Mirror failed")) << run.Transcript();
    EXPECT_EQ(local.Read("f"), "old");
}

TEST(FtpStops, WhatWakesOnAStopFindsTheActionStopped)
{
    // The stop event wakes the operation, which then asks whether it was stopped: the answer is yes from the first
    // moment, however late the stopping thread gets to its next step.
    for (const char* type : {"action.ftp.mirror", "action.ftp.upload.file", "action.ftp.file.download"}) {
        auto run = Prepare(FtpAction(type));
        auto& action = run.Find<TFTPBaseAction>();
        bool stoppedWhenWoken = false;
        const TSubscription woken =
            action.StopEvent().Subscribe([&] { stoppedWhenWoken = action.IsOperationAborted(); });
        action.StopSignalled();
        EXPECT_TRUE(stoppedWhenWoken) << type;
    }
}

/// Servers that stall an upload: one freezes once it has read 64 KiB of the data, one takes it all and never answers.
constexpr char StopsReading[] = R"(
import time
from pyftpdlib.handlers import DTPHandler
class Freezing(DTPHandler):
    def handle_read(self):
        DTPHandler.handle_read(self)
        if self.tot_bytes_received >= 65536:
            time.sleep(3600)
    handle_read_event = handle_read
handler.dtp_handler = Freezing
)";
constexpr char NeverAnswers[] = R"(
from pyftpdlib.handlers import DTPHandler
class Mute(DTPHandler):
    def close(self):
        if self.receive:
            self._resp = None
        DTPHandler.close(self)
handler.dtp_handler = Mute
)";

/// Where an upload goes: the server's port, the login, and the remote folder that takes "big".
struct TUploadPeer {
    int Port;
    QString User = "user";
    QString Folder = "m";
};

/// The three uploads that hold a stop off while their file is in flight, of "big" in `folder` into the peer's folder.
struct THeldUpload {
    const char* Name;
    std::function<TNode(const TUploadPeer& peer, const QString& folder)> Action;
};
const THeldUpload HeldUploads[] = {
    {"upload",
     [](const TUploadPeer& peer, const QString& folder) {
         return FtpAction("action.ftp.upload.file", {{"LocalDir", folder},
                                                     {"FileSpec", "big"},
                                                     {"RemoteFile", peer.Folder + "/big"},
                                                     {"DetailedLogging", true}});
     }},
    {"scripted put",
     [](const TUploadPeer& peer, const QString& folder) {
         return TNode(
             "action.ftp.script",
             {{"Host", "127.0.0.1"},
              {"Port", peer.Port},
              {"UserID", peer.User},
              {"Password", FtpPassword},
              {"DetailedLogging", true}},
             {Action("ftp.script.uploadfile", {{"LocalFile", folder + "/big"}, {"RemoteFile", peer.Folder + "/big"}}),
              Action("ftp.script.makedir", {{"RemoteDir", peer.Folder + "/after"}})});
     }},
    {"mirror up",
     [](const TUploadPeer& peer, const QString& folder) {
         return TNode("action.ftp.mirror", {{"ConnectionName", "ftp"},
                                            {"MirrorOperation", "moLocalToRemote"},
                                            {"LocalDir", folder},
                                            {"SpecifyRemoteDir", true},
                                            {"RemoteDir", peer.Folder},
                                            {"CheckFileSize", true},
                                            {"SkipSkewCheck", true},
                                            {"DetailedLogging", true}});
     }},
};

/// A server of `script` with the folder "m", a local folder with a 20 MB "big", and the upload of it.
struct TStalledUpload {
    TStalledUpload(const char* script, const THeldUpload& upload) : Server(script)
    {
        ShellOutput("mkdir " + ShellWord(Server.Files() + "/m"));
        In(Local, "head -c 20000000 /dev/zero > big");
        Parts = Test::Nodes(FtpConnect(Server.Port(), "user"), upload.Action({Server.Port()}, Local.Path()));
    }
    TPyFtpd Server;
    TScratchFolder Local;
    TNodes Parts;
};

constexpr char GivenUp[] = "nothing has moved for 5 s since the stop, so the upload ends unfinished";

TEST(FtpStops, AStopEndsAnUploadWhoseServerHasStalledOnceNothingHasMovedForAFewSeconds)
{
    for (const char* script : {StopsReading, NeverAnswers})
        for (const THeldUpload& upload : HeldUploads) {
            const TStalledUpload stalled(script, upload);
            const QString name = QString(upload.Name) + (script == StopsReading ? ", stops reading" : ", no answer");
            TTestRun run(stalled.Parts);
            // After the command the data is under way, or all sent and waiting for the server's answer.
            run.Start().AwaitLine("STOR ");
            QElapsedTimer watch;
            watch.start();
            run.Stop();
            EXPECT_GE(watch.elapsed(), 4000) << name;
            EXPECT_LT(watch.elapsed(), 12000) << name;
            EXPECT_TRUE(run.Failed()) << name;
            EXPECT_THAT(run.Log(), HasText(GivenUp)) << name;
            EXPECT_FALSE(QFile::exists(stalled.Server.Files() + "/m/after")) << name;
        }
}

/// vsftpd that takes 100 kB a second, with an old "pub/m/big" that the upload of 1.2 MB of "big" replaces: the
/// socket's buffers fill at once and then drain for seconds on end, in which the upload writes nothing while the
/// server goes on taking.
struct TSlowServer {
    explicit TSlowServer(bool tls = false, int bytesASecond = 100000, int fileSize = 1200000)
        : Server({.Tls = tls, .Extra = {"anon_max_rate=" + QString::number(bytesASecond)}})
    {
        const QString old = ShellWord(Server.Files() + "/m/big");
        ShellOutput("mkdir -m 777 " + ShellWord(Server.Files() + "/m") + " && printf old > " + old + " && chmod 666 " +
                    old + " && touch -d 2000-01-01 " + old);
        In(Local, "head -c " + QString::number(fileSize) + " /dev/urandom > big");
    }
    TNodes Upload(const THeldUpload& upload, bool tls = false, bool detailed = true) const
    {
        TNode connect = FtpConnect(Server.Port());
        if (tls)
            connect = connect.Set("UseSSL", true).Set("TLSMode", "ExplicitTLS").Set("EncryptDataChannel", true);
        return Test::Nodes(
            connect,
            upload.Action({Server.Port(), "anonymous", "pub/m"}, Local.Path()).Set("DetailedLogging", detailed));
    }
    bool ArrivedWhole() const
    {
        return In(Local, "cmp -s big " + ShellWord(Server.Files() + "/m/big") + " && echo same || echo differ") ==
               "same";
    }
    TVsftpd Server;
    TScratchFolder Local;
};

TEST(FtpStops, AStopLetsAnUploadToASlowButLiveServerArriveWholeWhileItsBuffersDrain)
{
    const struct {
        const THeldUpload& Upload;
        bool Tls;
    } cases[] = {{HeldUploads[0], false}, {HeldUploads[1], false}, {HeldUploads[2], false}, {HeldUploads[0], true}};
    for (const auto& c : cases) {
        const QString name = QString(c.Upload.Name) + (c.Tls ? " over TLS" : "");
        const TSlowServer slow(c.Tls);
        TTestRun run(slow.Upload(c.Upload, c.Tls));
        run.Start().AwaitLine("STOR ");
        run.Stop();
        EXPECT_TRUE(run.Failed()) << name;
        EXPECT_THAT(run.Log(), Not(HasText("nothing has moved"))) << name << run.Transcript();
        EXPECT_TRUE(slow.ArrivedWhole()) << name;
        EXPECT_THAT(slow.Server.Log(), HasText("OK UPLOAD")) << name;
        EXPECT_FALSE(QFile::exists(slow.Server.Files() + "/m/after")) << name;
    }
}

TEST(FtpStops, AStopHeldByAServerThatHoldsTheWholeFileButDoesNotAnswerSaysSoAndATerminateEndsItAtOnce)
{
    // 150 kB at 8 kB a second: the socket's buffers take the file and the end at once, and the server reads it for
    // some seconds, up to 64 KiB at a time, before it answers.
    constexpr char Held[] =
        "The stop waits for the server, which holds the whole file, to answer; interrupt again to stop waiting";
    const struct {
        const THeldUpload& Upload;
        bool Detailed;
    } cases[] = {{HeldUploads[0], true}, {HeldUploads[1], true}, {HeldUploads[2], true}, {HeldUploads[0], false}};
    for (const auto& c : cases) {
        const QString name = QString(c.Upload.Name) + (c.Detailed ? "" : ", no detailed log");
        const TSlowServer slow(false, 8000, 150000);
        TTestRun run(slow.Upload(c.Upload, false, c.Detailed));
        if (c.Detailed)
            run.Start().AwaitLine("STOR ");
        else {
            // Without the conversation in the log, the last line before the command; the connection stands already.
            run.Start().AwaitLine("Total upload size will be");
            QThread::msleep(1000);
        }
        QElapsedTimer watch;
        watch.start();
        run.Runner().Stop();
        run.AwaitLine(Held);
        EXPECT_GE(watch.elapsed(), 4000) << name;
        EXPECT_LT(watch.elapsed(), 9000) << name;
        // The action's own line, not the protocol log's, and said once.
        EXPECT_EQ(run.Lines().count(Held), 1) << name << run.Transcript();
        EXPECT_TRUE(run.Runner().IsRunActive()) << name;
        watch.restart();
        run.Terminate();
        EXPECT_LT(watch.elapsed(), 2000) << name;
        EXPECT_TRUE(run.Failed()) << name;
        EXPECT_EQ(run.Lines().count(Held), 1) << name;
        EXPECT_THAT(run.Log(), Not(HasText("nothing has moved"))) << name;
        // The server held every byte and the end before the break, which takes none of it back: it reads on to the
        // end of the file, and what it keeps under the file's name is never cut.
        slow.Server.AwaitLog(" UPLOAD: ");
        EXPECT_TRUE(slow.ArrivedWhole() || In(slow.Local, "cat " + ShellWord(slow.Server.Files() + "/m/big")) == "old")
            << name;
        EXPECT_FALSE(QFile::exists(slow.Server.Files() + "/m/after")) << name;
    }
}

TEST(FtpStops, ATerminatedUploadBreaksItsDataConnectionSoThatTheServerTakesNoCutFileForWhole)
{
    // Once the command is out, and once the server has accepted it and the data is under way.
    for (const char* line : {"STOR ", " : 150 "}) {
        const TSlowServer slow;
        TTestRun run(slow.Upload(HeldUploads[0]));
        run.Start().AwaitLine(line);
        run.Terminate();
        EXPECT_TRUE(run.Failed()) << line;
        // Ended, rather than broken, the connection would hand the server what its buffers hold and then the end of
        // what looks like a whole file, in the old one's place.
        // The server tells the reset when it next reads, after a pause of its rate.
        const QString log = slow.Server.AwaitLog(" UPLOAD: ");
        EXPECT_THAT(log, HasText("FAIL UPLOAD")) << line;
        EXPECT_THAT(log, Not(HasText("OK UPLOAD"))) << line;
        EXPECT_FALSE(slow.ArrivedWhole()) << line;
    }
}

TEST(FtpStops, OneStopLetsTheMirrorsFileInFlightFinishAndSendsNoOther)
{
    // The server takes 64 KiB a second: each file is under way for some seconds.
    const TPyFtpd server(ThrottledTransfers(65536));
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    In(local, "for name in a b c d; do head -c 262144 /dev/zero > $name; done");
    auto run = Prepare(FtpConnect(server.Port(), "user"), HeldUploads[2].Action({server.Port()}, local.Path()));
    run.Start().AwaitLine("STOR ");
    run.Stop();
    EXPECT_THAT(run, FailsWith("FTP Mirror aborted"));
    EXPECT_EQ(run.Log().count("STOR "), 1) << run.Transcript();
    const QStringList sent = QDir(server.Files() + "/m").entryList(QDir::Files);
    ASSERT_EQ(sent.size(), 1) << run.Transcript();
    EXPECT_EQ(QFileInfo(server.Files() + "/m/" + sent[0]).size(), 262144);
}

/// Runs `project` with the console host, which gets one SIGTERM once the upload's STOR is out.
TShellResult RunWithSigtermAtStor(const QString& project)
{
    const QString pipe = ShellWord(project + ".pipe");
    return Shell("mkfifo " + pipe + "; " + OrvantaCommand({project}) + " >" + pipe +
                 " 2>&1 & program=$!\nwhile read -r line; do echo \"$line\"; case $line "
                 "in *STOR*) kill -TERM $program;; esac; done <" +
                 pipe + "\nwait $program");
}

TEST(FtpStops, OneSigtermEndsTheRunOfAStalledUploadAsAStoppedRun)
{
    for (const THeldUpload& upload : HeldUploads) {
        const TStalledUpload stalled(StopsReading, upload);
        const QString project = stalled.Local / "Upload.ovp5";
        TTestRun(stalled.Parts).Application()->SaveProject(project, false);
        RunSandboxed(stalled.Local, [&] {
            QElapsedTimer watch;
            watch.start();
            const TShellResult result = RunWithSigtermAtStor(project);
            EXPECT_LT(watch.elapsed(), 20000) << upload.Name;
            EXPECT_EQ(result.ExitCode, 8) << upload.Name << result.Output.toStdString();
            EXPECT_THAT(result.Output, HasText("Run stopped")) << upload.Name;
            EXPECT_THAT(result.Output, HasText(GivenUp)) << upload.Name;
        });
    }
}

TEST(FtpStops, OneSigtermLetsAnUploadToASlowServerArriveWholeAndEndsTheRunAsAStoppedRun)
{
    const TSlowServer slow;
    const QString project = slow.Local / "Upload.ovp5";
    TTestRun(slow.Upload(HeldUploads[0])).Application()->SaveProject(project, false);
    RunSandboxed(slow.Local, [&] {
        const TShellResult result = RunWithSigtermAtStor(project);
        EXPECT_EQ(result.ExitCode, 8) << result.Output.toStdString();
        EXPECT_THAT(result.Output, HasText("Run stopped"));
        EXPECT_THAT(result.Output, Not(HasText("nothing has moved")));
    });
    EXPECT_TRUE(slow.ArrivedWhole());
}

} // namespace
} // namespace Quillax::Test
