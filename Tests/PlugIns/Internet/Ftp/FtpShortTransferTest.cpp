/*
 * Checks what the FTP actions do when a server ends a download early yet reports it as complete. A
 * scripted server cuts each file after 7,000 bytes, and a local folder holds an older copy whose
 * fate tells the outcome. Where a size was announced, the run must fail and leave the old copy
 * alone, or, for a resumed download, keep the longer part. Where none was announced, the short
 * file is accepted.
 */
#include "FtpPeers.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

/// A script for `TPyFtpd`: every file it sends ends after 7,000 bytes, with a 226 as if it were whole, while SIZE
/// and the listings give the file's real size. With `NoSize` it also refuses SIZE.
constexpr char EndsEveryDownloadEarly[] = R"(
class Short(ReadWrapper):
    sent = 0
    def read(self, size):
        data = self.file.read(min(size, 7000 - self.sent))
        self.sent += len(data)
        return data
read_through(Short)
)";

constexpr char NoSize[] = R"(
class NoSize(handler):
    def ftp_SIZE(self, path):
        self.respond("550 Not here.")
handler = NoSize
)";

/// Answers SIZE in ASCII mode too, with the size of the file as stored, as many servers do.
constexpr char SizeInAscii[] = R"(
class SizeInAscii(handler):
    def ftp_SIZE(self, path):
        type_, self._current_type = self._current_type, "i"
        try:
            super().ftp_SIZE(path)
        finally:
            self._current_type = type_
handler = SizeInAscii
)";

/// A server with "m/big" of 1,000,000 bytes that it cuts short, and a local folder where an older "big" holds "old".
struct TShortServer {
    // `more` is appended to the script that cuts downloads short, so a server given `NoSize` or
    // `SizeInAscii` still ends each file after 7,000 bytes.
    explicit TShortServer(const QString& more = {}) : server(EndsEveryDownloadEarly + more)
    {
        ShellOutput("mkdir " + ShellWord(server.Files() + "/m") + " && head -c 1000000 /dev/urandom > " +
                    ShellWord(server.Files() + "/m/big"));
        // The old date makes the local file differ from the server's fresh one by date as well as
        // by size, and the mirror that does not check sizes has only the date to go by.
        In(local, "touch -d 2001-01-01 big");
    }

    const TPyFtpd server;
    const TScratchFolder local{{"big", "old"}};
};

TNode Download(const TShortServer& short_, TProperties more = {})
{
    TProperties properties{{"FileName", "m/big"},
                           {"DownloadDir", short_.local.Path()},
                           {"DownloadFileName", "big"},
                           {"AllowOverwrite", true}};
    // The extra properties are appended, not merged: with "AllowOverwrite" false in `more`, the
    // list holds that name twice, the default first and the caller's value after it.
    properties.insert(properties.end(), more.begin(), more.end());
    return FtpAction("action.ftp.file.download", properties);
}

TNode Mirror(const TShortServer& short_, bool checkFileSize)
{
    return TNode("action.ftp.mirror", {{"ConnectionName", "ftp"},
                                       {"MirrorOperation", "moRemoteToLocal"},
                                       {"LocalDir", short_.local.Path()},
                                       {"SpecifyRemoteDir", true},
                                       {"RemoteDir", "m"},
                                       {"CheckFileSize", checkFileSize},
                                       {"CheckFileDate", true},
                                       {"MirrorDateTime", true},
                                       {"SkipSkewCheck", true}});
}

TNode ScriptGet(const TShortServer& short_)
{
    // The script logs in by its own host, port and user instead of naming the connection "ftp".
    // Its "%Pass%" stands for the variable that the tests put first in the run.
    return TNode("action.ftp.script",
                 {{"Host", "127.0.0.1"}, {"Port", short_.server.Port()}, {"UserID", "user"}, {"Password", "%Pass%"}},
                 {Action("ftp.script.downloadfile", {{"RemoteFile", "m/big"}, {"LocalFile", short_.local / "big"}})});
}

TEST(FtpShortTransfers, ADownloadThatEndsBeforeTheAnnouncedSizeFailsAndKeepsTheOldFile)
{
    const struct {
        const char* Name;
        std::function<TNode(const TShortServer&)> Action;
    } cases[] = {
        {"download", [](const TShortServer& s) { return Download(s); }},
        {"mirror checking sizes", [](const TShortServer& s) { return Mirror(s, true); }},
        {"mirror checking dates", [](const TShortServer& s) { return Mirror(s, false); }},
        {"scripted get", [](const TShortServer& s) { return ScriptGet(s); }},
    };
    for (const auto& c : cases) {
        const TShortServer short_;
        const auto run =
            RunActions(Password("Pass", FtpPassword), FtpConnect(short_.server.Port(), "user"), c.Action(short_));
        EXPECT_THAT(run, FailsWith("Transfer ended after 7000 of 1000000 bytes")) << c.Name;
        EXPECT_EQ(short_.local.Read("big"), "old") << c.Name;
        // A lone "big" shows that no partial file is left beside the old one.
        EXPECT_EQ(In(short_.local, "ls -A"), "big") << c.Name;
    }
}

TEST(FtpShortTransfers, AnAsciiDownloadIsHeldToTheAnnouncedSizeToo)
{
    // ASCII only ever adds carriage returns on the wire, so fewer bytes than announced are a cut there as well.
    const struct {
        const char* Name;
        std::function<TNode(const TShortServer&)> Action;
    } cases[] = {
        {"download", [](const TShortServer& s) { return Download(s); }},
        {"scripted get", [](const TShortServer& s) { return ScriptGet(s).Set("TransferType", "Ascii"); }},
    };
    for (const auto& c : cases) {
        const TShortServer short_(SizeInAscii);
        // One letter repeated has no line ends, so ASCII mode has nothing to add a carriage return
        // to and the count stays at exactly 7000.
        ShellOutput("head -c 1000000 /dev/zero | tr '\\0' a > " + ShellWord(short_.server.Files() + "/m/big"));
        const auto run =
            RunActions(Password("Pass", FtpPassword),
                       FtpConnect(short_.server.Port(), "user").Set("TransferType", "Ascii"), c.Action(short_));
        EXPECT_THAT(run, FailsWith("Transfer ended after 7000 of 1000000 bytes")) << c.Name;
        EXPECT_EQ(short_.local.Read("big"), "old") << c.Name;
        EXPECT_EQ(In(short_.local, "ls -A"), "big") << c.Name;
    }
}

TEST(FtpShortTransfers, AResumedDownloadKeepsWhatArrivedAsTheNextResumePoint)
{
    const TShortServer short_;
    // The server counts only what it sends in this transfer, so the file ends at 1000 + 7000 =
    // 8000 bytes. The test compares the length alone, as these letters are not the server's first
    // 1000 bytes.
    short_.local.Write("big", std::string(1000, 'x'));
    const auto run = RunActions(FtpConnect(short_.server.Port(), "user"),
                                Download(short_, {{"AllowOverwrite", false}, {"AllowResume", true}}));
    EXPECT_THAT(run, FailsWith("Transfer ended after 8000 of 1000000 bytes"));
    EXPECT_EQ(short_.local.Read("big").size(), 8000u);
}

TEST(FtpShortTransfers, WithoutAnAnnouncedSizeTheServersWordIsTaken)
{
    // With SIZE refused, the download has no total to hold the 7000 bytes against, so the server's
    // 226 decides and the short file replaces "old".
    const TShortServer short_(NoSize);
    const auto run = RunActions(FtpConnect(short_.server.Port(), "user"), Download(short_));
    EXPECT_THAT(run.Log(), HasText("File Downloaded : 7000 bytes"));
    EXPECT_EQ(short_.local.Read("big").size(), 7000u);
}

} // namespace
} // namespace Quillax::Test
