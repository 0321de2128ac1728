/*
 * Runs programs, shell commands and scripts through their actions and checks what the program
 * receives, what the log shows of its output and how the exit code is judged. Program and Command
 * build the nodes that most tests pass to RunActions. The tests for secrets that a project file
 * cannot hold read the password from a file first, then search the console output and the logs for
 * pieces of it. Output is tested with live capture on and off wherever the way it is read could
 * matter.
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Program.h"
#include "Support/ShownRun.h"

#include <QRegularExpression>

namespace Quillax::Test {
namespace {

TNode Program(const QString& name, const QString& parameters = {})
{
    return Action("action.program.execute", {{"ProgramName", name}, {"Params", parameters}});
}

TNode Command(const QString& text)
{
    return Action("action.command.execute", {{"Command", text}});
}

TEST(ExecuteProgram, PassesItsParametersWithoutAShellAndMasksPasswords)
{
    // The action turns %% into %, so printf gets the format [%.3s] and repeats it for each
    // argument, cut to three characters. "[$HO]" shows that no shell expanded $HOME, and "[hun]"
    // that the program got the real password, though the log may not show it whole.
    const auto run = RunActions(Password("Key", "hunter2"), Program("\"printf\"", "[%%.3s] \"a b\" $HOME %Key%\r\n"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("[a b][$HO][hun]"));
    EXPECT_THAT(run.Transcript(), Not(HasText("hunter2")));
    EXPECT_THAT(run.Trace(), testing::ElementsAre("Execute Program [ \"printf\" ]"));
    EXPECT_THAT(run.Groups(), testing::ElementsAre("Executing external process: printf", "Output from printf"));
}

TEST(ExecuteProgram, MasksAPasswordThatTheProgramPrints)
{
    // The program finds the password on its own, so no expansion of the action's can have marked it.
    const TScratchFolder folder{{"secret.txt", "token hunter2 end\nhunter2\n"}};
    for (const bool live : {true, false}) {
        // The file goes to standard output and to standard error, and holds the password once
        // inside a line and once as a whole line, so both streams and both positions are covered.
        const auto run = RunActions(Password("Key", "hunter2"), Command("cat secret.txt; cat secret.txt >&2")
                                                                    .Set("StartInDir", folder.Path())
                                                                    .Set("EnableLiveCapture", live));
        // Without this check an empty log would pass as a masked one.
        EXPECT_THAT(run.Log(), HasText("token ")) << live;
        EXPECT_THAT(run.Transcript(), Not(HasText("hunter2"))) << live;
    }
}

TEST(ExecuteProgram, MasksASecretOfSeveralLinesOrWithAControlThatTheProgramPrints)
{
    // The action shows the program's output a line at a time with its controls dropped, so neither secret stands in
    // it as the password holds it. A line of a few characters is too short to be sought alone.
    const struct {
        QString Secret;
        // Pieces that may not show in any output. The short last line "end" is left out, since it
        // is not masked alone.
        QStringList Parts;
    } cases[] = {
        {u"first-half-of-a-key\nsecond-half-of-a-key\nend"_s, {u"half"_s}},
        {u"hun\x1Bter2"_s, {u"hun"_s, u"ter2"_s}},
    };
    for (const auto& [secret, parts] : cases)
        for (const bool live : {true, false}) {
            const TScratchFolder folder{{"secret.txt", secret.toStdString()}};
            const auto exported = [&](const char* name, const char* format) {
                return Action("action.log.export", {{"OutputFile", folder / name}, {"ExportFormat", format}});
            };
            // The password comes from a file, as a key does: a project file cannot hold a control.
            Prepare(Password("Key", ""),
                    Action("action.text.read",
                           {{"FileName", folder / "secret.txt"}, {"JQVariable", "Key"}, {"PutContentsInVar", true}}),
                    Command("cat secret.txt; echo; echo done")
                        .Set("StartInDir", folder.Path())
                        .Set("EnableLiveCapture", live),
                    exported("log.txt", "efText"), exported("log.xml", "efXML"))
                .SaveAs(folder / "Run.ovp5");
            const auto result = Orvanta({folder / "Run.ovp5"});
            EXPECT_EQ(result.ExitCode, 0) << result.Output.toStdString();
            // QChar() is the null character. In a log stored with two bytes to a character, nulls
            // would stand between the letters and hide a leaked piece from the search.
            for (const QString& text : {result.Output, QString::fromStdString(folder.Read("log.txt")).remove(QChar()),
                                        QString::fromStdString(folder.Read("log.xml")).remove(QChar())}) {
                EXPECT_THAT(text, HasText("done")) << live;
                for (const QString& part : parts)
                    EXPECT_THAT(text, Not(HasText(part))) << live << '\n' << text.toStdString();
            }
        }
}

/// The password "Key" read from the folder's "key.txt", as a key is: a project file cannot hold its line breaks.
TNodes KeyFromFile(const TScratchFolder& folder)
{
    // The caller has to write "key.txt" before the run, and these nodes have to stand before the
    // one that uses %Key%.
    return Nodes(Password("Key", ""),
                 Action("action.text.read",
                        {{"FileName", folder / "key.txt"}, {"JQVariable", "Key"}, {"PutContentsInVar", true}}));
}

TEST(ExecuteProgram, MasksASecretThatTheProgramColoursInsideItsLines)
{
    // Grep colours each match, in the middle of a line of the key, with a sequence that is ESC and printable text.
    const char* const keys[] = {"token-hunter2-end", "first-line-of-the-key\nsecond-line-of-the-key\nend-line"};
    for (const char* key : keys)
        for (const bool live : {true, false}) {
            const TScratchFolder folder;
            // The key serves as printf's format, so a key added here may hold no percent sign,
            // backslash or single quote. A line break inside the quotes goes through as it is.
            ShellOutput("printf '" + QString(key) + "' > " + ShellWord(folder / "key.txt"));
            // Grep writes to no terminal here, so the colour has to be forced. Each line of both
            // keys has a hyphen, so grep prints them all, with its sequences around every hyphen.
            const auto run =
                RunShown(folder, Nodes(KeyFromFile(folder), Command("grep --color=always -e - key.txt; echo done")
                                                                .Set("StartInDir", folder.Path())
                                                                .Set("EnableLiveCapture", live)));
            EXPECT_EQ(run.Result.ExitCode, 0) << run.Result.Output.toStdString();
            for (const auto& [name, text] : run.Texts) {
                EXPECT_THAT(text, HasText("done")) << name;
                for (const char* part : {"token", "hunter", "line-of", "the-key"})
                    EXPECT_THAT(text, Not(HasText(part))) << name << ' ' << live << '\n' << text.toStdString();
            }
        }
}

TEST(ExecuteProgram, ShowsEachLineOfASecretInItsCommandAsAMask)
{
    // The command's masked text is one line, which the program never printed, for the four lines that it prints.
    const TScratchFolder folder;
    folder.Write("key.txt", "first-line-of-a-key\nsecond-line-of-a-key\nthird-line-of-a-key\nlast-line-of-a-key");
    // %Key% is expanded inside the single quotes, so the shell gets the line breaks too and echo
    // prints four lines.
    const auto run = RunShown(folder, Nodes(KeyFromFile(folder), Command("echo '%Key%'; echo done")));
    EXPECT_EQ(run.Result.ExitCode, 0) << run.Result.Output.toStdString();
    for (const auto& [name, text] : run.Texts) {
        EXPECT_THAT(text, Not(HasText("line-of-a-key"))) << name;
        // What the program printed, up to its last line.
        const QString printed = text.section(u"Output from /bin/sh"_s, 1).section(u"done"_s, 0, 0);
        // The look-arounds count just a run of exactly four or five stars. Two masks run together,
        // or one mask for the whole key, would miss the count of four.
        EXPECT_EQ(printed.count(QRegularExpression(u"(?<!\\*)\\*{4,5}(?!\\*)"_s)), 4) << name << '\n'
                                                                                      << printed.toStdString();
        // The word "echo" occurs in the command but not in its output, so finding it here would
        // mean that the command's masked line was shown as output.
        EXPECT_THAT(printed, Not(HasText("echo"))) << name;
    }
}

TEST(ExecuteProgram, MasksEachPieceOfAOneLineSecretThatACarriageReturnBreaks)
{
    // The program's output breaks a line at a lone CR, so the secret shows as two lines, neither the secret whole.
    for (const bool live : {true, false}) {
        const TScratchFolder folder;
        folder.Write("key.txt", "hunter2\rsecret");
        const auto run = RunShown(folder, Nodes(KeyFromFile(folder), Command("cat key.txt; echo; echo done")
                                                                         .Set("StartInDir", folder.Path())
                                                                         .Set("EnableLiveCapture", live)));
        EXPECT_EQ(run.Result.ExitCode, 0) << run.Result.Output.toStdString();
        for (const auto& [name, text] : run.Texts) {
            EXPECT_THAT(text, HasText("done")) << name;
            for (const char* piece : {"hunter2", "secret"})
                EXPECT_THAT(text, Not(HasText(piece))) << name << ' ' << live << '\n' << text.toStdString();
        }
    }
}

TEST(ExecuteProgram, SaysWhyItCouldNotStart)
{
    EXPECT_THAT(RunActions(Program("")), FailsWith("Program Name is empty\nTarget executable not specified."));
    // A lone quote is not an empty name, yet it leaves no executable to start.
    EXPECT_THAT(RunActions(Program("\"")), FailsWith("Target executable not specified."));
    EXPECT_THAT(RunActions(Program("true").Set("StartInDir", "%Missing%")),
                FailsWith("Unable to Execute Program  : \n--> "));
    EXPECT_THAT(RunActions(Program("true").Set("OutputCodePage", 77777)), FailsWith("Invalid code page: 77777"));
    // Validate reports both actions at once, each under its own name, without running them.
    EXPECT_THAT(
        Prepare(Program(""), Command("")).Validate(),
        ElementsAre("Program=The program to execute has not been set", "DOS Command=The DOS command has not been set"));
}

TEST(ExecuteProgram, GoesOnWithoutWaiting)
{
    const auto run = RunActions(Program("true").Set("WaitForCompletion", false));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Warnings(), HasText("No output will be captured."));
    // Nobody waited for an exit code, so 259 must not be read as the program's own result.
    EXPECT_EQ(run.Property("ReturnCode"), "259");
    EXPECT_NE(run.Property("ProcessID"), "0");
}

TEST(RunCommand, ComparesTheExitCode)
{
    // The verdicts on the codes 1, 2 and 3.
    const std::pair<const char*, const char*> cases[] = {
        {"rcLessThan", "+--"}, {"rcLessThanEqualTo", "++-"},    {"rcEqualTo", "-+-"},
        {"rcNotEqual", "+-+"}, {"rcGreaterThanEqualTo", "-++"}, {"rcGreaterThan", "--+"}};
    // Each of the codes 1, 2 and 3 is compared with 2, and the verdicts are joined in that order.
    // For rcLessThan only 1 passes, which gives "+--".
    for (const auto& [comparator, expected] : cases) {
        QString verdicts;
        for (const char* text : {"exit 1", "exit 2", "exit 3"}) {
            const TNode command = Command(text).Set("ReturnCodeComparator", comparator).Set("ReturnCodeToCheck", 2);
            verdicts += RunActions(command).Succeeded() ? '+' : '-';
        }
        EXPECT_EQ(verdicts, expected) << comparator;
    }
    const TNode failing = Command("exit 3");
    EXPECT_EQ(RunActions(failing).Errors(), "Program returned code  : 3");
    // Code 3 passes with a SuccessRC of 4, so the check made when no comparator is set is not one
    // for equality.
    EXPECT_THAT(RunActions(failing.Set("SuccessRC", 4)), Succeeds());
    // With the check off the same text is still logged, but as information and not as an error.
    EXPECT_THAT(RunActions(failing.Set("EnableReturnCodeCheck", false)).Lines(TStatusTag::Information),
                testing::Contains("Program returned code  : 3"));
}

TEST(RunCommand, AsksItsScriptTwice)
{
    // The first call sees false, because code 3 counts as a failure, and sets the result to true.
    // The second call starts from that result and prints true. A script for this event therefore
    // has to bear being run twice.
    const auto run = RunActions(Command("exit 3").Script(
        "OnInterpretResult", "Action.Echo(Action.ReturnCode + ' ' + ActionResult); ActionResult = true;"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("3 false\n3 true"));
}

TEST(RunCommand, LogsAPipelineWhileItRuns)
{
    const TScratchFolder folder{{"in.txt", "pear\napple\n"}};
    // The sleep keeps the shell alive, so the line can be seen only if output is logged before the
    // command ends. Sort prints nothing until its input ends, so PEAR also shows that the input
    // file was read to its end. The CR before the line break must not reach tr as part of its last
    // argument.
    auto run = Prepare(Command("sort | tr a-z A-Z\r\nsleep 600").Set("InputFile", folder / "in.txt"));
    EXPECT_THAT(run.Start().AwaitLine("PEAR").Terminate(), FailsWith("Process was terminated."));
}

TEST(RunCommand, TakesShellOptionsAndQuotesALoneBatchFile)
{
    // Without -e the shell would return the status of the last command, true. The failure shows
    // that the option arrived, and the next line that the options alone do not cause it.
    EXPECT_TRUE(RunActions(Command("false; true").Set("ExtraCmdLineParamsAtStart", "-o nounset -e")).Failed());
    EXPECT_THAT(RunActions(Command("true; true").Set("ExtraCmdLineParamsAtStart", "-o nounset -e")), Succeeds());

    // Unquoted, the shell would look for a program "./my" with the argument "job.bat".
    const TScratchFolder folder{{"my job.bat", "#!/bin/sh\necho ran\n"}};
    In(folder, "chmod +x *.bat");
    EXPECT_THAT(RunActions(Command("./my job.bat").Set("StartInDir", folder.Path())).Lines(), testing::Contains("ran"));
}

TEST(RunCommand, LogsTheParametersAsTheShellGetsThem)
{
    // A command with blanks or quotes is shown as one quoted argument, so its double blank
    // survives, while "true" needs no quotes. A leading /c turns into -c for the shell alone;
    // printf gets it unchanged.
    const std::pair<TNode, QString> cases[] = {
        {Command("echo  'a b'"), R"(Parameters: -c "echo  'a b'")"},
        {Command("true").Set("ExtraCmdLineParamsAtStart", "-o nounset -e"), "Parameters: -o nounset -e -c true"},
        {Program("/bin/sh", "/c exit"), "Parameters: -c exit"},
        {Program("printf", "/c 'a b'"), "Parameters: /c 'a b'"},
    };
    for (const auto& [action, line] : cases)
        EXPECT_THAT(RunActions(action).Lines(), testing::Contains(line)) << line.toStdString();
}

TEST(RunCommand, ReadsOutputInItsCodePage)
{
    // The shell's printf reads the octal escapes as the bytes 82, A0 and 81 in hex. Code page 850
    // has one letter for each: é, á and ü. In 932 the first two form あ, and 81 opens a pair that
    // never ends, hence the replacement character.
    const TNode print = Command("printf 'a\\202\\240\\201'");
    for (const bool live : {true, false}) {
        EXPECT_THAT(RunActions(print.Set("OutputCodePage", 850).Set("EnableLiveCapture", live)).Log(), HasText("aéáü"));
        EXPECT_THAT(RunActions(print.Set("OutputCodePage", 932).Set("EnableLiveCapture", live)).Log(),
                    HasText("aあ\uFFFD"));
    }
}

TEST(RunScript, TakesTheVerdictOfItsScript)
{
    const auto run = [](const char* text, const char* language = "JavaScript") {
        return RunActions(Action("action.script.run").Script("OnExecute", text, language));
    };
    // An empty script succeeds, so the verdict is true until the script sets ActionResult to false
    // or throws.
    EXPECT_THAT(run(""), Succeeds());
    EXPECT_EQ(run("Action.Echo('here')").Log(), "here");
    EXPECT_TRUE(run("ActionResult = false").Failed());
    EXPECT_TRUE(run("ActionResult = False", "VBScript").Failed());
    EXPECT_THAT(run("throw new Error('no luck')"), FailsWith("no luck"));
}

} // namespace
} // namespace Quillax::Test
