/*
 * Drives the FTP mirror and diff actions against real vsftpd and pyftpdlib servers and checks what
 * is left on both sides. A test lays out the server's files through the shell and the local files
 * in scratch folders, then runs a connect action followed by a mirror or diff action that uses the
 * same connection. Results are read back from disk with find, cat, ls or diff rather than over
 * FTP, so a wrong listing by the action cannot hide a wrong transfer. Log lines then show whether
 * a file was sent, skipped, deleted or refused.
 */
#include "FtpPeers.h"

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffAction.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Sandbox.h"
#include "Support/Shell.h"

#include <QElapsedTimer>

namespace Quillax::Test {
namespace {

// Entries in extra are appended behind the defaults, not merged with them. A test that passes
// {"Recursive", false} therefore hands over two values for that property and relies on the later
// one winning, so extra has to stay last.
TNode Mirror(const QString& direction, const QString& local, const QString& remote, TProperties extra = {})
{
    TProperties properties{{"MirrorOperation", direction},
                           {"LocalDir", local},
                           {"SpecifyRemoteDir", true},
                           {"RemoteDir", remote},
                           {"Recursive", true},
                           {"IncludeEmptyDirs", true},
                           {"MirrorDateTime", true},
                           {"CheckFileSize", true},
                           {"CheckFileDate", true},
                           {"LogFiles", true}};
    for (auto& property : extra)
        properties.push_back(property);
    return FtpAction("action.ftp.mirror", std::move(properties));
}

// Gives "same" when the trees match, since diff then prints nothing and exits with 0, which lets
// echo run. Otherwise the result is diff's own report, which a failed expectation prints. Links
// are compared as links, so a link present on one side alone counts as a difference.
QString Diff(const QString& first, const QString& second)
{
    return ShellOutput("diff -r --no-dereference " + ShellWord(first) + " " + ShellWord(second) + " && echo same")
        .trimmed();
}

/// A tree with blanks, UTF-8, names equal but for case, an empty folder and a link to a folder outside.
void FillSource(const TScratchFolder& local, const TScratchFolder& outside)
{
    local.Write("a b.txt", "first");
    local.Write("ünï/çødé.bin", "unicode");
    local.Write("a", "lower");
    local.Write("A", "upper");
    local.Write("deep/er/x", "x");
    // The redirect needs the folder "deep", which the write of "deep/er/x" above has made.
    // "empty/inner" holds no file at any level, so it reaches the other side only because Mirror
    // asks for empty folders.
    In(local, "mkdir -p empty/inner && head -c 200000 /dev/urandom > 'deep/big one'");
    outside.Write("secret", "outside");
    // The target is another scratch folder, so a mirror that followed the link would carry
    // "secret" to the server.
    In(local, "ln -s " + ShellWord(outside.Path()) + " outside");
}

// The same server folder comes in twice: remote is its path as the FTP login sees it, remoteFiles
// its path on disk. For vsftpd "pub/m" and Files() + "/m" are one folder; for pyftpdlib "m" is.
// The function returns void because the ASSERT macros inside it need that.
template <class TPeer>
void MirrorBothWays(const TPeer& server, const QString& user, const QString& remote, const QString& remoteFiles)
{
    const TScratchFolder local, outside, back;
    FillSource(local, outside);
    // Each call connects anew, so a second run knows nothing of the first except what the two file
    // trees tell it.
    const auto up = [&] {
        return RunActions(FtpConnect(server.Port(), user), Mirror("moLocalToRemote", local.Path(), remote));
    };
    const auto first = up();
    ASSERT_THAT(first, Succeeds());
    EXPECT_THAT(first.Log(), HasText("FTP Mirror succeeded"));
    // The names are expected in byte order, "A" before "a" and "ünï" last. "outside" is missing
    // because the link is not uploaded.
    EXPECT_EQ(ShellOutput("ls -A " + ShellWord(remoteFiles)).trimmed(), "A\na\na b.txt\ndeep\nempty\nünï");
    // The server has no counterpart for the link, so diff would report it. It is put back
    // afterwards so that the second upload meets the same source as the first.
    In(local, "rm outside");
    EXPECT_EQ(Diff(local.Path(), remoteFiles), "same");
    In(local, "ln -s " + ShellWord(outside.Path()) + " outside");
    const auto second = up();
    EXPECT_THAT(second, Succeeds());
    // The first run gave the copies the dates of their sources, so size and date both match and no
    // file should be sent again. The log is printed on failure to show which one was.
    EXPECT_FALSE(second.Log().contains("Uploaded [")) << second.Log().toStdString();

    const auto down = [&] {
        return RunActions(FtpConnect(server.Port(), user), Mirror("moRemoteToLocal", back.Path(), remote));
    };
    ASSERT_THAT(down(), Succeeds());
    EXPECT_EQ(Diff(back.Path(), remoteFiles), "same");
    const auto again = down();
    EXPECT_THAT(again, Succeeds());
    EXPECT_FALSE(again.Log().contains("Downloaded [")) << again.Log().toStdString();
    // The local source tree linked to this folder during both uploads; its file must come through
    // unaltered.
    EXPECT_EQ(outside.Read("secret"), "outside");
}

// Mode 777 lets the anonymous login write to the folder, whichever account the server uses for it.
TEST(FtpMirror, MirrorsBothWaysOverListAndTransfersNothingTheSecondTime)
{
    const TVsftpd server;
    ShellOutput("mkdir -m 777 " + ShellWord(server.Files() + "/m"));
    MirrorBothWays(server, "anonymous", "pub/m", server.Files() + "/m");
}

// pyftpdlib answers MLSD, which states type, size and time as separate facts, so this run reads
// its listings another way than the vsftpd one.
TEST(FtpMirror, MirrorsBothWaysOverMlsdAndTransfersNothingTheSecondTime)
{
    const TPyFtpd server;
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    MirrorBothWays(server, "user", "m", server.Files() + "/m");
}

TEST(FtpMirror, MirrorsNamesThatAreNotUtf8ByteForByte)
{
    // A server that keeps such names as they come.
    const TPyFtpd server("handler.unicode_errors = 'surrogateescape'");
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local, back;
    // Octal 351 is the single byte 0xE9, an "é" in Latin-1 that is not valid UTF-8 on its own. The
    // shell's printf makes the name because a QString could not carry that byte unchanged.
    In(local, "printf latin > \"$(printf 'caf\\351')\"");
    ASSERT_THAT(RunActions(FtpConnect(server.Port(), "user"), Mirror("moLocalToRemote", local.Path(), "m")),
                Succeeds());
    ASSERT_THAT(RunActions(FtpConnect(server.Port(), "user"), Mirror("moRemoteToLocal", back.Path(), "m")), Succeeds());
    // od prints the stored name byte by byte, so a replaced or re-encoded character would show.
    // The final \n is the line end that ls writes, and simplified() folds od's padding into single
    // blanks.
    EXPECT_EQ(ShellOutput("ls " + ShellWord(server.Files() + "/m") + " | od -An -c").simplified(), "c a f 351 \\n");
    EXPECT_EQ(Diff(local.Path(), back.Path()), "same");
}

// Sets one trap for each way a remote name can look like an orphan: left out by the file spec,
// matched by the exclude list, hidden behind a local link, or differing in case alone.
TEST(FtpMirror, DeletesOnlyRealOrphansOnTheServer)
{
    const TVsftpd server;
    const QString remote = server.Files() + "/m";
    const TScratchFolder local{{"keep.txt", "newer"}, {"skip.log", "local"}, {"x.tmp", "local"},
                               {"a.txt", "a"},        {"Readme.txt", "r"},   {"sub/in.txt", "in"}};
    const TScratchFolder outside{{"o", "o"}};
    In(local, "ln -s " + ShellWord(outside.Path()) + " linked");
    // "gone", "orphan.txt", "A.txt" and "sub/orphan.txt" are the names that must go. The closing
    // chmod lets the anonymous login delete and overwrite what the test's own account created.
    ShellOutput(
        "mkdir -p " + ShellWord(remote + "/gone/deeper") + " " + ShellWord(remote + "/linked") + " " +
        ShellWord(remote + "/sub") + " && cd " + ShellWord(remote) +
        " && printf old > keep.txt && printf remote > skip.log && printf remote > x.tmp && printf o > orphan.txt"
        " && printf a > a.txt && printf A > A.txt && printf R > README.TXT && printf l > linked/l"
        " && printf g > gone/deeper/g && printf s > sub/orphan.txt && printf i > sub/in.txt && chmod -R 777 .");
    // The file spec does not shield an orphan: "gone/deeper/g" does not end in ".txt", yet it has
    // no local twin and is deleted. "skip.log" fails the spec too but exists locally, so it stays
    // and is not overwritten.
    const auto run = RunActions(
        FtpConnect(server.Port()),
        Mirror(
            "moLocalToRemote", local.Path(), "pub/m",
            {{"DeleteOrphans", true}, {"UseFileSpec", true}, {"FileSpec", ".txt"}, {"ExcludeList", "RegEx=\\.tmp$"}}));
    ASSERT_THAT(run, Succeeds());
    // The filtered and linked names are the source's still; "A.txt" has no twin, "README.TXT" pairs with "Readme.txt".
    EXPECT_EQ(
        ShellOutput("cd " + ShellWord(remote) + " && find . | sort").trimmed(),
        ".\n./README.TXT\n./Readme.txt\n./a.txt\n./keep.txt\n./linked\n./linked/l\n./skip.log\n./sub\n./sub/in.txt\n"
        "./x.tmp");
    // cat joins both files: "newer" shows that keep.txt was replaced, "remote" that skip.log kept
    // the server's content.
    EXPECT_EQ(ShellOutput("cat " + ShellWord(remote + "/keep.txt") + " " + ShellWord(remote + "/skip.log")),
              "newerremote");
    EXPECT_THAT(run.Log(), HasText("Deleted remote orphan [/pub/m/gone/deeper/g]"));
}

TEST(FtpMirror, DeletesOnlyRealOrphansLocallyAndNeverThroughALink)
{
    const TPyFtpd server;
    const QString remote = server.Files() + "/m";
    ShellOutput("mkdir -p " + ShellWord(remote + "/sub") + " && cd " + ShellWord(remote) +
                " && printf a > a && printf n > new.txt && printf s > sub/s");
    const TScratchFolder local{{"a", "a"}, {"A", "A"}, {"orphan", "o"}, {"sub/gone", "g"}, {"x.tmp", "t"}};
    const TScratchFolder outside{{"precious", "p"}};
    // The link is itself an orphan and goes, but its target must not be emptied on the way. The
    // pipe has no counterpart on the server either and is expected to stay.
    In(local, "ln -s " + ShellWord(outside.Path()) + " link && mkfifo pipe");
    // Only the local folder may change; the outside folder stays out of reach should the code go wrong.
    RunSandboxed(local, [&] {
        const auto run = RunActions(
            FtpConnect(server.Port(), "user"),
            Mirror("moRemoteToLocal", local.Path(), "m", {{"DeleteOrphans", true}, {"ExcludeList", "RegEx=\\.tmp$"}}));
        // A failed ASSERT leaves the lambda alone, so the checks after the sandbox still run and
        // show what became of both folders.
        ASSERT_THAT(run, Succeeds());
    });
    // "A" is gone although "a" exists on the server: the local "a" is the exact match and takes
    // that pairing. "x.tmp" stays because the exclude list covers it.
    EXPECT_EQ(In(local, "find . | sort"), ".\n./a\n./new.txt\n./pipe\n./sub\n./sub/s\n./x.tmp");
    EXPECT_EQ(outside.Read("precious"), "p");
}

TEST(FtpMirror, KeepsDotFilesThatAListingOverListShows)
{
    // vsftpd offers no MLSD, and its plain LIST leaves dot files out.
    const TVsftpd server;
    const QString remote = server.Files() + "/m";
    ShellOutput("mkdir -p " + ShellWord(remote + "/.dir") + " && cd " + ShellWord(remote) +
                " && printf k > .keep && printf i > .dir/.in && chmod -R 777 .");
    const TScratchFolder local{{".keep", "k"}, {".dir/.in", "i"}, {".orphan", "o"}};
    RunSandboxed(local, [&] {
        ASSERT_THAT(RunActions(FtpConnect(server.Port()),
                               Mirror("moRemoteToLocal", local.Path(), "pub/m", {{"DeleteOrphans", true}})),
                    Succeeds());
    });
    // Were ".keep" and ".dir" missing from the listing, they would pass for local orphans and be
    // deleted along with ".orphan".
    EXPECT_EQ(In(local, "find . | sort"), ".\n./.dir\n./.dir/.in\n./.keep");
    local.Write(".new", "n");
    ASSERT_THAT(RunActions(FtpConnect(server.Port()),
                           Mirror("moLocalToRemote", local.Path(), "pub/m", {{"DeleteOrphans", true}})),
                Succeeds());
    // The upload had to add ".new" and leave the server's dot files in place, as both trees must
    // now be equal.
    EXPECT_EQ(Diff(local.Path(), remote), "same");
}

TEST(FtpMirror, ALocalOrphanThatCannotGoFailsTheMirrorWithItsReason)
{
    const TPyFtpd server;
    ShellOutput("mkdir -p " + ShellWord(server.Files() + "/m"));
    // A pipe is never deleted, so the folder that holds it cannot go either.
    const TScratchFolder local{{"held/", ""}};
    // The pipe goes in after the scratch folder is built, since the initializer list creates plain
    // files and folders only by name and content.
    In(local, "mkfifo held/pipe");
    RunSandboxed(local, [&] {
        const auto run = RunActions(FtpConnect(server.Port(), "user"),
                                    Mirror("moRemoteToLocal", local.Path(), "m", {{"DeleteOrphans", true}}));
        EXPECT_THAT(run, Not(Succeeds()));
        // The slash binds tighter than the plus, so local / "held" is the full path of the folder.
        // The reason behind the colon is the system's text for removing a folder that still has
        // entries.
        EXPECT_THAT(run.Log(), HasText("Could not delete local orphan [" + local / "held" + "] : Directory not empty"));
        EXPECT_FALSE(run.Log().contains("Deleted local orphan")) << run.Log().toStdString();
    });
    EXPECT_EQ(In(local, "find . | sort"), ".\n./held\n./held/pipe");
}

TEST(FtpMirror, NonRecursiveRunsLeaveSubfoldersAloneOnBothSides)
{
    const TVsftpd server;
    const QString remote = server.Files() + "/m";
    ShellOutput("mkdir -p " + ShellWord(remote + "/theirs") + " && printf t > " + ShellWord(remote + "/theirs/t") +
                " && chmod -R 777 " + ShellWord(remote));
    const TScratchFolder local{{"top", "top"}, {"mine/m", "m"}};
    // The later Recursive entry overrides the default of true. Orphan deletion is on as well, yet
    // "theirs" must survive and "mine" must not be created, because a flat run has not looked into
    // either.
    const auto run = RunActions(FtpConnect(server.Port()), Mirror("moLocalToRemote", local.Path(), "pub/m",
                                                                  {{"Recursive", false}, {"DeleteOrphans", true}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(ShellOutput("cd " + ShellWord(remote) + " && find . | sort").trimmed(), ".\n./theirs\n./theirs/t\n./top");
}

// Takes a name that climbs out of the folder and one that reaches into a subfolder. The Python
// class adds the name to the listing of "r" alone; the raw string is closed and reopened to splice
// it in.
TEST(FtpMirror, AListingWithAPathInANameFailsAndWritesNothingOutside)
{
    for (const QString name : {"../evil", "a/b"}) {
        const TPyFtpd server(R"(
from pyftpdlib.filesystems import AbstractedFS
class Lying(AbstractedFS):
    def listdir(self, path):
        names = super().listdir(path)
        return names + [")" + name +
                             R"("] if path.endswith("/r") else names
handler.abstracted_fs = Lying
)");
        // Both false names lead to real files: "r/../evil" is "evil", and "r/a/b" exists. A client
        // that trusted the listing would thus find something to fetch.
        ShellOutput("cd " + ShellWord(server.Files()) +
                    " && mkdir -p r/a && printf e > evil && printf b > r/a/b && printf f > r/f");
        const TScratchFolder parent{{"local/", ""}};
        const auto run = RunActions(FtpConnect(server.Port(), "user"),
                                    Mirror("moRemoteToLocal", parent / "local", "r", {{"Recursive", false}}));
        EXPECT_THAT(run, FailsWith("The server listed a name that cannot be mirrored: " + name)) << name.toStdString();
        // The ordinary file "f" is not fetched either, so the names have to be checked before the
        // first transfer starts.
        EXPECT_EQ(In(parent, "find . | sort"), ".\n./local") << name.toStdString();
        // Against such a target nothing is sent or deleted either.
        parent.Write("local/new", "n");
        const auto up = RunActions(FtpConnect(server.Port(), "user"),
                                   Mirror("moLocalToRemote", parent / "local", "r", {{"DeleteOrphans", true}}));
        EXPECT_THAT(up, FailsWith("The server listed a name that cannot be mirrored: " + name)) << name.toStdString();
        // "r/f" has no local twin and "new" has no remote one, so a run that went ahead would
        // change this list in both ways.
        EXPECT_EQ(ShellOutput("cd " + ShellWord(server.Files()) + " && find . | sort").trimmed(),
                  ".\n./evil\n./r\n./r/a\n./r/a/b\n./r/f");
    }
}

TEST(FtpMirror, ComparesDownloadsWithoutTheServersSkew)
{
    // A server whose clock runs three hours ahead stamps what it receives with its own time.
    const TPyFtpd server(R"(
import os, time
class Skewed(handler):
    def on_file_received(self, file):
        now = time.time()
        os.utime(file, (now, now))
handler = Skewed
)",
                         "env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 FAKETIME=+3h");
    const QString remote = server.Files() + "/m";
    // The date is set three hours ahead to match what the server's own clock would have stamped.
    ShellOutput("mkdir -p " + ShellWord(remote) + " && printf one > " + ShellWord(remote + "/one") +
                " && touch -d '+3 hours' " + ShellWord(remote + "/one"));
    const TScratchFolder local;
    const auto down = [&] {
        return RunActions(FtpConnect(server.Port(), "user"), Mirror("moRemoteToLocal", local.Path(), "m"));
    };
    const auto first = down();
    ASSERT_THAT(first, Succeeds());
    // Three hours are 10800 seconds. Matching only the leading "10" leaves room for a second or so
    // of drift, such as 10799 or 10801.
    EXPECT_THAT(first.Log(), HasText("Server Time Skew : 10"));
    EXPECT_EQ(local.Read("one"), "one");
    const auto second = down();
    EXPECT_THAT(second, Succeeds());
    EXPECT_FALSE(second.Log().contains("Downloaded [")) << second.Log().toStdString();
    // A newer file on the server is fetched.
    ShellOutput("printf two > " + ShellWord(remote + "/one") + " && touch -d '+3 hours 10 seconds' " +
                ShellWord(remote + "/one"));
    // "one" and "two" are both three bytes long, so the size check sees no change; the date, ten
    // seconds later, has to reveal it.
    EXPECT_THAT(down().Log(), HasText("Downloaded [/m/one]"));
    EXPECT_EQ(local.Read("one"), "two");
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// Compares by size, as no date check is set. Orphan deletion is switched on, and the test below
// shows that the diff then counts orphans but leaves them in place. Extra entries follow the
// defaults, as in Mirror.
TNode DiffAction(const QString& local, TProperties extra = {})
{
    TProperties properties{{"ConnectionName", "ftp"}, {"LocalDir", local},    {"SpecifyRemoteDir", true},
                           {"RemoteDir", "pub/d"},    {"Recursive", true},    {"CheckFileSize", true},
                           {"DeleteOrphans", true},   {"SkipSkewCheck", true}};
    for (auto& property : extra)
        properties.push_back(property);
    return TNode(&TFTPDiffAction::StaticClassInfo, std::move(properties));
}

TEST(FtpDiff, CountsTheDifferencesAndChangesNothing)
{
    const TVsftpd server;
    const QString remote = server.Files() + "/d";
    ShellOutput("mkdir -p " + ShellWord(remote + "/gone") + " && cd " + ShellWord(remote) +
                " && printf 1 > same && printf 22 > resized && printf o > gone/orphan");
    const TScratchFolder local{{"same", "1"}, {"resized", "2"}, {"new", "n"}, {"empty/", ""}};
    const auto differing = RunActions(FtpConnect(server.Port()), DiffAction(local.Path()));
    EXPECT_THAT(differing, Not(Succeeds()));
    // resized, new, and the orphan folder with its file; the empty folder counts only when asked.
    EXPECT_THAT(differing.Log(), HasText("Total Differences [4]"));
    // Differences make the action fail, but that failure is a result and must not be logged as an
    // error.
    EXPECT_FALSE(differing.Log().contains("Error")) << differing.Log().toStdString();
    EXPECT_THAT(RunActions(FtpConnect(server.Port()), DiffAction(local.Path(), {{"IncludeEmptyDirs", true}})).Log(),
                HasText("Total Differences [5]"));
    EXPECT_EQ(ShellOutput("cd " + ShellWord(remote) + " && find . | sort").trimmed(),
              ".\n./gone\n./gone/orphan\n./resized\n./same");

    // Brings the local side into line by hand: "resized" gets its second byte, the orphan gets a
    // twin, and the names unknown to the server go. The new local dates do not matter to a
    // comparison by size.
    In(local, "rm -r new empty && printf 22 > resized && mkdir gone && printf o > gone/orphan");
    const auto same = RunActions(FtpConnect(server.Port()), DiffAction(local.Path()));
    EXPECT_THAT(same, Succeeds());
    EXPECT_THAT(same.Log(), HasText("Total Differences [0]"));
    EXPECT_THAT(same.Log(), HasText("FTP Mirror Complete"));
}

} // namespace
} // namespace Quillax::Test
