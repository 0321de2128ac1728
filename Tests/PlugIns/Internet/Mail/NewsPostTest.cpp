/*
 * Posts news articles through the action.nntp.post action and checks both what the server received
 * and what the run reported. Post() builds the action node from a complete default article, so a
 * test states just the properties it changes, and RunActions() or Prepare() runs it. The scripted
 * peer shows the parsed article and the dialogue, innd shows what a real server stores, and two
 * further servers give endless or raw replies. Tests that expect a refusal also look at the
 * server's side, since an error text alone does not prove that nothing was sent.
 */
#include "MailPeers.h"

#include "PlugIns/Internet/EndlessReply.h"
#include "PlugIns/Internet/RawReply.h"

#include "Support/Program.h"
#include "Support/Run.h"
#include "Support/Shell.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace Quillax::Test {
namespace {

class NewsPost : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // This runs once, ahead of the suite's first test, so the certificate is named before any
        // run here takes its copy of the environment.
        TrustTheTestCertificate();
        UsePackage("JQInternetActions");
    }
};

TNode Post(int port, TProperties properties)
{
    // A complete article that can be posted as it is, so a failure comes from what the test
    // changed.
    TProperties all{{"NewsServer", "127.0.0.1"},
                    {"Port", port},
                    {"Groups", "a.b, c.d"},
                    {"Subject", "Release"},
                    {"Body", "It is out."},
                    {"SenderName", "Builder"},
                    {"EmailAddress", "builds@here.test"}};
    // The test's properties go behind the defaults, so a name can stand twice, such as Body or
    // Port. The tests count on the later one winning; inserted in front, they would have no
    // effect.
    all.insert(all.end(), properties.begin(), properties.end());
    return TNode("action.nntp.post", all);
}

TNode Post(const TMailPeer& peer, TProperties properties)
{
    return Post(peer.Port(), std::move(properties));
}

TEST_F(NewsPost, AnArticleWithALoginAndAnAttachmentReachesBothGroups)
{
    const TMailPeer peer("NntpPeer.py", "--login poster:n3ws-Pa55");
    // The line with a single dot is the point of this file: in NNTP such a line ends the article.
    // The poster must double the dot and the receiver take it off again, or the attachment would
    // be cut after "line".
    TScratchFolder files{{"notes.txt", "line\n.\nend\n"}};
    const auto run = RunActions(Password("Pass", "n3ws-Pa55"), Post(peer, {{"Login", true},
                                                                           {"UserName", "poster"},
                                                                           {"Password", "%Pass%"},
                                                                           {"HTMLMessage", true},
                                                                           {"Body", "<p>It is out.</p>"},
                                                                           {"Attachments", files / "notes.txt"}}));
    ASSERT_THAT(run, Succeeds());
    // An ASSERT, because Parsed(1) below needs an article to read. One article for two groups also
    // shows that the post is not repeated for each group.
    ASSERT_EQ(peer.Count(), 1);
    const QJsonObject article = peer.Parsed(1);
    EXPECT_EQ(article["defects"].toArray(), QJsonArray());
    // The groups were given as "a.b, c.d"; the header must hold them without the space.
    EXPECT_EQ(article["headers"].toObject()["Newsgroups"].toString(), "a.b,c.d");
    EXPECT_EQ(article["headers"].toObject()["From"].toString(), "Builder <builds@here.test>");
    const QJsonObject body = article["body"].toObject();
    EXPECT_EQ(body["type"].toString(), "multipart/mixed");
    const QJsonArray parts = body["parts"].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].toObject()["type"].toString(), "text/html");
    EXPECT_EQ(parts[1].toObject()["filename"].toString(), "notes.txt");
    EXPECT_EQ(parts[1].toObject()["text"].toString(), "line\n.\nend\n");
    // The password reached the action through the variable %Pass%, and its expanded text must not
    // show up in the output either.
    EXPECT_FALSE(run.Transcript().contains("n3ws-Pa55"));
}

TEST_F(NewsPost, AnArticleReachesAGroupOfInnAfterModeReader)
{
    const TInnd innd;
    const auto post = [&](TProperties login) {
        return RunActions(Password("Pass", "n3ws-Pa55"), Post(innd.Port(), login).Set("Groups", "local.test"));
    };
    // Without a login this server lets one read but not post, and says so in its own words.
    EXPECT_THAT(post({}), FailsWith("Error posting message : 480 Posting not allowed"));
    // The refused post left nothing in the spool, so the article read as number 1 further down is
    // the one sent with the login.
    EXPECT_EQ(innd.Article(1), "");
    const auto run = post({{"Login", true}, {"UserName", "ann"}, {"Password", "%Pass%"}});
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Message posted to local.test"));
    const QString article = QString::fromStdString(innd.Article(1));
    EXPECT_THAT(article, HasText("Newsgroups: local.test"));
    EXPECT_THAT(article, HasText("Subject: Release"));
    EXPECT_THAT(article, HasText("It is out."));
    EXPECT_FALSE(run.Transcript().contains("n3ws-Pa55"));
}

TEST_F(NewsPost, ALargeArticleShowsItsProgressOnATerminalWhileItGoesOverASlowLink)
{
    const TInnd innd;
    // 100 KB a second towards the server.
    const TPort port;
    // The link listens on a port of its own and passes the bytes on to innd. The action must
    // therefore be given the link's port; with innd's own the transfer would be too quick to show
    // progress.
    const TServer link("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Mail/SlowLink.py")) +
                           " --port " + port.Text() + " --to " + QString::number(innd.Port()) + " --rate 102400",
                       port);
    const TScratchFolder folder;
    ShellOutput("head -c 450000 /dev/urandom > " + ShellWord(folder / "data.bin"));
    Prepare(Password("Pass", "n3ws-Pa55"), Post(port.Number(), {{"Groups", "local.test"},
                                                                {"Login", true},
                                                                {"UserName", "ann"},
                                                                {"Password", "%Pass%"},
                                                                {"Attachments", folder / "data.bin"}}))
        .SaveAs(folder / "post.ovp5");
    // script runs the program on a pseudo-terminal, as the progress is for a terminal. The 200
    // columns leave room for the whole progress line, which the pattern below has to match in one
    // piece.
    const QString onTerminal =
        ShellOutput("TERM=xterm script -qec " + ShellWord("stty cols 200; " + OrvantaCommand({folder / "post.ovp5"})) +
                    " /dev/null");
    const QRegularExpression drawn(R"(Upload speed : [\d.]+ KB/s : (\d+)/(\d+) KBytes Transferred)");
    QList<int> kilobytes;
    int total = 0;
    for (const auto& match : drawn.globalMatch(onTerminal)) {
        kilobytes << match.captured(1).toInt();
        // Each match overwrites the total, so the last one drawn is what gets checked.
        total = match.captured(2).toInt();
    }
    // At 100 KB a second the article takes about six seconds, time enough for several redraws.
    EXPECT_GE(kilobytes.size(), 3) << onTerminal.toStdString();
    EXPECT_TRUE(std::ranges::is_sorted(kilobytes)) << onTerminal.toStdString();
    // The total counts the encoded article, not the file: 450000 bytes make 600000 characters of
    // base64, or 586 KB, and the line ends bring that to about 601.
    EXPECT_GT(total, 590) << onTerminal.toStdString();
    EXPECT_THAT(onTerminal, HasText("Message posted to local.test"));
    EXPECT_THAT(QString::fromStdString(innd.Article(1)), HasText("data.bin"));
}

TEST_F(NewsPost, ARefusedLoginOrABadPortFails)
{
    const TMailPeer peer("NntpPeer.py", "--login poster:right");
    EXPECT_THAT(RunActions(Post(peer, {{"Login", true}, {"UserName", "poster"}, {"Password", "wrong"}})),
                FailsWith("Error posting message : 481"));
    // This is 65655, which cut down to 16 bits would be 119, a valid port. The number has to be
    // refused rather than wrapped.
    EXPECT_THAT(RunActions(Post(peer, {{"Port", 65536 + 119}})), FailsWith("Invalid port"));
    EXPECT_THAT(RunActions(Post(peer, {{"Login", true}, {"UserName", "poster\r\nPOST"}, {"Password", "right"}})),
                FailsWith("line break"));
    // A quoted group keeps its line break through the split; the charset label goes into a header as it stands.
    EXPECT_THAT(RunActions(Post(peer, {{"Groups", "\"a.b\r\nPath: x\""}})), FailsWith("line break"));
    EXPECT_THAT(RunActions(Variable("Set", "utf-8\r\nPath: x"), Post(peer, {{"Encoding", "%Set%"}})),
                FailsWith("Unable to Set Body - The encoding holds a line break"));
    EXPECT_EQ(peer.Count(), 0);
    // The search minds case, so the user name "poster" does not match, while a POST smuggled in
    // behind its line break would.
    EXPECT_FALSE(peer.Dialogue().contains("POST"));
}

TEST_F(NewsPost, ATerminateEndsAStalledPost)
{
    const TMailPeer peer("NntpPeer.py", "--stall");
    auto run = Prepare(Post(peer, {}));
    run.Start();
    // Wait for the peer's note first; a terminate sent earlier could end the run before it reached
    // the stalled reply.
    peer.AwaitNote("STALL");
    const auto start = std::chrono::steady_clock::now();
    run.Terminate();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_THAT(run, FailsWith("Error posting message : "));
}

TEST_F(NewsPost, AReplyThatComesALineAtATimeEndsAtItsTimeOut)
{
    // A line every 0.2 seconds for 20 seconds: each comes well within the time-out, the reply does not.
    const TEndlessReply server("--code 200 --every 0.2 --bytes 7200");
    const auto run = RunActions(Post(server.Port(), {{"TimeOut", 1}}));
    EXPECT_THAT(run, FailsWith("Error posting message : Read timed out"));
    // Fewer than 7200 bytes means that the client hung up while the reply was still coming.
    EXPECT_LT(server.AwaitClientClosed(), 7200);
}

TEST_F(NewsPost, AnEndlessCapabilityListEndsAtTheBoundsOfAReply)
{
    // Short lines reach the bound on lines first, long ones the bound on bytes.
    for (const int length : {10, 8000}) {
        const TMailPeer peer("NntpPeer.py", "--capabilities " + QString::number(length));
        EXPECT_THAT(RunActions(Post(peer, {})), FailsWith("Error posting message : The server's reply is too long"))
            << length;
        // The dialogue is complete only once the peer has seen the connection close, so the check
        // for POST has to come after this.
        peer.AwaitNote("CLIENT CLOSED");
        EXPECT_FALSE(peer.Dialogue().contains("POST")) << length;
    }
}

TEST_F(NewsPost, AServersRepliesReachTheLogWithTheirControlsEscaped)
{
    // The doubled backslashes hand the escapes to Python as text, and the server turns them into
    // the raw bytes.
    const TRawReply server("200 news\\x1b[2J ready", "441 \\x1b]0;owned\\x07refused\\x9b");
    const auto run = RunActions(Post(server.Port(), {}));
    EXPECT_THAT(run, FailsWith("Error posting message : 441 \\x1B]0;owned\\x07refused"));
    EXPECT_THAT(run.Log(), HasText("200 news\\x1B[2J ready"));
    // The escaped form being there does not rule out a raw ESC elsewhere in the log, so that is
    // checked by itself.
    EXPECT_FALSE(run.Log().contains(u'\x1B')) << run.Log().toStdString();
}

} // namespace
} // namespace Quillax::Test
