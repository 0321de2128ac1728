// The action bases under the real engine, with real scripts.

#include "Parts.h"

#include "Core/ActionBase/BaseWaitAction.h"
#include "Core/ActionBase/ExecuteBaseAction.h"
#include "Core/ActionBase/OutputMonitor.h"
#include "Core/Options/OptionsService.h"
#include "Core/Options/Registration.h"

namespace Quillax::Test {
namespace {

using testing::Contains;

// Runs Command through "sh -c", so a test can use a shell script as the program whose output is
// watched.
class TShellAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TShellAction, TJQExecuteAbstractAction);

public:
    QString Command;

protected:
    QString GetExecutable() override { return "sh"; }
    bool GetCommandLine(TCommandLine& commandLine) override
    {
        // Variables are expanded before the shell sees the text, so a password named as %Key% ends
        // up in the real command line.
        commandLine.AddArgument("-c", ExpandExpression(Command));
        return true;
    }
};

void TShellAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("Command", &Self::Command);
}

// The condition is never met, so a wait of this kind ends by a timeout or a stop.
class TEndlessWait : public TBaseWaitAction {
    QUILLAX_CLASS(TEndlessWait, TBaseWaitAction);

protected:
    bool PollWaitCondition() override { return false; }
};

void TEndlessWait::Describe(TClassBuilder<Self>&) {}

TNode Monitor(const QString& behaviour, const QString& text)
{
    return Action("action.outputmonitor", {{"Behaviour", behaviour}, {"MatchString", text}});
}

TEST(Retries, MakeFourAttemptsForThreeUnlessTheRunIsStopped)
{
    // Being const, this stays as it is, and each Set below yields a changed copy. The first
    // attempt is no retry, hence four steps for 3.
    const TNode failing = Failing("A").Set("MaxRetryAttempts", 3);
    const auto run = RunActions(failing.Set("RetryPauseInterval", 0));
    EXPECT_EQ(run.Steps(), "A A A A");
    EXPECT_THAT(
        run.Lines(TStatusTag::Warning),
        ElementsAre("Retrying action (1 of 3)...", "Retrying action (2 of 3)...", "Retrying action (3 of 3)..."));

    // The pause is long enough for the stop to arrive within it; it breaks off, and no second A
    // follows.
    auto stopped = Prepare(failing.Set("RetryPauseInterval", 3600000));
    EXPECT_THAT(stopped.Start().AwaitLine("Retrying").Stop(), FailsWith("Stop signalled."));
    EXPECT_EQ(stopped.Steps(), "A");
}

TEST(LoopEvents, RunAroundEachPassAndNoRetryLeavesOneOut)
{
    const TNode loop = For(2, Echo("pass %I%"))
                           .Script("OnFirstRun", "Seen += 'first '")
                           .Script("OnBeforeEachIteration", "Seen += '<' + Iteration")
                           .Script("OnAfterEachIteration", "Seen += Iteration + '>'");
    // The parts in order: "first " once, then "<1", "1>", "<2" and "2>".
    EXPECT_EQ(RunActions(Variable("I"), Variable("Seen", ""), loop)["Seen"], "first <11><22>");

    // The event of pass 2 throws before the child runs. The retry may neither run the child
    // without its event nor go on to pass 3, so the steps end at 1.
    const auto run = RunActions(Variable("I"), For(3, Step("%I%"))
                                                   .Script("OnBeforeEachIteration", "if (Iteration == 2) throw 1")
                                                   .Set("MaxRetryAttempts", 1)
                                                   .Set("RetryPauseInterval", 0));
    EXPECT_THAT(run, FailsWith("Iterator stopped after 2 iterations"));
    EXPECT_EQ(run.Steps(), "1");
}

TEST(WaitEvents, OnTimedOutDecidesWhetherTheRunGoesOnWithoutTheChildren)
{
    const TNode wait =
        Action<TEndlessWait>({{"EnableTimeout", true}, {"Timeout", 0}, {"PollInterval", 0}}, Step("Child"));
    EXPECT_THAT(RunActions(wait), FailsWith("(Failing.)"));
    // The script overrules the failure that the line above shows as the default. Child is still
    // skipped, and the run goes on with Next.
    EXPECT_EQ(RunActions(wait.Script("OnTimedOut", "Fail = false"), Step("Next")).Steps(), "Next");
    // The string 'no' is an error rather than false, even with FailIfTimedOut off.
    EXPECT_THAT(RunActions(wait.Set("FailIfTimedOut", false).Script("OnTimedOut", "Fail = 'no'")),
                FailsWith("Fail parameter must be set to a boolean value"));
}

TEST(ProgramOutput, PassesTheMonitorsThenTheScriptThenTheCapture)
{
    // The monitor drops "noise" before the script can put it in brackets, and the variable
    // receives the script's text with CRLF after each line. A capture ahead of the script would
    // hold "one" without brackets.
    const auto run =
        RunActions(Variable("Out", ""),
                   Action<TShellAction>({{"Command", "echo one; echo noise; echo two"}, {"LogToVariable", "Out"}},
                                        Monitor("mbSuppress", "noise"))
                       .Set("LogProcessParameters", false)
                       .Script("OnStatusMessage", "StatusMessage.MessageText = '[' + StatusMessage.MessageText + ']'"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["Out"], "[one]\r\n[two]\r\n");
}

TEST(ProgramOutput, CanEndTheProgramAndShowsNoPassword)
{
    // The monitor ends the program at "fatal", so the 600 seconds are not waited out. The shell's
    // ":" ignores its arguments and serves to put the password into the command line. The check
    // for "Parameters: " proves that the command line was logged at all, so the missing password
    // means something.
    const auto run =
        RunActions(Password("Key", "s3cret"),
                   Action<TShellAction>({{"Command", "echo fatal; sleep 600; : %Key%"}, {"LogActionProperties", true}},
                                        Monitor("mbTerminateIfFound", "fatal")));
    EXPECT_THAT(run, FailsWith("Process was terminated."));
    EXPECT_THAT(run.Transcript(), HasText("Parameters: "));
    EXPECT_THAT(run.Transcript(), Not(HasText("s3cret")));
}

TEST(GeneralOptions, ReachScriptsAndExpandTheSystemVariables)
{
    UseCore();
    RegisterGeneralOptions();
    // An unknown name gives null rather than an error, so both halves of the echoed line read
    // "true".
    const auto run = RunActions(Step("A").Script(
        "BeforeAction",
        "Action.Echo(GetOptionsObject('validation').ValidateOnRun + ' ' + (GetOptionsObject('Nothing') == null))"));
    EXPECT_THAT(run.Lines(), Contains("true true"));
    EXPECT_EQ(OptionsService()->GetStringExpander()->ExpandString("%DOSCMD%", true), "/bin/sh");
}

} // namespace
} // namespace Quillax::Test
