#include "FtpPeers.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Shell.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace Quillax::Test {
namespace {

/// A server that sends 4 KiB a second, and "m/slow" on it that would take half a minute.
constexpr char SendsSlowly[] = R"(
from pyftpdlib.handlers import ThrottledDTPHandler
dtp = ThrottledDTPHandler
dtp.write_limit = 4096
handler.dtp_handler = dtp
)";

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

} // namespace
} // namespace Quillax::Test
