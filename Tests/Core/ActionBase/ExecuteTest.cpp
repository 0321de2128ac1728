#include "Fixture.h"

#include "Core/ActionBase/ExecuteBaseAction.h"
#include "Core/ActionBase/StatusMessage.h"
#include "Core/Process/Arguments.h"
#include "Core/Process/DialogMonitor.h"
#include "Platform/Base/Finally.h"
#include "Platform/System/Environment.h"
#include "Platform/Threads/ManualClock.h"

#include <cstdio>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Not;
using enum TQuoted;

class TProgram : public TJQExecuteAbstractAction {
public:
    using TJQExecuteAbstractAction::LiveCapture;

    QString Program = "sh";
    QStringList Arguments;

protected:
    QString GetExecutable() override { return Program; }
    bool GetCommandLine(TCommandLine& commandLine) override
    {
        for (const QString& argument : Arguments)
            commandLine.AddArgument({}, ExpandExpression(argument));
        return true;
    }
};

class Execute : public TActionTest {
protected:
    TRef<TProgram> Sh(const QString& script)
    {
        const auto program = Add<TProgram>();
        program->Arguments = {"-c", script};
        program->SetLogProcessParameters(false);
        return program;
    }

    /// Runs the dialog tool on a display of its own until the monitor has dealt with it.
    bool ShowDialog(const QStringList& arguments)
    {
        FILE* const server = popen("sh -c 'echo $$; exec Xvfb -displayfd 1 -nolisten tcp -noreset 2>/dev/null'", "r");
        int serverID = 0;
        int display = -1;
        EXPECT_EQ(std::fscanf(server, "%d %d", &serverID, &display), 2) << "Xvfb did not start";
        const TFinally stop([&] {
            Shell(QString("kill %1").arg(serverID));
            pclose(server);
            TEnvironment::Remove("DISPLAY");
        });
        TEnvironment::Set("DISPLAY", QString(":%1").arg(display));

        const auto program = Add<TProgram>();
        program->Program = BuildPath("tests/ShowDialog");
        program->Arguments = arguments;
        program->UseErrorDialogMonitor = true;
        program->EnableTimeout = program->TerminateOnTimeout = true;
        return Step(*program);
    }
};

TEST(CommandLine, QuotesMasksAndOrdersItsArguments)
{
    const auto line = Create<TCommandLine>();
    line->AddArgument("-a", "x y", qtAutoSingle);
    line->DefValueSep = "=";
    line->AddPasswordArgument("-p", "\"secret\"");
    line->AddArgument("raw text", {}, qtDouble);
    EXPECT_TRUE(line->AddArgumentBefore("-p", "-b", "1", qtDouble));
    EXPECT_FALSE(line->AddArgumentAfter("-P", "-c", "2", qtNone));
    EXPECT_EQ(line->GetAsString(), "-a 'x y' -b=\"1\" -p=secret raw text");
    EXPECT_EQ(line->GetAsLogString(), "-a 'x y' -b=\"1\" -p=**** raw text");
    line->AddArgument("a\x1B[2J\nb", {}, qtNone);
    EXPECT_EQ(line->GetAsLogString(), "-a 'x y' -b=\"1\" -p=**** raw text a\\x1B[2J\\x0Ab");

    for (const QString value : {"a\tb", "x\" --evil \"y", "ends\\", "in dir\\", "'open", "\"\""})
        for (const TQuoted quoted : {qtDouble, qtAutoDouble})
            EXPECT_THAT(SplitArguments(QuoteAs(value, quoted) + " next"), ElementsAre(value, "next"));
}

TEST_F(Execute, OutputPassesTheMonitorsThenTheScriptThenTheCapture)
{
    for (const bool isLive : {true, false}) {
        Define("Output");
        const auto program = Sh("echo noise; echo $GREETING");
        program->LiveCapture = isLive;
        program->EnvironmentVariables = {"GREETING=hello", "no assignment"};
        program->LogToVariable = "Output";
        Monitor(*program, TMonitorBehaviour::mbSuppress, "noise");
        Context->SetScript(*program, "OnStatusMessage", [run = std::this_thread::get_id()](TScriptParams& params) {
            EXPECT_EQ(std::this_thread::get_id(), run) << "output is handled on the run's thread";
            auto& message = As<TActionStatusMessageScriptImpl>(*params.GetParam(1)->Value.ToObject());
            message.SetMessageText(message.GetMessageText().toUpper());
            return true;
        });
        EXPECT_TRUE(Step(*program));
        EXPECT_EQ(program->GetVariableAsString("Output").trimmed(), "HELLO");
    }
    EXPECT_THAT(Lines().first(5),
                ElementsAre("{ Executing external process: sh", "{ Output from sh", "I HELLO", "} I", "} I"));
}

TEST_F(Execute, ReportsAnExitCodeUnlessTheScriptOverrulesIt)
{
    const auto program = Sh("exit 3");
    EXPECT_FALSE(Step(*program));
    EXPECT_THAT(Lines().mid(2), ElementsAre("} E", "E Action Failed\r\nsh returned : 3", "} E"));

    Context->SetScript(*program, "OnInterpretResult",
                       [](TScriptParams& all) { return all.GetParam(1)->Value = true, true; });
    EXPECT_TRUE(Step(*program));
    Context->SetScript(*program, "OnInterpretResult", [](TScriptParams&) { return false; });
    EXPECT_FALSE(Step(*program));
    EXPECT_THAT(Lines(), Contains("E Error in OnInterpretResult : bad script"));
}

TEST_F(Execute, SaysWhatIsMissing)
{
    const std::pair<QString, QString> cases[] = {
        {"", "Target executable not specified."},
        {"/bin/no-such-tool", "Exe : /bin/no-such-tool - does not exist!"},
        {"/no/such/tool", "Error: The specified starting directory does not exist."},
        {"%Nope%", "Failed to get executable : "},
        {"no-such-tool", "Action Failed\r\nno-such-tool returned : -999"},
    };
    for (const auto& [name, error] : cases) {
        const auto program = Add<TProgram>();
        program->Program = name;
        EXPECT_FALSE(Step(*program));
        EXPECT_THAT(program->GetErrors(), HasText(error));
    }
}

TEST_F(Execute, TimesOutWithAndWithoutTermination)
{
    const TScratchFolder folder{{"running", ""}};
    for (const bool terminates : {true, false}) {
        TManualClock clock;
        const auto program = Sh("while [ -e " + folder / "running" + " ]; do sleep 1; done");
        program->EnableTimeout = true;
        program->TerminateOnTimeout = terminates;
        const std::jthread time([&] {
            clock.AwaitWaiters(1, 1min);
            clock.Advance(2min);
        });
        EXPECT_FALSE(Step(*program));
        EXPECT_TRUE(program->GetTimedOut());
        EXPECT_EQ(program->GetErrors(),
                  terminates ? "Process was terminated."
                             : "Action Failed\r\nsh returned : 259\r\nExecution timed out after 2 minutes.");
    }
}

TEST_F(Execute, TerminateIfFoundKillsTheProgram)
{
    const auto program = Sh("echo fatal; sleep 600");
    Monitor(*program, TMonitorBehaviour::mbTerminateIfFound, "fatal");
    EXPECT_FALSE(Step(*program));
    EXPECT_EQ(program->GetErrors(), "fatal\r\nTerminating...\r\nProcess was terminated.\r\n"
                                    "Ouptut Monitor : Terminated because \"fatal\" found.");
}

TEST_F(Execute, StopAndTerminateGetThroughHeavyOutput)
{
    for (const bool isMonitored : {false, true}) {
        Context = Create<TRecorder>();
        const auto program = Sh("yes");
        if (isMonitored)
            Monitor(*program, TMonitorBehaviour::mbSuppress, "never");
        const std::jthread host([&] {
            Context->AwaitLine("I y");
            program->StopSignalled();
            program->TerminateAction();
        });
        EXPECT_FALSE(Step(*program));
        EXPECT_EQ(program->GetErrors(), "Stop signalled.\r\nTerminating...\r\nProcess was terminated.");
    }
}

TEST_F(Execute, NoPasswordReachesTheLog)
{
    const TScratchFolder folder;
    Define("Pw", "hun\"ter2", TVariableType::btPassword);
    const auto program = Sh("echo $0 > " + folder / "seen");
    program->Arguments.append("user:%Pw%");
    program->ExtraCmdLineParamsAtEnd = "--again '%Pw%'";
    program->SetLogProcessParameters(true);
    EXPECT_TRUE(Step(*program));
    EXPECT_EQ(folder.Read("seen"), "user:hun\"ter2\n");
    EXPECT_THAT(Lines(), Contains(HasText("user:***")));

    program->ImpersonateUser = program->ExpandImpersonationToken = true;
    program->ImpersonateToken = "50%ter2";
    EXPECT_FALSE(Step(*program));
    EXPECT_THAT(program->GetErrors(), HasText("Could not expand variables in the impersonation password: "));
    EXPECT_THAT(Lines(), Each(Not(HasText("ter2"))));
}

TEST_F(Execute, ClosesADialog)
{
    EXPECT_TRUE(ShowDialog({}));
    EXPECT_THAT(Lines(), Contains("E Process displayed a modal dialog, which was then closed.\r\n"
                                  "The following text was read from the dialog (may be incomplete):\r\nDisk full"));
}

TEST_F(Execute, LeavesTheDialogOfABusyProgramAlone)
{
    // Were it idle, the third check, at ten seconds, would close its dialog.
    EXPECT_TRUE(ShowDialog({"busy"}));
    EXPECT_THAT(Lines(), Each(Not(HasText("modal dialog"))));
}

TEST_F(Execute, KillsAProgramWhoseDialogStays)
{
    EXPECT_FALSE(ShowDialog({"stubborn"}));
    EXPECT_THAT(Lines(), Contains(HasText("returned : 995")));
    EXPECT_THAT(Lines(), Contains(HasText("Process displayed a modal dialog, and was terminated.")));
}

} // namespace
} // namespace Quillax::Test
