#include "Core/Process/EnvironmentBlock.h"
#include "Core/Process/LineSplitter.h"
#include "Core/Process/RunProcess.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Text/Format.h"
#include "Platform/Threads/ManualClock.h"
#include "Platform/Threads/Thread.h"

#include "Runner.h"
#include "Support/Sandbox.h"

#include <fcntl.h>
#include <sched.h>

#include <csignal>

namespace Quillax::Test {
namespace {

using testing::ElementsAre;

void WriteScript(const TScratchFolder& folder, const QString& name, const std::string& body)
{
    folder.Write(name, "#!/bin/sh\n" + body + "\n");
    ShellOutput("chmod +x " + ShellWord(folder / name));
}

QString FailureOf(const TRef<IProcess>& process)
{
    return RaisedBy([&] { process->Execute(); });
}

} // namespace

TEST(Arguments, ReachTheChildAsTheRulesSay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a  b\tc\r\nd ", "[a][b][c][d]"},
        {R"("a b" "" x"y z"w)", "[a b][][xy zw]"},
        {R"(\"a "b\"c" d\e \\ f\)", R"(["a][b"c][d\e][\\][f\])"},
        {R"('a "b' '' it's 'x y'z 'open)", R"([a "b][][it's]['x][y'z]['open])"},
        {"$HOME * `id` ;|&", "[$HOME][*][`id`][;|&]"},
        {"/c \"not closed", "[/c][not closed]"},
    };
    for (const auto& [params, printed] : cases)
        EXPECT_THAT(OutputOf(NewRunner("printf", QString("[%s] ") + params)), ElementsAre(printed)) << params;
}

TEST(Arguments, AnyQuotedValueComesBackUnchanged)
{
    QStringList values = {""};
    for (qsizetype index = 0; values[index].size() < 5; ++index) {
        for (const QChar character : QString("a \\\"'"))
            values.append(values[index] + character);
    }
    for (const QString& value : values) {
        const QString written = NeedsQuoting(value) ? QuoteArgument(value) : value;
        ASSERT_THAT(SplitArguments(written + " -x=" + QuoteArgument(value) + " 'z'"),
                    ElementsAre(value, "-x=" + value, "z"));
    }
}

TEST(LineSplitter, GivesTheSameLinesWhereverThePiecesAreCut)
{
    const QByteArray bytes = QByteArray("a\ab\ac\r\n\n10%\r20%\r\r\n\xE2\x82\xAC\tx") + '\0' + "y\nlast \xE4";
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        QStringList lines;
        TLineSplitter splitter(TEncoding::Ansi, [&](QStringView line) { lines.append(line.toString()); });
        splitter.Add(bytes.first(cut));
        splitter.Add(bytes.sliced(cut));
        splitter.Finish();
        EXPECT_THAT(lines, ElementsAre("abc", "", "10%", "20%", "", "€\tx y", "last ä")) << cut;
    }
}

TEST(LineSplitter, TakesAnEscapeSequenceOutWholeWhereverThePiecesAreCut)
{
    // A colour, a title ended by BEL, a link ended by ESC \, a character set, a keypad mode; one that a control or a
    // character outside ASCII ends early; a title that a line break ends; the C1 and DEL characters stay.
    const struct {
        QByteArray Bytes;
        QString Line;
    } cases[] = {
        {"a\x1B[01;31m\x1B[Kred\x1B[m\x1B[K b", u"ared b"_s},
        {"\x1B]0;title\atext", u"text"_s},
        {"\x1B]8;;http://x/\x1B\\link\x1B]8;;\x1B\\.", u"link."_s},
        {"\x1B(Bplain\x1B=!", u"plain!"_s},
        {"\x1B[1\ax\x1B\xC3\xA9", u"x\u00E9"_s},
        {"\x1B]0;never ends\nnext", u"\nnext"_s},
        {"\xC2\x9B"
         "31m\x7F\x1B\x1B[2Jz",
         u"\u009B31m\u007Fz"_s},
    };
    for (const auto& [bytes, line] : cases)
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            QStringList lines;
            TLineSplitter splitter(TEncoding::Utf8, [&](QStringView shown) { lines.append(shown.toString()); });
            splitter.Add(bytes.first(cut));
            splitter.Add(bytes.sliced(cut));
            splitter.Finish();
            EXPECT_EQ(lines.join(u'\n'), line) << bytes.toStdString() << ' ' << cut;
        }
}

TEST(Process, ReportsExitCodesEvenWhenTheHostInheritedAnIgnoredSigchld)
{
    signal(SIGCHLD, SIG_IGN);
    EXPECT_EQ(NewShell("exit 255")->Execute(), 255);
    EXPECT_EQ(NewShell("kill -TERM $$")->Execute(), 128 + SIGTERM);
}

TEST(Process, TidiesTheNamesItIsGiven)
{
    const auto process = NewRunner("'/my tools/x'", "-v");
    EXPECT_EQ(process->GetCommandLine(), "\"/my tools/x\" -v");
    process->SetImpersonateUserName("CORP\\jdoe");
    EXPECT_EQ(process->GetImpersonateUserName(), "jdoe@CORP");
}

TEST(Process, FindsProgramsByPathOrOnThePath)
{
    const TScratchFolder folder{{"work/", ""}};
    WriteScript(folder, "my bin/tool", "pwd");
    for (const QString& program : {QString("tool"), QString("tool.EXE"), folder / "my bin\\tool"}) {
        const auto process = NewRunner(program);
        process->EnvironmentVariables.Add("Path=" + folder / "my bin");
        process->StartDir = folder / "work";
        EXPECT_THAT(OutputOf(process), ElementsAre(folder / "work")) << program;
    }
    // Without a folder of its own the child works in ours.
    EXPECT_THAT(OutputOf(NewRunner(folder / "my bin/tool")), ElementsAre(CurrentFolder()));
}

TEST(Process, SaysWhyItCannotStart)
{
    const TScratchFolder folder{{"plain", "text"}};
    EXPECT_EQ(FailureOf(NewRunner("  ")), "IProcess - Executable property not set");
    EXPECT_EQ(FailureOf(NewRunner(folder / "plain")), "Failed to execute program. Error : Permission denied");

    const auto process = NewRunner("no-such-tool.exe");
    EXPECT_EQ(FailureOf(process), "Failed to execute program. Error : No such file or directory");
    EXPECT_EQ(process->GetLastReturn(), ENOENT);

    process->SetExecutable("true");
    process->StartDir = folder / "plain";
    EXPECT_EQ(FailureOf(process), "Failed to execute program. Error : Not a directory");
    process->InputFile = folder / "missing";
    EXPECT_EQ(FailureOf(process), "IProcess - InputFile not found!");
}

TEST(Process, AChildHasItsOwnGroupDefaultSignalsAndThreeDescriptors)
{
    const int inheritable = open("/dev/null", O_RDONLY);
    signal(SIGPIPE, SIG_IGN);
    // The fourth descriptor is the folder that is being listed.
    EXPECT_THAT(OutputOf(NewRunner("ls", "/proc/self/fd")), ElementsAre("0", "1", "2", "3"));
    EXPECT_THAT(OutputOf(NewRunner("sed", "-nE 's/^Sig(Blk|Ign):.0*$/none/p' /proc/self/status")),
                ElementsAre("none", "none"));
    const auto process = NewRunner("cut", "-d ' ' -f 5 /proc/self/stat");
    const QStringList group = OutputOf(process);
    EXPECT_THAT(group, ElementsAre(QString::number(process->GetProcessID())));
    signal(SIGPIPE, SIG_DFL);
    close(inheritable);
}

TEST(Process, EverySignalThatTheHostIgnoresCatchesOrBlocksReachesTheChildWithItsDefaultAction)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [] {
        const std::vector<int> ignored = {SIGUSR2, SIGALRM, SIGRTMIN + 4};
        const std::vector<int> caught = {SIGUSR1, SIGRTMIN + 5};
        const std::vector<int> blocked = {SIGHUP, SIGRTMAX};
        for (const int number : ignored)
            signal(number, SIG_IGN);
        for (const int number : caught)
            signal(
                number, +[](int) {});
        sigset_t mask;
        sigemptyset(&mask);
        for (const int number : blocked)
            sigaddset(&mask, number);
        pthread_sigmask(SIG_BLOCK, &mask, nullptr);

        EXPECT_THAT(OutputOf(NewRunner("sed", "-nE 's/^Sig(Blk|Ign|Cgt):.0*$/none/p' /proc/self/status")),
                    ElementsAre("none", "none", "none"));
        // The default action of each ends the shell, which would otherwise go on to its own exit code.
        for (const auto& numbers : {ignored, caught, blocked}) {
            for (const int number : numbers)
                EXPECT_EQ(NewShell(Format("kill -%d $$; exit 3", number))->Execute(), 128 + number) << number;
        }
    });
}

TEST(Process, AppliesPriorityAndAffinity)
{
    const int processor = sched_getcpu();
    const auto process = NewShell("nice; sed -n 's/^Cpus_allowed_list:.//p' /proc/self/status");
    process->ThreadPriority = TJQExecuteThreadPriority::tpIdle;
    process->ProcessorAffinity = processor < 32 ? 1u << processor : 1;
    EXPECT_THAT(OutputOf(process), ElementsAre("19", QString::number(processor < 32 ? processor : 0)));

    if (sysconf(_SC_NPROCESSORS_CONF) < 32) {
        process->ProcessorAffinity = 0x80000001;
        EXPECT_EQ(FailureOf(process), "Process affinity mask 2147483649 is not valid on this system.");
        EXPECT_EQ(process->GetProcessID(), 0);
    }
}

TEST(Process, OverridesEditACopyOfTheEnvironment)
{
    TEnvironment::Set("Kept", "");
    TEnvironment::Set("Gone", "1");
    TEnvironment::Set("Changed", "old");
    const auto process = NewRunner("env");
    process->EnvironmentVariables = {"Changed=a=b", "Gone=", "changed=other", "New=", "ignored"};
    const QStringList lines = OutputOf(process);
    EXPECT_THAT(lines.last(4), ElementsAre("Kept=", "Changed=a=b", "changed=other", "New="));
    EXPECT_EQ(TEnvironment::Value("Changed"), "old");

    // Each start gets the environment as it is then, with or without overrides, one after another.
    const auto changedIn = [](const QStringList& overrides) {
        const auto plain = NewRunner("env");
        plain->EnvironmentVariables = overrides;
        QStringList found;
        for (const QString& line : OutputOf(plain))
            if (line.startsWith("Changed="))
                found.append(line);
        return found;
    };
    EXPECT_THAT(changedIn({}), ElementsAre("Changed=old"));
    TEnvironment::Set("Changed", "new");
    EXPECT_THAT(changedIn({}), ElementsAre("Changed=new"));
    EXPECT_THAT(changedIn({"Changed=own"}), ElementsAre("Changed=own"));
    EXPECT_THAT(changedIn({"Changed=other"}), ElementsAre("Changed=other"));
    EXPECT_THAT(changedIn({}), ElementsAre("Changed=new"));
}

TEST(EnvironmentBlock, IsRebuiltOnlyAfterAChange)
{
    const auto block = TEnvironmentBlockFactory::Create();
    block->Clear();
    block->ApplyValues({"A=1", "AB=2"});
    const auto built = block->GetEnvironmentBlock();
    EXPECT_EQ(block->GetEnvironmentBlock(), built);
    block->RemoveVariable("A");
    EXPECT_THAT(*block->GetEnvironmentBlock(), ElementsAre("AB=2"));
    EXPECT_EQ(block->GetEnvironmentBlockText(), "AB=2\r\n");
}

TEST(ProcessOutput, AMillionLinesArriveWhole)
{
    const auto process = NewRunner("seq", "1000000");
    int next = 1;
    bool isInOrder = true;
    const TListener listener(*process, [&](const QString& text) {
        for (const QStringView line : QStringView(text).split(CRLF))
            isInOrder &= line.toInt() == next++;
    });
    EXPECT_EQ(process->Execute(), 0);
    EXPECT_TRUE(isInOrder);
    EXPECT_EQ(next, 1000001);
}

TEST(ProcessOutput, EachStreamIsBatchedOnItsOwn)
{
    const TManualClock clock;
    const auto process = NewShell("seq 11; printf 'x\\ny\\nunfinished' >&2");
    const TListener listener(*process);
    process->Execute();
    EXPECT_THAT(listener.Output, ElementsAre("1", "2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", "10\r\n11"));
    EXPECT_THAT(listener.Errors, ElementsAre("x", "y\r\nunfinished"));
}

TEST(ProcessInput, QueuedTextArrivesWholeWhileOutputKeepsFlowing)
{
    const auto process = NewShell("echo ready; head -n 50000");
    process->RedirectStdIn = true;
    const TListener listener(*process, [&](const QString& text) {
        // Far more than the child will read, and than both pipes hold.
        for (int line = 0; text == "ready" && line < 100000; ++line)
            process->WriteLn("grüße");
    });
    EXPECT_FALSE(process->WriteString("too early"));
    EXPECT_EQ(process->Execute(), 0);
    EXPECT_EQ(listener.Output.join(CRLF).count("grüße"), 50000);
    EXPECT_FALSE(process->WriteString("too late"));
}

TEST(ProcessInput, ReachesTheChildWhenNoOutputIsCaptured)
{
    const TScratchFolder folder;
    const auto process = NewShell("read line; echo \"$line\" >" + ShellWord(folder / "out"));
    process->RedirectStdIn = true;
    process->RedirectStdOut = false;
    process->RedirectStdErr = false;
    process->Timeout = std::chrono::hours(1);
    const TListener listener(*process);
    const TManualClock clock;
    bool isQueued = false;
    {
        // The runner waits on the frozen clock only once the child has started, and the time-out never comes.
        const TThread feeder("Feeder", [&] {
            clock.AwaitWaiters(1, std::chrono::minutes(1));
            isQueued = process->WriteLn("grüße");
        });
        EXPECT_EQ(process->Execute(), 0);
    }
    EXPECT_TRUE(isQueued);
    EXPECT_EQ(folder.Read("out"), "grüße\r\n");
}

TEST(ProcessInput, AFileWinsAndIsConnectedWithOrWithoutCapture)
{
    const TScratchFolder folder{{"in", "from file\n"}};
    const auto process = NewRunner("tee", QuoteArgument(folder / "out"));
    EXPECT_THAT(OutputOf(process), ElementsAre());

    process->InputFile = folder / "in";
    process->RedirectStdIn = true;
    process->Execute();
    EXPECT_EQ(folder.Read("out"), "from file\n");
    const TListener listener(*process, [&](const QString&) { EXPECT_FALSE(process->WriteString("x")); });
    process->Execute();
    EXPECT_THAT(listener.Output, ElementsAre("from file"));
}

TEST(RunProcess, CollectsBothStreamsAndTakesAnExistingFileAsOneWord)
{
    const TScratchFolder folder;
    WriteScript(folder, "it's a tool", "echo \"$1\"; echo err >&2; exit 3");
    for (const QString& program : {folder / "it's a tool", QuoteArgument(folder / "it's a tool")}) {
        TStringList output = {"replaced"};
        EXPECT_EQ(RunProcess(program, "\"a b\"", true, true, {}, &output), 3);
        EXPECT_THAT(output, ElementsAre("a b", "err"));
    }
    TStringList output;
    EXPECT_EQ(RunProcess("no-such-tool", {}, true, false, {}, &output), ENOENT);
    EXPECT_THAT(output, ElementsAre("Failed to execute program. Error : No such file or directory"));
}

} // namespace Quillax::Test
