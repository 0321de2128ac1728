/*
 * Runs the WinSCP script action against a shell script that takes the place of the console
 * program, and checks what that program was handed. A recorder writes the shell script and
 * registers it as the program to run. Each run leaves files in the recorder's folder, which the
 * tests read back through the recorder. The last tests cover where the program's location comes
 * from and what happens when there is none.
 */
#include "Platform/System/Environment.h"
#include "PlugIns/Internet/WinScp/WinSCPOptions.h"
#include "Support/Run.h"
#include "Support/Sandbox.h"
#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

/// A program under the console program's name that records its arguments (NUL-separated), its WINSCP_ environment,
/// and the script file it is given with its mode; it fails with the code in "exit", and waits while "hang" exists.
struct TRecorder {
    TRecorder()
    {
        // The script finds its own folder from $0 and puts its records there. It copies the script
        // file and notes its path while it runs, because the action removes that file afterwards.
        // Without an "exit" file the code is 0.
        Folder.Write("WinSCP.com", R"(#!/bin/sh
here=$(dirname "$0")
for argument in "$@"; do printf '%s\0' "$argument"; done > "$here/args"
env | grep '^WINSCP_' | LC_ALL=C sort > "$here/env"
for argument in "$@"; do
    case $argument in /script=*) script=${argument#/script=}; cp "$script" "$here/script"; stat -c %a "$script" > "$here/mode"; echo "$script" > "$here/path";; esac
done
echo "recorder ran with $WINSCP_PASSWORD"
if [ -e "$here/hang" ]; then echo "recorder is waiting"; sleep 30; fi
exit $(cat "$here/exit" 2>/dev/null || echo 0)
)");
        ShellOutput("chmod +x " + ShellWord(Folder / "WinSCP.com"));
        UsePackage("JQInternetActions");
        WinSCPOptions()->SetWinSCPLocation(Folder / "WinSCP.com");
    }
    // The options outlive the recorder, so a location left in them would still be there for the
    // test that expects no program.
    ~TRecorder() { WinSCPOptions()->SetWinSCPLocation({}); }

    QStringList Arguments() const
    {
        // Each argument ends in a NUL, so the split yields one empty piece too many: "a", NUL,
        // "b", NUL gives "a", "b" and "". Empty arguments before the end are kept.
        QStringList arguments = QString::fromStdString(Folder.Read("args")).split(QChar(0));
        arguments.removeLast();
        return arguments;
    }
    QString Environment() const { return QString::fromStdString(Folder.Read("env")); }
    std::string Script() const { return Folder.Read("script"); }
    QString ScriptPath() const { return QString::fromStdString(Folder.Read("path")).trimmed(); }
    bool ScriptIsGone() const { return Shell("test -e " + ShellWord(ScriptPath())).ExitCode != 0; }

    TScratchFolder Folder;
};

TNode WinSCP(TProperties properties = {})
{
    // The defaults go in front, so a property that the caller repeats comes later in the list and
    // wins, as the password of the next test does.
    properties.insert(properties.begin(),
                      {{"HostName", "files.example"}, {"UserName", "ann"}, {"EncryptedPassword", "pw-1"}});
    return Action("action.winscp.runscript", properties);
}

TEST(WinSCP, HandsThePasswordOverOnlyInTheEnvironment)
{
    const TRecorder recorder;
    // A doubled percent sign stands for a single one, so the program should receive 50%off%now
    // "x".
    TTestRun prepared = Prepare(WinSCP({{"LogProcessParameters", true}, {"EncryptedPassword", "50%%off%%now \"x\""}}));
    const QString project = prepared.Folder() / "WinSCP.ovp5";
    const auto run = prepared.SaveAs(project).Run();
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("recorder ran with ****"));
    EXPECT_EQ(recorder.Environment(), "WINSCP_HOST=files.example\nWINSCP_PASSIVE=on\nWINSCP_PASSWORD=50%off%now \"x\"\n"
                                      "WINSCP_PORT=21\nWINSCP_PROTOCOL=ftp\nWINSCP_USER=ann\n");
    EXPECT_THAT(recorder.Arguments(),
                ElementsAre("/nointeractiveinput", "/newinstance", "/script=" + recorder.ScriptPath()));
    // The script names the variables and never holds their values, so the password does not reach
    // the disk this way. The last "exit" is added after the script's own text.
    EXPECT_EQ(recorder.Script(), "\xEF\xBB\xBFopen %WINSCP_PROTOCOL%://%WINSCP_USER%:%WINSCP_PASSWORD%@%WINSCP_HOST%:"
                                 "%WINSCP_PORT%\"\r\n# add script commands here\r\nexit\r\nexit");
    EXPECT_EQ(recorder.Folder.Read("mode"), "600\n");
    EXPECT_TRUE(recorder.ScriptIsGone());
    EXPECT_TRUE(recorder.ScriptPath().startsWith(TEnvironment::Value("TMPDIR") + "/Orvanta_"));
    EXPECT_THAT(run.Transcript(), Not(HasText("50%off")));
    // Once unescaped, the password contains %off%, which a second expansion would take for a
    // variable.
    EXPECT_THAT(run.Transcript(), Not(HasText("Error expanding")));
    // The project is saved as UTF-16, in which a plain text search would find nothing.
    const QString saved = ShellOutput("iconv -f UTF-16 -t UTF-8 " + ShellWord(project));
    EXPECT_THAT(saved, HasText("encryptedpassword = "));
    EXPECT_THAT(saved, Not(HasText("off")));
}

TEST(WinSCP, PassesEachScriptArgumentWhole)
{
    const TRecorder recorder;
    const auto run = RunActions(Variable("Dir", "/srv/a b"),
                                WinSCP({{"Arguments", "a\r\n\"b c\"\r\nd\"e\r\n\r\n  f'g  h \r\n%Dir%\r\n\\\"x"}}));
    ASSERT_THAT(run, Succeeds());
    // The first three arguments are the fixed switches and the script. After "/parameter" comes
    // one argument for each line that is not blank: enclosing quotes and outer blanks go, quotes
    // and double blanks inside stay, and the blank in the value of %Dir% does not split it.
    EXPECT_THAT(recorder.Arguments().mid(3),
                ElementsAre("/parameter", "a", "b c", "d\"e", "f'g  h", "/srv/a b", "\\\"x"));
}

TEST(WinSCP, KeepsTheUsersOwnEntriesAndStoresNoneOfItsOwn)
{
    const TRecorder recorder;
    // The user's WINSCP_HOST gives way to the action's HostName during the run, while WINSCP_X, a
    // name the action does not set, is passed on expanded.
    TTestRun prepared = Prepare(Variable("Mine", "expanded"),
                                WinSCP({{"EnvironmentVariables", "WINSCP_X=%Mine%\r\nWINSCP_HOST=overridden"},
                                        {"Protocol", "SFTP"},
                                        {"Port", 2222}}));
    const QString project = prepared.Folder() / "WinSCP.ovp5";
    const auto run = prepared.SaveAs(project).Run();
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(recorder.Environment(), HasText("WINSCP_HOST=files.example\n"));
    EXPECT_THAT(recorder.Environment(),
                HasText("WINSCP_PORT=2222\nWINSCP_PROTOCOL=sftp\nWINSCP_USER=ann\nWINSCP_X=expanded\n"));
    EXPECT_THAT(recorder.Environment(), Not(HasText("PASSIVE")));
    // Saved a second time after the run, so that entries which the run had left in the action
    // would show up in the file.
    prepared.SaveAs(project);
    const QString saved = ShellOutput("iconv -f UTF-16 -t UTF-8 " + ShellWord(project));
    EXPECT_THAT(saved, HasText("\"WINSCP_X\\=%Mine%\" +\r\n"));
    EXPECT_THAT(saved, HasText("\"WINSCP_HOST\\=overridden\" +\r\n"));
    EXPECT_THAT(saved, Not(HasText("WINSCP_USER\\=")));
}

TEST(WinSCP, RemovesTheScriptAfterAFailureAndATerminate)
{
    const TRecorder recorder;
    RunSandboxed(recorder.Folder, [&] {
        recorder.Folder.Write("exit", "3\n");
        EXPECT_THAT(RunActions(WinSCP()), FailsWith("returned : 3"));
        EXPECT_TRUE(recorder.ScriptIsGone());

        recorder.Folder.Write("exit", "0\n");
        recorder.Folder.Write("hang", "");
        auto run = Prepare(WinSCP());
        // The recorder prints this line after it has written "path". Terminating earlier could
        // leave the path of the failed run above, and the last check would then look for the wrong
        // script.
        run.Start().AwaitLine("recorder is waiting").Terminate();
        EXPECT_TRUE(run.Failed());
        EXPECT_TRUE(recorder.ScriptIsGone());
    });
}

TEST(WinSCP, StartsNothingAndLeavesNoScriptWhenAnExpansionFails)
{
    const TRecorder recorder;
    const QString temporary = TEnvironment::Value("TMPDIR");
    // Each set breaks one expansion, in the password, the script or the arguments.
    const TProperties broken[] = {{{"EncryptedPassword", "Sesame %Missing(1%"}},
                                  {{"Script", "open %Missing(1%"}},
                                  {{"Arguments", "one\r\n%Missing(1%"}}};
    for (const TProperties& properties : broken) {
        const auto run = RunActions(WinSCP(properties));
        EXPECT_TRUE(run.Failed()) << properties.front().Name.toStdString();
        EXPECT_THAT(run.Transcript(), Not(HasText("Sesame")));
        // The recorder writes "args" before anything else, so a missing file means that it was
        // never started.
        EXPECT_FALSE(recorder.Folder.Exists("args"));
        // With no match grep prints 0 but exits with 1, which "|| true" covers.
        EXPECT_EQ(ShellOutput("ls -A " + ShellWord(temporary) + " | grep -c '^Orvanta_' || true").trimmed(), "0");
    }
}

TEST(WinSCP, ReadsAScriptFileAndNamesTheTlsSchemes)
{
    const TRecorder recorder;
    recorder.Folder.Write("user.txt", "open $WINSCP_PROTOCOL$://host\nget $1$ $$\n");
    const auto run = RunActions(WinSCP({{"Source", "ssFile"},
                                        {"ScriptFile", recorder.Folder / "user.txt"},
                                        {"Protocol", "FTPS"},
                                        {"Arguments", "one"}}));
    ASSERT_THAT(run, Succeeds());
    // Dollar signs in a script file arrive as percent signs and line ends as CRLF. The file's own
    // last line end is kept, hence the empty line before the added "exit".
    EXPECT_EQ(recorder.Script(), "\xEF\xBB\xBFopen %WINSCP_PROTOCOL%://host\r\nget %1% %%\r\n\r\nexit");
    EXPECT_THAT(recorder.Environment(), HasText("WINSCP_PROTOCOL=ftps\n"));
    EXPECT_EQ(RunActions(WinSCP({{"Source", "ssFile"}, {"ScriptFile", ""}})).Errors(), "Script file is empty");
    EXPECT_EQ(RunActions(WinSCP({{"Script", ""}})).Errors(), "Script is empty");
}

TEST(WinSCPOptions, FindTheProgramOnThePathWhenNoneIsStored)
{
    const TScratchFolder bin{{"WinSCP", "#!/bin/sh\n"}};
    ShellOutput("chmod +x " + ShellWord(bin / "WinSCP"));
    const QString path = TEnvironment::Value("PATH");
    // In front of the old path, so that this folder wins over an installed program.
    TEnvironment::Set("PATH", bin.Path() + ':' + path);
    const auto options = Create<TWinSCPOptions>();
    const auto reader = NewOptionsReader(TJQOptionType::ktMachine);
    reader->SetKey("WinSCP");
    options->LoadOptions(*reader);
    TEnvironment::Set("PATH", path);
    EXPECT_EQ(options->GetWinSCPLocation(), bin / "WinSCP");
    // A location that was found on the path does not count as a change, nor does setting the same
    // one again; a different one does.
    EXPECT_FALSE(options->IsModified());
    options->SetWinSCPLocation(bin / "WinSCP");
    EXPECT_FALSE(options->IsModified());
    options->SetWinSCPLocation("/opt/winscp/WinSCP.com");
    EXPECT_TRUE(options->IsModified());
}

TEST(WinSCP, SaysWhenItHasNoProgramToRun)
{
    UsePackage("JQInternetActions");
    EXPECT_EQ(RunActions(WinSCP()).Errors(), "Target executable not specified.");
}

} // namespace
} // namespace Quillax::Test
