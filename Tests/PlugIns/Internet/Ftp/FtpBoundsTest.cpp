// Servers that list without end: a listing that never stops, and a tree whose every folder holds another. The runs
// that meet them go through the console host under a bound on its memory, which only a bounded listing stays within.

#include "FtpPeers.h"

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffAction.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Program.h"
#include "Support/Shell.h"

#include <QRegularExpression>

namespace Quillax::Test {
namespace {

/// A script for `TPyFtpd`: LIST, NLST and MLSD send the same entry, named `name`, until `mebibytes` have gone; 1 GiB
/// is for the client as good as for ever, and a bound on what a run that holds it all could take.
QString ListsForEver(const QString& name, int mebibytes = 1024)
{
    return QString(R"(
class Endless:
    def __init__(self, line):
        self.chunk = line * (1048576 // len(line))
        self.left = %2
    def more(self):
        self.left -= 1
        return self.chunk if self.left >= 0 else b""
name = b"%1"
class Talking(handler):
    def ftp_LIST(self, path):
        self.push_dtp_data(Endless(b"-rw-r--r-- 1 u g 1 Jan 01  2020 " + name + b"\r\n"), isproducer=True, cmd="LIST")
        return path
    def ftp_NLST(self, path):
        self.push_dtp_data(Endless(name + b"\r\n"), isproducer=True, cmd="NLST")
        return path
    def ftp_MLSD(self, path):
        self.push_dtp_data(Endless(b"type=file;size=1;modify=20200101000000; " + name + b"\r\n"), isproducer=True,
                           cmd="MLSD")
        return path
handler = Talking
)")
        .arg(name)
        .arg(mebibytes);
}

/// A sanitizer's shadow memory rules out bounds on memory.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool MemoryIsBounded = false;
#else
constexpr bool MemoryIsBounded = true;
#endif

/// Runs the actions through `orvanta`, which, but under a sanitizer, whose shadow memory rules the bound out, may take
/// 2 GiB of address space: enough for a run that holds a bounded listing, and far too little for one that holds it all.
/// Its output ends with the line "Peak: N KiB", the most memory that it held.
TProgramResult RunBounded(const TNodes& actions)
{
    const TScratchFolder folder;
    Prepare(actions).SaveAs(folder / "Bounded.ovp5");
    const QString bound = MemoryIsBounded ? "prlimit --as=2147483648 " : "";
    const TShellResult run =
        Shell("/usr/bin/time -f 'Peak: %M KiB' " + bound + OrvantaCommand({folder / "Bounded.ovp5"}) + " 2>&1");
    return {run.ExitCode, run.Output, {}};
}

/// The most memory that a run of `RunBounded` held, in MiB.
long PeakMebibytes(const TProgramResult& run)
{
    static const QRegularExpression peak("Peak: (\\d+) KiB\\s*$");
    const QRegularExpressionMatch match = peak.match(run.Output);
    if (!match.hasMatch())
        throw std::runtime_error("No peak in the output: " + run.Output.right(500).toStdString());
    return match.captured(1).toLong() >> 10;
}

TNode ScriptListing(int port, bool details)
{
    return Action("action.ftp.script",
                  {{"Host", "127.0.0.1"}, {"Port", port}, {"UserID", "user"}, {"Password", QString(FtpPassword)}},
                  TNodes{Action("ftp.script.listdir", {{"VariableName", "Listing"}, {"Details", details}})});
}

/// A recursive comparison of `local` with the remote "m", in the direction `operation`.
TProperties Comparing(const QString& local, const QString& operation = "moRemoteToLocal")
{
    return {{"MirrorOperation", operation},
            {"LocalDir", local},
            {"SpecifyRemoteDir", true},
            {"RemoteDir", "m"},
            {"Recursive", true},
            {"SkipSkewCheck", true}};
}

TNode MirrorDown(const QString& local, TProperties properties = {})
{
    const TProperties common = Comparing(local);
    properties.insert(properties.end(), common.begin(), common.end());
    properties.push_back({"IncludeEmptyDirs", true});
    return FtpAction("action.ftp.mirror", std::move(properties));
}

TNode Diff(TProperties properties)
{
    properties.push_back({"ConnectionName", "ftp"});
    return TNode(&TFTPDiffAction::StaticClassInfo, std::move(properties));
}

TNode DiffDown(const QString& local)
{
    return Diff(Comparing(local));
}

TEST(FtpBounds, AListingThatNeverEndsFailsAt256MiBInEveryActionThatHoldsOne)
{
    const TPyFtpd server(ListsForEver(QString(200, u'f')));
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    const QList<std::pair<QString, TNodes>> cases{
        {"list directory",
         {Variable("Listing"), FtpConnect(server.Port(), "user"),
          FtpAction("action.ftp.dir.list", {{"JQVariable", "Listing"}, {"DetailedListing", true}})}},
        {"script dir", {Variable("Listing"), ScriptListing(server.Port(), true)}},
        {"script ls", {Variable("Listing"), ScriptListing(server.Port(), false)}},
        {"mirror", {FtpConnect(server.Port(), "user"), MirrorDown(local.Path())}},
    };
    for (const auto& [name, actions] : cases) {
        const TProgramResult run = RunBounded(actions);
        EXPECT_NE(run.ExitCode, 0) << name.toStdString();
        EXPECT_THAT(run.Output, HasText("The server's listing is larger than 256 MiB")) << name.toStdString();
    }
    // The package does not register the difference action, so no project can hold it: it runs in this process.
    const auto diff = RunActions(FtpConnect(server.Port(), "user"), DiffDown(local.Path()));
    EXPECT_THAT(diff, Not(Succeeds()));
    EXPECT_THAT(diff.Log(), HasText("The server's listing is larger than 256 MiB"));
    EXPECT_EQ(In(local, "ls -A"), "");
}

/// The scripted listing of an endless listing of short names fails at the bound, holding them as compactly as List
/// Directory does; and just inside the bound the whole listing is held, as one text, not as a string apiece beside
/// it. Each form is a test of its own, since under the thread sanitizer each takes a minute or more.
void ExpectTheScriptedListingBounded(bool details)
{
    const TPyFtpd endless(ListsForEver("a-short-name-0001"));
    const TProgramResult run = RunBounded({Variable("Listing"), ScriptListing(endless.Port(), details)});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_THAT(run.Output, HasText("The server's listing is larger than 256 MiB"));
    if (MemoryIsBounded) {
        EXPECT_LT(PeakMebibytes(run), 800);
    }
}

void ExpectTheScriptedListingJustInsideTheBoundHeld(bool details)
{
    const TPyFtpd large(ListsForEver("a-short-name-0001", 200));
    const TProgramResult held = RunBounded({Variable("Listing"), ScriptListing(large.Port(), details)});
    EXPECT_EQ(held.ExitCode, 0) << held.Output.right(500).toStdString();
    if (MemoryIsBounded) {
        EXPECT_LT(PeakMebibytes(held), 800);
    }
}

TEST(FtpBounds, TheScriptedListingOfManyShortNamesHoldsThemAsCompactlyAsListDirectory)
{
    ExpectTheScriptedListingBounded(false);
}

TEST(FtpBounds, TheScriptedDetailedListingOfManyShortNamesHoldsThemAsCompactlyAsListDirectory)
{
    ExpectTheScriptedListingBounded(true);
}

TEST(FtpBounds, TheScriptedListingHoldsAListingOfNamesJustInsideTheBoundAsOneText)
{
    ExpectTheScriptedListingJustInsideTheBoundHeld(false);
}

TEST(FtpBounds, TheScriptedListingHoldsADetailedListingJustInsideTheBoundAsOneText)
{
    ExpectTheScriptedListingJustInsideTheBoundHeld(true);
}

/// A script for `TPyFtpd`: below "/m" every folder holds one folder, `name`, to a depth of 300; any folder may be
/// entered, and commands may be of any length.
QString EndlessTree(const QString& name)
{
    return QString(R"(
class Looping(handler):
    def collect_incoming_data(self, data):
        self._in_buffer.append(data)
        self._in_buffer_len += len(data)
    def ftp_CWD(self, path):
        self.fs.cwd = self.fs.fs2ftp(path)
        self.respond("250 OK.")
    def ftp_MLSD(self, path):
        depth = len([part for part in self.fs.fs2ftp(path).split("/") if part])
        entry = b"type=dir;modify=20200101000000; %1\r\n" if depth <= 300 else b""
        self.push_dtp_data(entry, cmd="MLSD")
        return path
handler = Looping
)")
        .arg(name);
}

TEST(FtpBounds, TheMirrorAndTheDiffRefuseATreeTooDeepForTheLocalSideWhereTheyMeetIt)
{
    const QString longName(250, u'x');
    const struct {
        QString Name;
        QString Refusal;
    } cases[] = {
        {"d", "The remote tree is deeper than 256 folders: /m" + QString("/d").repeated(257)},
        {longName, "The local path would be longer than the system allows (4096 bytes): "},
    };
    for (const auto& [name, refusal] : cases) {
        const TPyFtpd server(EndlessTree(name));
        const TScratchFolder local;
        for (const TNode& action : {MirrorDown(local.Path()), DiffDown(local.Path())}) {
            const auto run = RunActions(FtpConnect(server.Port(), "user"), action);
            EXPECT_THAT(run, Not(Succeeds())) << name.left(5).toStdString();
            EXPECT_THAT(run.Log(), HasText(refusal)) << name.left(5).toStdString();
            EXPECT_EQ(In(local, "ls -A"), "");
        }
    }
}

TEST(FtpBounds, TheMirrorAndTheDiffRefuseAnOrphanTreeWithoutEndOnTheServer)
{
    const TPyFtpd server(EndlessTree("d"));
    const TScratchFolder local;
    TProperties upward = Comparing(local.Path(), "moLocalToRemote");
    upward.push_back({"DeleteOrphans", true});
    for (const TNode& action : {FtpAction("action.ftp.mirror", upward), Diff(upward)}) {
        const auto run = RunActions(FtpConnect(server.Port(), "user"), action);
        EXPECT_THAT(run, Not(Succeeds()));
        EXPECT_THAT(run.Log(), HasText("The remote tree is deeper than 256 folders: /m" + QString("/d").repeated(257)));
    }
}

TEST(FtpBounds, ARecursiveDeleteRefusesATreeWithoutEnd)
{
    const TPyFtpd server(EndlessTree("d"));
    const auto run = RunActions(FtpConnect(server.Port(), "user"),
                                FtpAction("action.ftp.dir.delete", {{"Directory", "m"}, {"Recursive", true}}));
    EXPECT_THAT(run, FailsWith("The remote tree is deeper than 256 folders: /m" + QString("/d").repeated(257)));
}

} // namespace
} // namespace Quillax::Test
