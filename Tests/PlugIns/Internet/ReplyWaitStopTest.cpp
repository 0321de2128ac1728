#include "PlugIns/Internet/SilentPeer.h"

#include "Support/Run.h"

#include <QDir>
#include <QElapsedTimer>

namespace Quillax::Test {
namespace {

constexpr char Greets[] = "220-hello\\r\\n220-still";
const QString FtpAborted = "Error Connecting to : 127.0.0.1\nOperation aborted";

TNode FtpConnect(int port)
{
    return Action("action.ftp.connect", {{"FTPConnectionName", "ftp"},
                                         {"FTPHost", "127.0.0.1"},
                                         {"FTPPort", port},
                                         {"UserID", "user"},
                                         {"Cookie", "pw"},
                                         {"UseHOST", false},
                                         {"DetailedLogging", true}});
}

/// What a server says to log a client in. The empty text stands for the next command, which it leaves unanswered, so
/// that the peer is silent only once the client waits for that reply.
const QStringList LogsIn = {"220 hi", "331 password please", "230 in", "500 no features", "200 binary", ""};

/// A named action on the connection that `FtpConnect` opens, which it runs next.
std::function<TNode(int port)> OnOpenConnection(const QString& storedName, TProperties properties = {})
{
    properties.insert(properties.begin(), {"ConnectionName", "ftp"});
    return [=](int port) {
        return TNode("action.group", {}, {FtpConnect(port), Action(storedName, properties).Set("MaxRetryAttempts", 2)});
    };
}

/// The scripted FTP action with its `items`.
std::function<TNode(int port)> FtpScript(TNodes items = {Action("ftp.script.makedir", {{"RemoteDir", "never"}})})
{
    return [=](int port) {
        return TNode("action.ftp.script",
                     {{"Host", "127.0.0.1"}, {"Port", port}, {"UserID", "user"}, {"Password", "pw"}}, items);
    };
}

TNode Mail(int port, TProperties properties = {})
{
    properties.insert(properties.begin(), {{"Host", "127.0.0.1"}, {"Port", port}, {"BodyObject", "Hi"}});
    return TNode(
        "action.smtp.send", properties,
        {Action("email.address", {{"AddressType", "from"}, {"Address", "me@here.test"}}),
         TNode("email.list", {{"ListType", "recipients"}}, {Action("email.address", {{"Address", "a@there.test"}})})});
}

TNode PopFirst(int port)
{
    return Mail(
        port,
        {{"PopBeforeSMTP", true}, {"POPHost", "127.0.0.1"}, {"POPPort", port}, {"UserId", "me"}, {"Password", "pw"}});
}

TNode Post(int port)
{
    return Action("action.nntp.post", {{"NewsServer", "127.0.0.1"},
                                       {"Port", port},
                                       {"Groups", "a.b"},
                                       {"Subject", "Release"},
                                       {"Body", "It is out."},
                                       {"SenderName", "Builder"},
                                       {"EmailAddress", "builds@here.test"}});
}

TNode Telnet(int port)
{
    return TNode("telnet.client", {{"Host", "127.0.0.1"}, {"Port", port}},
                 {Action("telnet.scriptitem", {{"WaitFor", "login:"}, {"SendText", "ann"}, {"WaitTimeout", 60000}})});
}

class ReplyWaits : public testing::Test {
protected:
    static void SetUpTestSuite() { UsePackage("JQInternetActions"); }
};

/// The peer falls silent in the middle of a reply, or before one: the stop or terminate comes while the action waits
/// for the rest, which no time-out would end for minutes. It fails with its own abort text and tries nothing again.
TEST_F(ReplyWaits, AStopOrATerminateEndsAWaitForAReplyThatNeverComes)
{
    // What the transfers would read or write; no wait that the stop ends has a file in flight.
    const TScratchFolder files{{"up-src.txt", "x"}};
    const struct {
        const char* Name;
        QStringList Says;
        std::function<TNode(int port)> Action;
        QString AbortText;
        /// What the action says once it waits, where its peer falls silent before that.
        QString WaitingLine = {};
        /// What a stop gives where it differs from what a terminate gives.
        QString StoppedText = {};
    } cases[] = {
        {"FTP greeting that never ends", {Greets}, FtpConnect, FtpAborted},
        {"FTP server that never says a word", {}, FtpConnect, FtpAborted},
        {"FTP login reply that never ends", {"220 hi", "331 password please", "230-welcome"}, FtpConnect, FtpAborted},
        {"scripted FTP greeting that never ends", {Greets}, FtpScript(), FtpAborted},
        {"scripted FTP login reply that never ends",
         {"220 hi", "331 password please", "230-welcome"},
         FtpScript(),
         FtpAborted},
        // Past the login: the item fails, and the script goes no further even where the item may fail.
        {"scripted FTP get that is never answered", LogsIn,
         FtpScript({Action("ftp.script.downloadfile",
                           {{"RemoteFile", "a.txt"}, {"LocalFile", QDir::tempPath() + "/a.txt"}})}),
         "Operation aborted\nDisconnecting from Host...."},
        {"scripted FTP ls that is never answered", LogsIn,
         FtpScript({Action("ftp.script.listdir", {{"IgnoreError", true}}), Action("ftp.script.changeup")}),
         "Operation aborted\nUser Aborted Action!\nDisconnecting from Host...."},
        // A named action of single commands ends on a stop too; an upload and a mirror finish the file in flight.
        {"FTP DELE that is never answered", LogsIn, OnOpenConnection("action.ftp.file.delete", {{"FileName", "a.txt"}}),
         "File deletion failed: a.txt\nOperation aborted"},
        {"FTP RNFR that is never answered", LogsIn,
         OnOpenConnection("action.ftp.file.rename", {{"FileName", "a.txt"}, {"NewName", "b.txt"}}),
         "File rename failed: a.txt\nOperation aborted"},
        {"FTP SIZE that is never answered", LogsIn,
         OnOpenConnection("action.ftp.file.getsize", {{"FileName", "a.txt"}}),
         "Get file size failed.\nOperation aborted"},
        {"FTP CWD that is never answered", LogsIn, OnOpenConnection("action.ftp.changedir", {{"RemoteDir", "sub"}}),
         "Change directory failed.\nOperation aborted"},
        {"FTP MKD that is never answered", LogsIn, OnOpenConnection("action.ftp.dir.create", {{"NewDirectory", "sub"}}),
         "Directory creation failed: sub\nOperation aborted"},
        {"FTP RMD that is never answered", LogsIn, OnOpenConnection("action.ftp.dir.delete", {{"Directory", "sub"}}),
         "Directory deletion failed: sub\nOperation aborted"},
        {"FTP NOOP that is never answered", LogsIn, OnOpenConnection("action.ftp.noop"),
         "NOOP failed.\nOperation aborted"},
        {"FTP command that is never answered", LogsIn,
         OnOpenConnection("action.ftp.sendcmd", {{"TheCMD", "SITE CHMOD 644 a.txt"}}),
         "Send command failed: \nOperation aborted"},
        // So do the waits of the actions of several commands before and between their files.
        {"FTP listing that is never answered", LogsIn, OnOpenConnection("action.ftp.dir.list"),
         "List directory failed.\nOperation aborted"},
        {"FTP download whose SIZE is never answered", LogsIn,
         OnOpenConnection("action.ftp.file.download",
                          {{"FileName", "a.txt"}, {"DownloadDir", files.Path()}, {"DownloadFileName", "a.txt"}}),
         "File Download failed.\nOperation aborted"},
        {"FTP upload whose PWD is never answered", LogsIn,
         OnOpenConnection("action.ftp.upload.file", {{"LocalDir", files.Path()}, {"FileSpec", "up-src.txt"}}),
         "Upload failed.\nOperation aborted"},
        // The named actions that are not built on the others' base hand on their stop too.
        {"FTP wait for a file whose listing is never answered", LogsIn,
         OnOpenConnection("action.ftp.waitforfile", {{"FileName", "a.txt"}}),
         "Could not list directory : Operation aborted"},
        {"FTP wait for a change whose SIZE is never answered", LogsIn,
         OnOpenConnection("action.ftp.waitforfile", {{"FileName", "a.txt"}, {"WaitType", "wfFileChanged"}}),
         "Failed to get initial file details : Operation aborted"},
        // The probe that the terminate ended leaves no session, and the reconnect is ended by the same terminate; a
        // stop says that it cut the probe short.
        {"FTP check whose PWD is never answered",
         LogsIn,
         OnOpenConnection("action.ftp.connection.check"),
         "FTP Connection \"ftp\" is not connected.\nReconnecting...\nError reconnecting to : 127.0.0.1\nOperation "
         "aborted",
         {},
         "Stopped while checking FTP Connection \"ftp\"."},
        {"SMTP greeting that never ends",
         {Greets},
         [](int port) { return Mail(port); },
         "Unable to Send Message (Connect)\nOperation aborted"},
        {"SMTP server that never says a word",
         {},
         [](int port) { return Mail(port); },
         "Unable to Send Message (Connect)\nOperation aborted"},
        {"POP3 server that never answers the user",
         {"+OK hi"},
         PopFirst,
         "Unable to connect to POP Server\nOperation aborted"},
        {"NNTP server that never says a word", {}, Post, "Error posting message : Operation aborted"},
        // Its connection falls silent before its script begins to wait, and a request before the wait gets the script's
        // own text ("Action Terminated by user.") rather than the wait's.
        {"telnet server that never prompts", {}, Telnet, "Action Terminated by User", "STATUS: Waiting ["},
    };
    for (const auto& c : cases)
        for (const bool terminate : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (terminate ? ", terminated" : ", stopped"));
            TSilentPeer peer(c.Says);
            auto run = Prepare(c.Action(peer.Port()).Set("MaxRetryAttempts", 2));
            run.Start();
            peer.AwaitSilence();
            if (!c.WaitingLine.isEmpty())
                run.AwaitLine(c.WaitingLine);
            QElapsedTimer watch;
            watch.start();
            if (terminate)
                run.Terminate();
            else
                run.Stop();
            // Milliseconds as a rule; the bound leaves room for a loaded machine, and the time-outs are minutes.
            EXPECT_LT(watch.elapsed(), 5000);
            EXPECT_TRUE(run.Failed());
            EXPECT_THAT(run.Log(), HasText(terminate || c.StoppedText.isEmpty() ? c.AbortText : c.StoppedText))
                << run.Transcript();
            EXPECT_FALSE(run.Log().contains("Retrying")) << run.Transcript();
        }
}

/// A server that never answers QUIT: the session's close waits for its farewell a few seconds, not the minutes of a
/// reply's time-out, and the run's end is not held up.
TEST_F(ReplyWaits, AServerThatNeverAnswersQuitHoldsUpNoEndOfARun)
{
    TSilentPeer peer(LogsIn);
    QElapsedTimer watch;
    watch.start();
    {
        auto run = Prepare(FtpConnect(peer.Port()));
        EXPECT_THAT(run.Run(), Succeeds());
    }
    peer.AwaitSilence(); // The QUIT went out.
    // A generous bound for a loaded machine, far below the reply time-out of five minutes.
    EXPECT_LT(watch.elapsed(), 20000);
}

} // namespace
} // namespace Quillax::Test
