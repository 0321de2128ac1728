/*
 * Checks that text chosen by an FTP server, be it a file name or a reply, reaches the log and the
 * errors with its control characters escaped. Data handed on to variables and local files must
 * keep the original characters. The tests send such text down several paths, from listings and
 * protocol lines to error messages, and search the output for raw controls. Names that cannot be
 * mirrored must be refused and still be shown in escaped form.
 */
#include "FtpPeers.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

/// A name with an escape sequence, a bell, DEL and a C1 control (U+009B, the one-character escape sequence).
const QString Hostile = u"a\x1B[2Jb\x07\x7F\u009Bc"_s;
// The visible form is a backslash, an x and two upper-case hex digits, so the bell reads as \x07
// and DEL as \x7F. Printable text around them is unchanged.
const QString HostileShown = u"a\\x1B[2Jb\\x07\\x7F\\x9Bc"_s;

// Tab and line ends are let through because a log of several lines holds them by nature. The upper
// range takes in DEL at 0x7F and the C1 controls up to 0x9F.
bool HoldsControls(const QString& text)
{
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') ||
            (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return true;
    return false;
}

TEST(FtpPeerText, ListedNamesReachTheLogEscapedAndTheirDataUnchanged)
{
    const TVsftpd server;
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m") + " && printf x > " +
                ShellWord(server.Files() + "/m/" + Hostile));
    const TScratchFolder local;
    // One run takes the name through the protocol log, the listing written to the log, the listing
    // kept in a variable, and the mirror's own messages. Dropping one of these actions would leave
    // its path unchecked.
    const auto run = RunActions(Variable("Listing"), FtpConnect(server.Port()).Set("DetailedLogging", true),
                                FtpAction("action.ftp.changedir", {{"RemoteDir", "pub/m"}}),
                                FtpAction("action.ftp.dir.list", {{"ListToJQLog", true}, {"DetailedLogging", true}}),
                                FtpAction("action.ftp.dir.list", {{"JQVariable", "Listing"}}),
                                TNode("action.ftp.mirror", {{"ConnectionName", "ftp"},
                                                            {"MirrorOperation", "moRemoteToLocal"},
                                                            {"LocalDir", local.Path()},
                                                            {"SpecifyRemoteDir", true},
                                                            {"RemoteDir", "/pub/m"},
                                                            {"SkipSkewCheck", true},
                                                            {"LogFiles", true},
                                                            {"DetailedLogging", true}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText(HostileShown));
    EXPECT_FALSE(HoldsControls(run.Log())) << run.Log().toStdString();
    // The data keeps the server's bytes: the variable, and the name of the mirrored file.
    EXPECT_EQ(run["Listing"], Hostile);
    // Reading by the unescaped name shows that the local file was created under it, not under the
    // form shown in the log.
    EXPECT_EQ(QString::fromStdString(local.Read(Hostile)), "x");
}

TEST(FtpPeerText, ABackslashBeforeAnXInANameIsDoubledSoThatItReadsApartFromAnEscapedControl)
{
    const TVsftpd server;
    // In memory this is an l, a backslash, the text x07 and then a real bell. Without doubling,
    // both halves would read as \x07 in the log.
    const QString literal = u"l\\x07\x07"_s;
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m") + " && printf x > " +
                ShellWord(server.Files() + "/m/" + literal));
    const TScratchFolder local;
    const auto run = RunActions(FtpConnect(server.Port()), FtpAction("action.ftp.changedir", {{"RemoteDir", "pub/m"}}),
                                FtpAction("action.ftp.dir.list", {{"ListToJQLog", true}}),
                                FtpAction("action.ftp.file.getsize", {{"FileName", literal}}),
                                TNode("action.ftp.mirror", {{"ConnectionName", "ftp"},
                                                            {"MirrorOperation", "moRemoteToLocal"},
                                                            {"LocalDir", local.Path()},
                                                            {"SpecifyRemoteDir", true},
                                                            {"RemoteDir", "/pub/m"},
                                                            {"SkipSkewCheck", true}}));
    const QString shown = u"l\\\\x07\\x07"_s;
    // The line ends on both sides make sure that the whole listed line is the escaped name, not
    // just a part of it.
    EXPECT_THAT(run.Log(), HasText("\n" + shown + "\n"));
    EXPECT_THAT(run.Log(), HasText("\n" + shown + " is 1 bytes"));
    // A backslash is no part of a local name: the name is refused, and shown as it was listed.
    EXPECT_THAT(run, FailsWith("The server listed a name that cannot be mirrored: " + shown));
}

TEST(FtpPeerText, AReplyReachesTheErrorsEscaped)
{
    // The C++ raw string leaves the backslashes alone, so it is Python that turns \x1b and \x07
    // into control characters before the reply is sent.
    const TPyFtpd server(R"(
class Shouting(handler):
    def ftp_NOOP(self, line):
        self.respond("500 \x1b]0;owned\x07 no")
handler = Shouting
)");
    const auto run = RunActions(FtpConnect(server.Port(), "user"), FtpAction("action.ftp.noop"));
    EXPECT_THAT(run, FailsWith("500 \\x1B]0;owned\\x07 no"));
    EXPECT_FALSE(HoldsControls(run.Log())) << run.Log().toStdString();
}

TEST(FtpPeerText, RepliesReachEveryPathOfTheLogEscapedTheirLinesKeptAndAnEscapeReadsApartFromItsText)
{
    // Each reply holds an escape sequence, a bell, and the four characters of an escape as text.
    const TPyFtpd server(R"(
hostile = "\x1b[31mred\x07 \\x1B"
class Hostile(handler):
    def ftp_SIZE(self, path):
        self.respond("553 " + hostile)
    def ftp_NLST(self, path):
        self.respond("553 " + hostile)
    def ftp_DELE(self, path):
        self.respond("550-first " + hostile + "\r\n550 last")
    def ftp_HELP(self, line):
        self.respond("214-" + hostile + "\r\n214 end")
handler = Hostile
)");
    // Python sends a real escape first and, from the doubled backslash, the plain text \x1B last.
    // The real one is shown with one backslash and the text with two, so a reader can tell them
    // apart.
    const QString shown = u"\\x1B[31mred\\x07 \\\\x1B"_s;
    // Each row names the action that provokes the reply, whether the run should succeed, and the
    // exact text expected. HELP is the one that succeeds, as 214 is a positive reply.
    const struct {
        const char* What;
        TNode Action;
        bool Succeeds;
        QString Logged;
    } cases[] = {
        // The wait's base class reports the failure itself, through the plain action.
        {"a wait's error", FtpAction("action.ftp.waitforfile", {{"FileName", "f"}, {"WaitType", "wfFileExists"}}),
         false, "An FTP error occurred : 553 " + shown},
        {"a reply of two lines, in an error", FtpAction("action.ftp.file.delete", {{"FileName", "f"}}), false,
         "550-first " + shown + "\r\n550 last"},
        {"a reply of two lines, as the answer to a command", FtpAction("action.ftp.sendcmd", {{"TheCMD", "HELP"}}),
         true, "214-" + shown + "\r\n214 end"},
        {"the protocol log", FtpAction("action.ftp.file.getsize", {{"FileName", "f"}, {"DetailedLogging", true}}),
         false, " : 553 " + shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const auto run = RunActions(FtpConnect(server.Port(), "user"), c.Action);
        // The expected texts with two lines keep their \r\n: escaping must not touch the line ends
        // inside a reply.
        EXPECT_EQ(run.Succeeded(), c.Succeeds) << run.Transcript().toStdString();
        EXPECT_THAT(run.Log(), HasText(c.Logged));
        // The transcript is searched here rather than the log alone, so that an error reported
        // elsewhere in it is covered too.
        EXPECT_FALSE(HoldsControls(run.Transcript())) << run.Transcript().toStdString();
    }
}

TEST(FtpPeerText, AMirrorRefusesAListedNameWithANulAndShowsItEscaped)
{
    // The handler writes the listing line itself, because no file on disk could have a name with a
    // NUL in it.
    const TPyFtpd server(R"(
class Lying(handler):
    def ftp_MLSD(self, path):
        self.push_dtp_data(b"type=file;size=1;modify=20200101000000; a\x00b\r\n", cmd="MLSD")
        return path
handler = Lying
)");
    ShellOutput("mkdir " + ShellWord(server.Files() + "/m"));
    const TScratchFolder local;
    const auto run = RunActions(FtpConnect(server.Port(), "user"),
                                TNode("action.ftp.mirror", {{"ConnectionName", "ftp"},
                                                            {"MirrorOperation", "moRemoteToLocal"},
                                                            {"LocalDir", local.Path()},
                                                            {"SpecifyRemoteDir", true},
                                                            {"RemoteDir", "/m"},
                                                            {"SkipSkewCheck", true}}));
    // The name is refused as a whole. Code that treated it as a C string would stop at the NUL and
    // see a file called "a".
    EXPECT_THAT(run, FailsWith("The server listed a name that cannot be mirrored: a\\x00b"));
    EXPECT_FALSE(HoldsControls(run.Log())) << run.Log().toStdString();
    // Nothing may be created locally, under the full name or the shortened one.
    EXPECT_EQ(In(local, "ls -A"), "");
}

} // namespace
} // namespace Quillax::Test
