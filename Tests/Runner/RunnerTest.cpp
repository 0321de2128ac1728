/*
 * Starts the console program as a separate process on projects built in a scratch folder, then
 * checks its exit code, its output streams and the files it leaves. A test composes nodes such as
 * Say and Raise, the fixture saves them as a numbered project, and the program finds the sample
 * package through the options file that the fixture writes. Some tests erase that entry first, to
 * run with shipped actions alone or to make the sample action unknown. Tests that send the program
 * signals do so inside a sandbox. Logs lie beside their projects, where later steps read them
 * back.
 */
#include "Support/Run.h"

#include "Core/Logging/Archive.h"
#include "Core/Utils/Product.h"
#include "Platform/Files/Copy.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/IniFile.h"
#include "Support/OwnProcess.h"
#include "Support/Program.h"
#include "Support/Sandbox.h"

#include <QRegularExpression>

#include <sys/resource.h>

#include <csignal>
#include <thread>

namespace Quillax::Test {
namespace {

using testing::AllOf;

TNode Say(const QString& text)
{
    return Action("sample.say", {{"Text", text}});
}

TNode Raise(const QString& message)
{
    return Action("action.raise", {{"ExceptionMessage", message}});
}

// The duration differs from run to run. "after 0.42 s" becomes "after T", so that the whole output
// can be compared.
QString WithoutTime(QString output)
{
    return output.replace(QRegularExpression(R"(after [\d.]+ s)"), "after T");
}

// Looks for the text in standard output followed by standard error, so a case need not say which
// stream carries it. The listener gets everything the program wrote, for the failure message.
MATCHER_P2(ExitsWith, code, text, "")
{
    *result_listener << "exit code " << arg.ExitCode << "\n" << (arg.Output + arg.Errors).toStdString();
    return arg.ExitCode == code && (arg.Output + arg.Errors).contains(QString(text));
}

class Runner : public testing::Test {
protected:
    // The program is another process and learns of the sample package from the options file, so
    // the entry must be on disk before the first run.
    Runner()
    {
        const QString sample = BuildPath("tests/SamplePackage.bpl");
        UsePackage(sample);
        ForceDirectories(ExtractFileDir(Options.FileName()));
        Options.WriteString("KnownPackages", sample, "Samples");
    }

    // The file's name does not depend on the test, so an entry left behind would reach the runs of
    // the next one.
    ~Runner() override { TryDeleteFile(Options.FileName()); }

    // Files are numbered from 1 within a test, so the first project is p1.ovp5, with p1.log5 and
    // p1.ovpInf beside it. Several tests rely on these names, and a project built ahead of the
    // first would shift them.
    QString Project(const NodeOrNodes auto&... parts)
    {
        const QString file = Folder / ("p" + QString::number(++FCount) + ".ovp5");
        Prepare(parts...).Application()->SaveProject(file, false);
        return file;
    }

    QString Read(const QString& name) const { return QString::fromStdString(Folder.Read(name)); }

    /// Sends the program the signal after each line that the shell pattern matches.
    TProgramResult Interrupted(const QString& project, const QString& pattern, const QString& signal = "INT")
    {
        // The program writes into a named pipe in the background while a shell loop echoes its
        // lines and sends the signals; the final wait passes on the program's exit code. The
        // pattern stands unquoted in the case, so "|" separates alternatives. Since read trims the
        // indentation, "Nap" matches an indented heading, but a pattern without "*" must fit the
        // whole trimmed line. Both streams arrive in Output, and Errors stays empty.
        const QString pipe = ShellWord(project + ".pipe");
        const TShellResult result =
            Shell("mkfifo " + pipe + "; " + OrvantaCommand({project}) + " >" + pipe + " 2>&1 & program=$!\n" +
                  "while read -r line; do echo \"$line\"; case $line in " + pattern + ") kill -" + signal +
                  " $program;; esac; done <" + pipe + "\nwait $program");
        return {result.ExitCode, result.Output, {}};
    }

    TScratchFolder Folder;
    const TIniFile Options{GetProductIniFileName()};

private:
    int FCount = 0;
};

TEST_F(Runner, PrintsTheRunAsATree)
{
    const QString project =
        Project(Variable("Who", "world"), Password("Key", "s3cret"),
                Action("action.group", Say("Hello %Who%\r\n%ISCONSOLE% %ISINTERACTIVE% %ISAUTORUN%"), Call("More")),
                Say("hidden").Set("HideActionFromLog", true), Raise("Enough"), List("More", Say("%Key%")));
    // The name is matched without regard to case, and the value starts after the first "=", so
    // "who=a=b" gives Who the value "a=b".
    const auto result = Orvanta({project, "--set", "who=a=b"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Errors, "");
    // The hidden Say has no line in the tree but still counts: the group, the greeting, the call,
    // the Say in "More", the hidden one and the exception make 6. The password's value shows as
    // asterisks even when an action prints it.
    EXPECT_EQ(WithoutTime(result.Output), R"([Default]
  Action Group
    Say
      Hello a=b
      True False True
    Run Action List [ More ]
      Running Action List : More
      [More]
        Say
          *****
  Raise Exception [Enough]
    Enough

Run failed after T (6 actions: 5 succeeded, 1 failed)
)");
    EXPECT_EQ(WithoutTime(Orvanta({"--quiet", project}).Output),
              "Enough\nRun failed after T (6 actions: 5 succeeded, 1 failed)\n");
}

TEST_F(Runner, EachLineOfAParallelBranchStandsUnderItsOwnHeading)
{
    UsePackage("JQFile");
    Options.EraseSection("KnownPackages");
    // Each branch waits for the other's line before its next, on pipes, so that their lines take turns.
    ShellOutput("mkfifo " + ShellWord(Folder / "1") + ' ' + ShellWord(Folder / "2") + ' ' + ShellWord(Folder / "3"));
    const auto branch = [&](const QString& name, const QString& script) {
        return Action("action.command.execute", {{"Command", script}, {"StartInDir", Folder.Path()}})
            .Set("EnableLiveCapture", true)
            .Named(name);
    };
    // The pipes force the order a1, b1, a2, b2: opening a pipe waits for its other end, so A
    // cannot pass "cat 2" before B has printed b1, nor B pass "cat 3" before A has printed a2.
    const QString project =
        Project(Action("action.group.parallel", branch("Branch A", "echo a1; : >1; cat 2; echo a2; : >3"),
                       branch("Branch B", "cat 1; echo b1; : >2; cat 3; echo b2")));
    const auto result = Orvanta({project});
    ASSERT_EQ(result.ExitCode, 0) << result.Output << result.Errors;
    QString heading;
    QStringList placed;
    // The last heading above a line is the one it stands under. Only the scripts' own output has
    // two characters ending in a digit, so the other lines of the tree fall through.
    for (const QString& line : result.Output.split(u'\n')) {
        const QString text = line.trimmed();
        if (text.startsWith(u"Branch "))
            heading = text;
        else if (text.size() == 2 && text[1].isDigit())
            placed << text + " under " + heading;
    }
    EXPECT_THAT(placed, testing::UnorderedElementsAre("a1 under Branch A", "a2 under Branch A", "b1 under Branch B",
                                                      "b2 under Branch B"))
        << result.Output;
}

TEST_F(Runner, UsesColourAndAProgressLineOnlyOnATerminal)
{
    // The script command gives the program a pseudo-terminal, which a plain pipe would not be. The
    // project is built once, in the capture, and serves both calls.
    const auto onTerminal = [project = Project(Say("Hi"))](const QString& environment) {
        return ShellOutput("TERM=xterm " + environment + " script -qec " + ShellWord(OrvantaCommand({project})) +
                           " /dev/null");
    };
    // An empty NO_COLOR counts as not set. With a value the colours go, but the status line is
    // still drawn and then erased by a carriage return and the erase sequence.
    EXPECT_THAT(onTerminal("NO_COLOR="), AllOf(HasText("\033[32mRun succeeded"), HasText("[0 done] Say")));
    EXPECT_THAT(onTerminal("NO_COLOR=1"), AllOf(Not(HasText("\033[0m")), HasText("[0 done] Say\r\033[K")));
}

TEST_F(Runner, ShowsTheRunningActionsProgressOnTheStatusLineAtMostFourTimesASecond)
{
    const QString project = Project(Action("action.delay", {{"Delay", 1500}}));
    const auto start = std::chrono::steady_clock::now();
    const QString onTerminal =
        ShellOutput("TERM=xterm script -qec " + ShellWord(OrvantaCommand({project})) + " /dev/null");
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The percentage is optional in the pattern. A line drawn without one captures an empty text,
    // which toInt turns into 0, so it still counts as drawn and sorts first.
    const QRegularExpression drawn(R"(\[0 done\] (?:(\d+)% )?Delaying\.\.\. - Delay 1500ms)");
    QList<int> percents;
    for (const auto& match : drawn.globalMatch(onTerminal))
        percents << match.captured(1).toInt();
    EXPECT_GE(percents.size(), 2) << onTerminal.toStdString();
    // The measured time includes the start of the process. If the whole takes 1.6 s, int(6.4)
    // allows 6 drawings, and one more is granted for the first, which comes at time zero.
    EXPECT_LE(percents.size(), 1 + int(seconds * 4)) << onTerminal.toStdString();
    EXPECT_TRUE(std::ranges::is_sorted(percents)) << onTerminal.toStdString();
    // Without a terminal there is no status line, so the progress text must not leak into the
    // output, with or without --quiet.
    for (const QStringList& arguments : {QStringList{project}, QStringList{"--quiet", project}})
        EXPECT_THAT(Orvanta(arguments).Output, Not(HasText("Delaying"))) << arguments.join(' ').toStdString();
}

TEST_F(Runner, KeepsTheStatusLineOfWideLettersWithinTheTerminalsWidth)
{
    // Sixty wide letters need 120 columns, three times the width of the terminal set below, so the
    // line has to be cut.
    const QString project = Project(Action("action.delay", {{"Delay", 600}, {"Description", QString(60, u'待')}}));
    const QString onTerminal =
        ShellOutput("TERM=xterm script -qec " + ShellWord("stty cols 40; " + OrvantaCommand({project})) + " /dev/null");
    const QRegularExpression drawn("\033\\[2m(\\[0 done\\][^\033]*)\033\\[0m");
    int lines = 0;
    for (const auto& match : drawn.globalMatch(onTerminal)) {
        const QString line = match.captured(1);
        ++lines;
        // Adding the number of wide letters to the length gives the columns. The line may fill 39
        // of the 40, and it may end at 38, because a wide letter does not fit into a single
        // remaining column.
        EXPECT_LE(line.size() + line.count(u'待'), 39) << line.toStdString(); // Each of them takes two columns.
        EXPECT_GT(line.size() + line.count(u'待'), 37) << line.toStdString();
    }
    EXPECT_GE(lines, 2) << onTerminal.toStdString();
}

TEST_F(Runner, RunsTheExample)
{
    // The example has to run without the sample package.
    Options.EraseSection("KnownPackages");
    ShellOutput("cp " + ShellWord(SourcePath("Examples/Hello.ovp5")) + u' ' + ShellWord(Folder.Path()));
    EXPECT_THAT(Orvanta({Folder / "Hello.ovp5", "--set", "Who=you"}), ExitsWith(0, "Hello, you! 1 2 3"));
}

TEST_F(Runner, EachProblemHasItsExitCode)
{
    // This project is p1, and the steps after the table depend on that. The projects within the
    // table are built later and get higher numbers.
    const QString good = Project(Variable("N", 1), Variable("Macro").Set("IsMacro", true), Say("main"), List("Empty"),
                                 List("A", Say("from A")), List("B", Say("from B")));
    Folder.Write("broken.ovp5", "project begin target");
    Folder.Write("unfit.ovp5",
                 "project\nbegin\nvariable\nbegin\nname = N\nvariabletype = btInteger\ndefaultvalue = one\nend\nend");
    // The texts tell apart cases that share a code. "--list b --list A" shows that list names
    // ignore case and that lists run in the order given. A path below the project file, such as
    // good + "/log.xml", cannot be created whatever the user's rights, because its parent is not a
    // folder.
    const std::tuple<QStringList, int, QString> cases[] = {
        {{"--help"}, 0, "--save-as"},
        {{"--version"}, 0, "orvanta 5."},
        {{good, "--list", "b", "--list", "A"}, 0, "from B\n[A]"},
        {{good, "--validate"}, 0, "is valid"},
        {{Project(Raise("Enough"))}, 1, "Run failed"},
        {{}, 2, "No project"},
        {{good, good}, 2, "Unknown option"},
        {{good, "--colour"}, 2, "Unknown command line option : --colour"},
        {{good, "--set", "N"}, 2, "NAME=VALUE"},
        {{good, "--export", "log.pdf"}, 2, "log.pdf"},
        {{good, "--save-as", Folder / "p.ovp4"}, 2, "p.ovp4: --save-as takes"},
        {{good, "--list", "C"}, 2, "[C] not found"},
        {{Folder / "none.ovp5"}, 3, "none.ovp5 - does not exist!"},
        {{good, "--export", good + "/log.xml"}, 5, "log.xml"},
        {{Project(DependsOn("Gone"), Say("never"))}, 7, "Gone"},
        {{Folder / "broken.ovp5"}, 9, "broken.ovp5: "},
        {{good, "--save-as", good + "/p.ovx5"}, 9, "p.ovx5"},
        {{Project(Say(""))}, 11, "Text: There is nothing to say"},
        {{good, "--packages", Folder / "none"}, 12, "none"},
        {{Folder / "unfit.ovp5", "--validate"}, 14, "Variable N"},
        {{good, "--set", "M=1"}, 14, "[M] is not defined"},
        {{good, "--set", "N=one"}, 14, "Variable N"},
        {{good, "--set", "Macro=1"}, 14, "is a macro"},
        {{good, "--list", "Empty"}, 23, "no action"},
        {{Project(Say("off").Disabled())}, 23, "no action"},
    };
    for (const auto& [arguments, code, text] : cases)
        EXPECT_THAT(Orvanta(arguments), ExitsWith(code, text)) << arguments.join(u' ');

    // The log stays read only from here on, so the next runs need --temp-log to get past it. The
    // last run goes without that option and still ends with 12, so the missing package is what it
    // reports.
    SetFileMode(Folder / "p1.log5", 0444);
    EXPECT_THAT(Orvanta({good}), ExitsWith(5, "Log file is read only"));
    EXPECT_THAT(Orvanta({good, "--temp-log"}), ExitsWith(0, "main"));
    SetFileMode(Folder / "p1.ovpInf", 0444);
    EXPECT_THAT(Orvanta({good, "--temp-log"}), ExitsWith(21, "Unable to save project information"));
    Options.WriteString("KnownPackages", "Missing.bpl", "Missing");
    EXPECT_THAT(Orvanta({good}), ExitsWith(12, "Missing.bpl"));
}

// What the program wrote to standard error is the first thing to read when a test of it fails.
TEST_F(Runner, ATestThatFailsShowsWhatTheProgramWroteToStandardError)
{
    // The test starts itself again with this variable set. The inner run fails on purpose, since a
    // project that does not exist gives 3 and not 0, and it returns before it could start a
    // further one. The outer run then checks what the failure printed.
    constexpr const char* failOnPurpose = "TEST_FAILS_ON_PURPOSE";
    if (qEnvironmentVariableIsSet(failOnPurpose)) {
        EXPECT_EQ(Orvanta({Folder / "none.ovp5"}).ExitCode, 0);
        return;
    }
    const TShellResult run = Shell(QString(failOnPurpose) + "=1 " + CurrentTestCommand());
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_THAT(run.Output, AllOf(HasText("Standard error of "), HasText("none.ovp5 - does not exist!")));
}

TEST_F(Runner, ALogThatCannotGrowIsReportedAndDoesNotStopTheRun)
{
    // The loop says 300 times 4000 characters, 1.2 million in all, which is more than the 800
    // blocks that ulimit allows a file, even at 1024 bytes a block.
    const QString project =
        Project(Action("action.forloop", {{"FromValue", 1}, {"ToValue", 300}}, Say(QString(4000, u'x'))));
    // A write past the limit raises SIGXFSZ, which by default ends the process. The program
    // inherits the ignored signal from the shell, so the write fails with an error that it can
    // report.
    const auto result = Shell("trap '' XFSZ; ulimit -f 800; " + OrvantaCommand({project, "--quiet"}) + " 2>&1");
    EXPECT_EQ(result.ExitCode, 5);
    EXPECT_THAT(result.Output, AllOf(HasText("p1.log5: "), HasText("Run succeeded"),
                                     HasText("\nThe run's log could not be written: ")));
    // The database must remain readable and hold the run, although its later writes failed.
    EXPECT_EQ(ShellOutput("sqlite3 " + ShellWord(Folder / "p1.log5") + " 'SELECT count(*) FROM JQBuildHistory'"),
              "1\n");
}

TEST_F(Runner, ALogWhoseDiskFillsIsToldOnOneLineThatSaysWhy)
{
    // 3000 times 20,000 characters make 60 million, far beyond the 2 MiB disk mounted below.
    const QString project =
        Project(Action("action.forloop", {{"FromValue", 1}, {"ToValue", 3000}}, Say(QString(20'000, u'x'))));
    RunSandboxed(Folder, [&] {
        MountSmallDisk(Folder / "disk", 2 << 20);
        // The log is written beside the project, so the project has to lie on the small disk for
        // the log to fill it.
        CopyFile(project, Folder / "disk/p.ovp5");
        const auto result = Orvanta({Folder / "disk/p.ovp5", "--quiet"});
        const QString problem = Folder / "disk/p.log5" +
                                ": The log file p.log5 could not be written, and may be incomplete: the disk is full\n";
        EXPECT_EQ(result.ExitCode, 5);
        // Standard error is compared whole, so a second message about the same failure would be
        // noticed. The output's closing line repeats the same text.
        EXPECT_EQ(result.Errors, "orvanta: " + problem);
        EXPECT_THAT(result.Output,
                    AllOf(HasText("Run succeeded"), HasText("\nThe run's log could not be written: " + problem)));
    });
}

TEST_F(Runner, RefusesAPackageFileLargerThanAProjectMayBeWithoutReadingIt)
{
    const QString definitions = Folder / "Defs";
    ForceDirectories(definitions);
    const QStringList files{definitions + "/Big.pkg", definitions + "/Big.pkgx"};
    // truncate makes sparse files: they report 1.6 GiB, above the limit of 1 GiB, but take up
    // almost no disk space.
    for (const QString& file : files)
        ShellOutput("truncate -s 1717986918 " + ShellWord(file));
    const TProgramResult run = Orvanta({Project(Say("never")), "--packages", definitions});
    for (const QString& file : files)
        EXPECT_THAT(run, ExitsWith(12, "Invalid package file: " + file +
                                           " is 1717986918 bytes, larger than the 1073741824 bytes that the setting "
                                           "MaxZipEntrySize allows"));
    rusage children{};
    // The figure is the largest peak among the children waited for so far, in KiB, and not that of
    // this run alone. The bound of 512 << 10 is 512 MiB, which reading either file whole would
    // exceed.
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 512 << 10) << "KiB at the peak of the program";
}

TEST_F(Runner, NeverDropsAnUnknownActionInAnyFormat)
{
    const QString project = Project(Say("kept"));
    // The copies are made and run while the sample package is still known. Once its entry is
    // erased, loading any of them must fail with 13 and name the file, rather than save a project
    // without the action.
    const QStringList copies{Folder / "c.ovp5", Folder / "c.ovx5", Folder / "c.ovz5", Folder / "c.zqxml"};
    for (const QString& copy : copies) {
        EXPECT_THAT(Orvanta({project, "--save-as", copy}), ExitsWith(0, "Saved"));
        EXPECT_THAT(Orvanta({copy, "--temp-log"}), ExitsWith(0, "kept"));
    }
    Options.EraseSection("KnownPackages");
    for (const QString& copy : copies)
        EXPECT_THAT(Orvanta({copy, "--save-as", Folder / "lost.ovp5"}), ExitsWith(13, copy));
    EXPECT_FALSE(Folder.Exists("lost.ovp5"));
}

TEST_F(Runner, NeverDropsAnActionWhoseDefinitionIsMissingInAnyFormat)
{
    // The package is edited below, so the test works on a copy and leaves the one in the source
    // tree alone.
    ShellOutput("cp -r " + ShellWord(SourcePath("Examples/Packages")) + u' ' + ShellWord(Folder / "Defs"));
    const QString definitions = Folder / "Defs";
    const QStringList copies{Folder / "c.ovp5", Folder / "c.ovx5", Folder / "c.ovz5", Folder / "c.zqxml"};
    for (const QString& copy : copies)
        EXPECT_THAT(Orvanta({definitions + "/Release.ovp5", "--packages", definitions, "--save-as", copy}),
                    ExitsWith(0, "Saved"));
    // The package now defines "Announce" under another identifier, so the copies name a definition it lacks.
    ShellOutput("sed -i s/0C5E8F2B6004/0C5E8F2B6099/ " + ShellWord(definitions + "/Release.pkg"));
    for (const QString& copy : copies) {
        EXPECT_THAT(Orvanta({copy, "--packages", definitions}), ExitsWith(13, "not found for action: Announce"));
        EXPECT_THAT(Orvanta({copy, "--packages", definitions, "--save-as", Folder / "lost.ovp5"}), ExitsWith(13, copy));
    }
    EXPECT_FALSE(Folder.Exists("lost.ovp5"));
}

TEST_F(Runner, KeepsAsManyRunsInTheLogAsTheLoggingOptionsSay)
{
    // This is another file than the fixture's Options, so the destructor does not remove it. The
    // test deletes it itself, and uses EXPECT in the loop so that a failed run cannot skip the
    // deletion.
    const TIniFile userOptions{GetProductUserIniFileName()};
    ForceDirectories(ExtractFileDir(userOptions.FileName()));
    userOptions.WriteInteger("Orvanta\\Logging", "LogHistoryCount", 2);
    const QString project = Project(Say("again"));
    for (int run = 0; run < 3; ++run)
        EXPECT_THAT(Orvanta({project}), ExitsWith(0, "again"));
    TryDeleteFile(userOptions.FileName());
    EXPECT_EQ(TTestRun::FromFile(project).Application()->GetLogFile()->GetLogCount(), 2);
}

TEST_F(Runner, ExportsAlsoAFailedRun)
{
    const QString project = Project(Variable("Run", "first"), Say("%Run% line"), Raise("Enough"));
    // This run puts "first line" into the log. The exports that follow add their own runs to the
    // same log and must contain the latest one only.
    Orvanta({project});
    for (const char* name : {"log.xml", "log.html", "log.txt"}) {
        EXPECT_EQ(Orvanta({project, "--set", "Run=later", "--export", Folder / name}).ExitCode, 1);
        EXPECT_THAT(Read(name), AllOf(HasText("later line"), Not(HasText("first line")))) << name;
    }
    EXPECT_EQ(ShellOutput("xmllint --xpath 'name(/*)' " + ShellWord(Folder / "log.xml")).trimmed(), "jq6log");
    EXPECT_THAT(Read("log.html"), HasText("<html"));
}

TEST_F(Runner, ASignalDuringTheExportEndsItAndLeavesItsFileAsItWas)
{
    UsePackage("JQFile");
    Options.EraseSection("KnownPackages");
    // Output enough for the page to take a while; the signal comes once the run has ended and the export begun.
    const QString project = Project(Action("action.command.execute", {{"Command", "seq 1000000 2500000"}}));
    Folder.Write("log.html", "before");
    const QString pipe = ShellWord(project + ".pipe");
    RunSandboxed(Folder, [&] {
        // Interrupted does not serve here: the run needs further options, and the signal must come
        // a little after the matched line, when the export is under way.
        const TShellResult result = Shell(
            "mkfifo " + pipe + "; " + OrvantaCommand({project, "--quiet", "--export", Folder / "log.html"}) + " >" +
            pipe + " 2>&1 & program=$!\nwhile read -r line; do echo \"$line\"; case $line in 'Run succeeded'*) " +
            "sleep 0.3; kill -TERM $program;; esac; done <" + pipe + "\nwait $program");
        EXPECT_THAT(TProgramResult({result.ExitCode, result.Output, {}}),
                    ExitsWith(5, Folder / "log.html: The export was stopped, and its file left as it was"));
    });
    // A plain comparison keeps a failure short, where EXPECT_EQ would print the page of many
    // megabytes.
    EXPECT_TRUE(Read("log.html") == "before") << "the page was written";
    // The log, the pipe and the project itself all start with "p1." and are filtered out. Anything
    // else beside log.html would be a leftover of the stopped export.
    EXPECT_EQ(ShellOutput("ls -A " + ShellWord(Folder.Path()) + " | grep -v '^p1\\.'"), "log.html\n");
}

TEST_F(Runner, PersistentVariablesSurviveThreeProcesses)
{
    const QString project = Project(
        Variable("Tally", "").Set("IsPersistent", true), Password("Key", "old").Set("IsPersistent", true),
        Action("action.variable.append", {{"VariableName", "Tally"}, {"NewValue", "I"}}), Say("Tally %Tally%."));
    // The value given with --set is persistent too, so the later runs go without the option and
    // the last check still reads it. Saving a copy between the runs neither adds to the tally nor
    // resets it.
    EXPECT_THAT(Orvanta({project, "--set", "Key=s3cret"}), ExitsWith(0, "Tally I."));
    EXPECT_THAT(Orvanta({project}), ExitsWith(0, "Tally II."));
    EXPECT_THAT(Orvanta({project, "--save-as", ChangeFileExt(project, ".ovx5")}), ExitsWith(0, ""));
    EXPECT_THAT(Orvanta({project}), ExitsWith(0, "Tally III."));

    EXPECT_EQ(TTestRun::FromFile(project)["Key"], "s3cret");
    // Removing the zero bytes lets the search also find the password where it is stored as
    // two-byte characters. The "*" stands outside the quotes so that the shell expands it.
    EXPECT_EQ(Shell("cat " + ShellWord(Folder.Path()) + "/* | tr -d '\\000' | grep -ac s3cret").Output, "0\n");
}

TEST_F(Runner, PersistentLongNumbersComeBackWithEveryDigit)
{
    // Both values have more digits than a double can hold exactly, which is up to 2^53 or about
    // 9.007e15, so a detour through one would change them. The project prints before it sets, so a
    // run shows what the one before it left: an empty stamp at first, then counts ending in 805,
    // 806 and 807.
    const QString project =
        Project(Variable("Stamp", "").Set("IsPersistent", true),
                Variable("Count", "9223372036854775805").Set("VariableType", "btInteger").Set("IsPersistent", true),
                Say("Stamp %Stamp%, count %Count%."),
                Action("action.variable.set", {{"VariableName", "Stamp"}, {"NewValue", "20261230194447123"}}),
                Action("action.variable.set",
                       {{"VariableName", "Count"}, {"ApplyToExisting", true}, {"Modifier", "smIncrement"}}));
    EXPECT_THAT(Orvanta({project}), ExitsWith(0, "Stamp , count 9223372036854775805."));
    EXPECT_THAT(Orvanta({project}), ExitsWith(0, "Stamp 20261230194447123, count 9223372036854775806."));
    // One past the largest is refused, and the largest stays.
    const auto last = Orvanta({project});
    EXPECT_THAT(last, ExitsWith(1, "Stamp 20261230194447123, count 9223372036854775807."));
    EXPECT_THAT(last, ExitsWith(1, "Overflow while converting variant of type (String) into type (Int64)"));
    EXPECT_THAT(Read("p1.ovpInf"), AllOf(HasText("20261230194447123"), HasText("9223372036854775807")));
}

TEST_F(Runner, AnInterruptEndsALongDelayAndClosesTheLog)
{
    const TNode nap = Action("action.delay", {{"Delay", 3600'000}, {"Description", "Nap"}});
    // The same delay of an hour stands at the top, three calls deep and in a parallel group, so
    // the stop has to reach it through nested lists and from a branch.
    const QStringList projects{Project(nap),
                               Project(Call("A"), List("A", Call("B")), List("B", Call("C")), List("C", nap)),
                               Project(Action("action.group.parallel", nap, Say("beside")))};
    RunSandboxed(Folder, [&] {
        for (const QString& project : projects)
            EXPECT_THAT(Interrupted(project, "Nap"), ExitsWith(8, "Run stopped"));
    });
    for (const QString& project : projects) {
        const auto run = TTestRun::FromFile(project).Application()->GetLogFile()->GetLatestBuildHistoryItem();
        // A default TDateTime would mean that the run's end was never written.
        EXPECT_TRUE(run && !run->GetResult() && run->GetEndTime() != TDateTime()) << project;
    }
}

TEST_F(Runner, AKilledRunReadsAsFailedAndTheNextRunMarksIt)
{
    const QString project = Project(Action("action.delay", {{"Delay", 3600'000}}));
    const QString log = ChangeFileExt(project, ".log5");
    const auto history = [&] {
        // Nothing, until the run has made the file.
        return Shell("sqlite3 " + ShellWord(log) +
                     " 'SELECT EndTime, Result, BuildStopped, LastError FROM JQBuildHistory ORDER BY StartTime' "
                     "2>/dev/null")
            .Output.trimmed();
    };
    // A row shows the end time, the result, the stopped flag and the last error, parted by "|".
    // The first text is a run that a later one has marked, the second a run that has not ended.
    const QStringList marked{"2.0|0|1|RUN INTERRUPTED", "|1||"};
    RunSandboxed(Folder, [&] {
        ASSERT_TRUE(IsSandboxed());
        for (const qsizetype runs : {1, 2}) {
            // setsid makes the program the leader of a new group, so the printed process number
            // also names the group that is killed below.
            const QString group =
                ShellOutput("setsid " + OrvantaCommand({project}) + " >/dev/null 2>&1 & echo $!").trimmed();
            // A failed conversion gives 0, and kill with 0 would hit the test's own group; with -1
            // it would hit every process it may signal.
            ASSERT_GT(group.toInt(), 1);
            const TDeadline deadline(TMilliseconds(30'000));
            // Splitting an empty text still gives one element, so the first round also needs the
            // check for emptiness.
            while (history().split('\n').size() < runs || history().isEmpty()) {
                ASSERT_FALSE(deadline.HasPassed()) << "the run never reached the log";
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // With one run, sliced(1) leaves just the live row. With two, sliced(0) gives both:
            // the killed run, now marked, and then the live one.
            EXPECT_EQ(history(), marked.sliced(2 - runs).join('\n')) << "the live run is left alone";
            EXPECT_EQ(kill(-group.toInt(), SIGKILL), 0);
        }
    });
    // No run has followed the second kill, so its row still looks live. The checks below show that
    // it reads as failed all the same, although the stored result is 1.
    ASSERT_EQ(history(), "2.0|0|1|RUN INTERRUPTED\n|1||");

    const auto reader = Create<TJQLogArchive>();
    ASSERT_TRUE(reader->Open(log, true)) << reader->GetErrorMessage();
    const auto run = reader->GetLatestBuildHistoryItem();
    EXPECT_FALSE(run->GetResult());
    QString xml = Folder / "run.xml";
    EXPECT_TRUE(reader->ExportBuildLog(TExportFormat::efXML, run->GetBuildID(), {}, project, xml,
                                       {TJQLogExportOption::eoIncludeXMLRoot}));
    EXPECT_THAT(Read("run.xml"), HasText(R"(result="0" filename)"));
    EXPECT_EQ(history(), "2.0|0|1|RUN INTERRUPTED\n|1||") << "a reader changes nothing";
}

TEST_F(Runner, TheSecondSignalTerminatesAndTheThirdExits)
{
    const QString stubborn = Project(Say("waiting").Set("Stubborn", true));
    const QString deaf = Project(Say("waiting").Set("Deaf", true));
    RunSandboxed(Folder, [&] {
        // A signal goes out for each matching line: the first at "waiting", the second when the
        // program says it is stopping. The deaf action outlasts both, so a third follows at
        // "Terminating" and the program exits with 255.
        EXPECT_THAT(Interrupted(stubborn, "waiting|*Stopping*", "TERM"), ExitsWith(8, "Run stopped"));
        EXPECT_THAT(Interrupted(deaf, "waiting|*Stopping*|*Terminating*"), ExitsWith(255, "Terminating"));
    });
}

} // namespace
} // namespace Quillax::Test
