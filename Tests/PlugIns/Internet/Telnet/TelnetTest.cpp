#include "PlugIns/Internet/Telnet/ReceivedText.h"
#include "Support/Folders.h"
#include "Support/Run.h"
#include "Support/Shell.h"
#include "Support/Server.h"

#include <chrono>

namespace Quillax::Test {
namespace {

const QString Secret = "s3cret";

/// inetutils' telnetd on loopback, with a login of our own that takes "ann" and `Secret` and records each command.
struct TTelnetd {
    TPort Port;
    TScratchFolder Folder;
    std::optional<TServer> Server;

    TTelnetd()
    {
        const QString login =
            "/bin/sh " + SourcePath("Tests/PlugIns/Internet/Telnet/login.sh") + ' ' + Secret + ' ' + Folder / "record";
        Server.emplace("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Telnet/telnet_server.py")) +
                           ' ' + Port.Text() + ' ' + ShellWord(login),
                       Port);
    }

    QString Record() const { return Folder.Exists("record") ? QString::fromStdString(Folder.Read("record")) : ""; }
};

TNode Item(const QString& waitFor, const QString& send, int timeout = 5000)
{
    return Action("telnet.scriptitem", {{"WaitFor", waitFor}, {"SendText", send}, {"WaitTimeout", timeout}});
}

TNodes Telnet(int port, const TNodes& items)
{
    return {Password("Secret", Secret),
            Action("telnet.client",
                   {{"Host", "127.0.0.1"}, {"Port", port}, {"UserName", "ann"}, {"Password", "%Secret%"}}, items)};
}

TNodes Login()
{
    return {Item("login:", "@USERNAME"), Item("Password:", "@password"), Item("$ ", "")};
}

TEST(Telnet, LogsInWithASplitPromptAndNeverShowsThePassword)
{
    const TTelnetd telnetd;
    TNodes items = Login();
    items.push_back(Item("", "say %Secret% twice"));
    items.push_back(Item("ran: say", "echo hi"));
    items.push_back(Item("ran: echo hi", "").Set("FailIfTimedOut", true));
    const auto run = RunActions(Telnet(telnetd.Port.Number(), items));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("STATUS: Found \"login:\""));
    EXPECT_THAT(run.Log(), HasText(">> @PASSWORD\n"));
    EXPECT_THAT(run.Log(), HasText(">> say ***"));
    EXPECT_THAT(run.Log(), HasText("<< ran: say **** twice"));
    // "echo hi" goes out as soon as "ran: say" has come, and the terminal echoes it at once, so the shell's next
    // prompt may come before that echo or after it, at the start of the answer.
    EXPECT_THAT(run.Log().toStdString(), testing::ContainsRegex("\n<< (\\$ )?ran: echo hi"));
    EXPECT_FALSE(run.Transcript().contains(Secret)) << run.Transcript();
    EXPECT_EQ(telnetd.Record(), "say " + Secret + " twice\necho hi\n");
}

TEST(Telnet, FindsAPromptBehindMoreTextThanTheReceiveBufferKeeps)
{
    const TTelnetd telnetd;
    TNodes items = Login();
    items.push_back(Item("", "flood"));
    items.push_back(Item("flooded", "").Set("WaitTimeout", 60000).Set("FailIfTimedOut", true));
    const auto run = RunActions(Telnet(telnetd.Port.Number(), items));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("STATUS: Found \"flooded\""));
}

TEST(Telnet, ATerminateEndsAWaitAtOnceAndSendsNothingMore)
{
    const TTelnetd telnetd;
    TNodes items = Login();
    items.push_back(Item("never", "after", 60000));
    auto run = Prepare(Telnet(telnetd.Port.Number(), items));
    run.Start().AwaitLine("STATUS: Waiting [60000ms] for \"never\"");
    const auto start = std::chrono::steady_clock::now();
    run.Terminate();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(run.Log(), HasText("Action Terminated by User"));
    EXPECT_EQ(telnetd.Record(), "");
}

TEST(Telnet, FailsBeforeConnectingOnABadPortAndOnTimeOutsWhenAsked)
{
    const TTelnetd telnetd;
    const TPort closed;
    EXPECT_THAT(RunActions(Telnet(65559, {Item("", "x")})),
                FailsWith("STATUS: Error while Connecting : Invalid port: 65559"));
    EXPECT_THAT(RunActions(Telnet(closed.Number(), {Item("", "x")})), FailsWith("STATUS: Error while Connecting : "));
    const auto disabled = RunActions(Telnet(telnetd.Port.Number(), {Item("", "x").Disabled()}));
    EXPECT_TRUE(disabled.Failed());
    EXPECT_EQ(disabled.Log(), "");

    const auto strict =
        RunActions(Telnet(telnetd.Port.Number(), {Item("never", "x", 300).Set("FailIfTimedOut", true)}));
    EXPECT_TRUE(strict.Failed());
    EXPECT_THAT(strict.Log(), HasText("STATUS: Timed out waiting for \"never\""));
    EXPECT_THAT(strict.Log(), Not(HasText(">> x")));
    const auto lenient = RunActions(Telnet(telnetd.Port.Number(), {Item("never", "", 300)}));
    EXPECT_THAT(lenient, Succeeds());

    const auto injected =
        RunActions(Variable("Name", "ann\r\nbye"), Telnet(telnetd.Port.Number(), {Item("login:", "%Name%")}));
    EXPECT_THAT(injected, FailsWith("STATUS: Error Sending script text"));
}

TEST(TelnetText, MasksASecretSplitAcrossPiecesAndFiltersWhatItLogs)
{
    TSecretStreamMask mask("s3cret", "****");
    QString shown;
    for (const QString piece : {"Password: s3", "cr", "et\r\n$ s", "3c", "x"})
        shown += mask.Take(piece);
    EXPECT_EQ(shown + mask.Flush(), "Password: ****\r\n$ s3cx");
    TSecretStreamMask none("", "****");
    EXPECT_EQ(none.Take("abc"), "abc");

    EXPECT_EQ(FilterTelnetText("a\x1b[0mb{|}~\r\n"), "a[0mb\r\n");
    EXPECT_EQ(AsciiOf("caf\xc3\xa9"), "caf??");
}

} // namespace
} // namespace Quillax::Test
