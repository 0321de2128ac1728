/*
 * Runs small Python scripts as events, conditions and user-defined actions of a project, and
 * checks the steps that ran, the log and the variables they leave. Most tests build nodes with
 * Scripted, run them with RunActions and question the finished run; those that must change or stop
 * a run halfway use Prepare instead. The interpreter outlives a run: what one script stores in the
 * sys module is still there for a later one, while the globals of a script are its own.
 */
#include "Core/Actions/Custom/Packages.h"

#include "Core/Application/CLRHostReg.h"
#include "Core/Interfaces/Project.h"
#include "Core/Options/GeneralOptions.h"
#include "Core/Options/Registration.h"
#include "Core/Project/GlobalScript.h"
#include "Core/Scripting/DotNet/CLRHost.h"
#include "Core/Scripting/Engines/ScriptEngine.h"
#include "Platform/System/Environment.h"

#include <csignal>

namespace Quillax::Test {
namespace {

// Registering the CLR host for each test gives CLRHost() something to answer with, so that tests
// can check that a script did not start it.
class Python : public TPackageTest {
protected:
    Python() { RegisterCLRHost(); }

    // The script runs before the step's own work, so it can set SkipAction and keep the step out
    // of Steps().
    static TNode Scripted(const QString& text, const QString& name = "A")
    {
        return Step(name).Script("BeforeAction", text, "Python");
    }
    /// What the statements print, a line each.
    static QString Printed(const QString& text)
    {
        // A failed script is reported here but does not stop the caller, who still gets the lines.
        // Two prints of a and b come back as "a|b".
        const auto run = RunActions(Scripted(text));
        EXPECT_THAT(run, Succeeds());
        return run.Lines(TStatusTag::Information).join(u'|');
    }
};

TEST_F(Python, EventsAndConditionsSteerTheRun)
{
    // With Level at 3, Wanted runs (3 > 2) and Unwanted does not (3 > 3). A condition of 0 lets
    // its step run and None does not, although Python takes both as false. Forgiven fails, but its
    // AfterAction turns the result round and continues, so the run gets as far as Broken, whose
    // condition does not compile.
    const auto run = RunActions(
        Variable("Level", 3), Scripted("SkipAction = True", "Skipped"),
        Step("Wanted").When("OVVariables.GetVariable('level') > 2", "Python"),
        Step("Unwanted").When("JQVariables.GetVariable('Level') > 3", "Python"), Step("Zero").When("0", "Python"),
        Step("None").When("None", "Python"),
        Failing("Forgiven").Script("AfterAction", "ActionResult = not ActionResult\r\nContinue = True", "Python"),
        Step("Broken").When("1 +", "Python"));
    EXPECT_EQ(run.Steps(), "Wanted Zero Forgiven");
    EXPECT_THAT(run, FailsWith("SyntaxError"));
    EXPECT_THAT(run, FailsWith("Failed to evaluate script."));
    // The engine is found by its name in lower case too, and evaluates a condition without any run
    // around it.
    EXPECT_TRUE(TCoreScripting::Provider()->GetEngine("python")->EvaluateScript({}, "1 < 2", {}));
    EXPECT_FALSE(CLRHost()->GetIsStarted());
}

TEST_F(Python, ValuesGoThereAndBack)
{
    // 2 ** 40 needs 64 bits. The text holds a byte order mark, a character beyond 16 bits and a
    // lone surrogate, which a strict conversion through UTF-8 would strip or refuse.
    const std::pair<const char*, TVariant> cases[] = {
        {"True", true},
        {"-7", -7},
        {"2 ** 40", std::int64_t(1) << 40},
        {"1.5", 1.5},
        {"'\\ufeffa\\U0001F600\\udc80'", QString(u"\ufeffa\U0001F600"_s + QChar(0xDC80))},
        {"datetime.datetime(2024, 2, 29, 13, 5, 9)", EncodeDateTime(2024, 2, 29, 13, 5, 9)},
        {"[1, ['x']]", TVariantArray::Of({1, TVariantArray::Of({"x"})})},
    };
    for (const auto& [text, value] : cases) {
        // The placeholder is filled in twice: the first use sends the value from Python to the
        // variable, the second compares what Python reads back. The C++ value is then compared
        // below, so an error that cancels itself out on the way back still shows.
        const auto run = RunActions(Variable("V"), Scripted(u"import datetime\nJQVariables.SetVariable('V', %1)\n"
                                                            "assert JQVariables.GetVariable('V') == %1"_s.arg(text)));
        EXPECT_THAT(run, Succeeds()) << text;
        EXPECT_TRUE(run.Value("V") == value) << text;
    }
    // A list that contains itself has no finite copy; converting it has to end in an error that
    // the script's step reports.
    EXPECT_THAT(RunActions(Variable("V"), Scripted("a = []\na.append(a)\nJQVariables.SetVariable('V', a)")),
                FailsWith("RecursionError"));
}

TEST_F(Python, SeesTheObjectsOfTheCore)
{
    // Members are found whatever their case: description is set and Description read. The second
    // print leaves its line open, so the message of the RuntimeError that Echo raises for a number
    // lands on it, giving "True 0, Type mismatch".
    EXPECT_THAT(
        Printed("Action.description = 'Renamed'\n"
                "print(Action.Description, Action.Enabled, stWarning, 'Echo' in dir(Action), hasattr(Action, 'No'))\n"
                "print('PATH' in JQVariables.GetVariableList().split(), JQTriggerFiles.Count, end='')\n"
                "try:\n  Action.Echo(1.5)\nexcept RuntimeError as e:\n  print(',', e)\n"),
        HasText("Renamed True 2 True False|True 0, Type mismatch"));
}

TEST_F(Python, EachScriptHasFreshGlobalsAndKeepsNoObject)
{
    // The first script leaves a global and an object behind. B must not see the global, and though
    // it finds the object through sys, calling it fails because the script it was given to is
    // over.
    auto run = Prepare(Scripted("import sys\nleak = twice(2)\nsys.kept = Action\nprint(leak)"),
                       Scripted("import sys\nprint('leak' in globals())\nsys.kept.Echo('late')", "B"));
    // The project's global script ends in a comment without a line break. The step's script has to
    // start on a new line, or its first statement would become part of that comment.
    run.Project().GetProjectGlobalScript("Python")->Script = "def twice(n):\n  return 2 * n # no break";
    EXPECT_THAT(run.Run().Lines(), testing::IsSupersetOf({"4", "False"}));
    EXPECT_THAT(run, FailsWith("The script that this object was given to has ended."));
}

TEST_F(Python, ErrorsAndExitsEndOnlyTheScript)
{
    const auto traced = RunActions(Scripted("def f():\n  return 1 / 0\nf()"));
    // The traceback counts lines from the script's own first line and quotes the source line, here
    // the second one, inside f.
    EXPECT_THAT(traced, FailsWith("File \"<script>\", line 2, in f\n    return 1 / 0"));
    EXPECT_THAT(traced.Errors(), Not(HasText("orvanta")));
    // Text written to stderr fails the step even when no line break ends it.
    EXPECT_THAT(RunActions(Scripted("import sys\nsys.stderr.write('unfinished')")), FailsWith("unfinished"));
    EXPECT_THAT(RunActions(Scripted("import sys\nsys.exit(3)")), FailsWith("The script exited with code 3"));

    // A bare exit() ends the script without an error, and what it set before counts: SkipAction
    // stays True, so A is skipped and only B appears. In B, input() does not fail the run either.
    const auto run = RunActions(Scripted("SkipAction = True\nexit()\nSkipAction = False"), Scripted("input()", "B"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run.Steps(), "B");
}

TEST_F(Python, EndsWhenTerminatedWhateverItCatches)
{
    // Four ways to resist: a loop that catches BaseException, a blocking call of Python, a
    // blocking call of the host, and a wait for a child process.
    for (const char* text :
         {"while True:\n try:\n  while True: pass\n except BaseException: pass", "import time\ntime.sleep(1000)",
          "Action.Sleep(1000000)", "import subprocess\nsubprocess.run(['sleep', '1000'])"}) {
        auto run = Prepare(Variable("Out", "untouched"),
                           Scripted(u"print('begun')\n"_s + text + "\nJQVariables.SetVariable('Out', 'reached')"));
        // Waiting for "begun" makes sure that the script is running when it is terminated. Out
        // keeps its first value only if nothing after the blocking statement ran.
        EXPECT_THAT(run.Start().AwaitLine("begun").Terminate(), FailsWith("Script execution interrupted.")) << text;
        EXPECT_EQ(run["Out"], "untouched") << text;
        // The interpreter must still serve a new script after the interruption.
        EXPECT_THAT(Printed("print('works')"), HasText("works"));
    }
}

TEST_F(Python, BranchesAndTheirThreadsWriteToTheirOwnLogs)
{
    // The barrier is kept in sys, where the scripts of the next run find it. Its 4 parties match
    // the four branches below: run one after another, the first would wait there for ever.
    ASSERT_THAT(RunActions(Scripted("import sys, threading\nsys.all_inside = threading.Barrier(4)")), Succeeds());
    TNodes variables, branches;
    for (const char* name : {"A", "B", "C", "D"}) {
        variables.push_back(Variable(name, ""));
        // Each branch prints its name once from its own thread and once from a thread that it
        // starts, so the log of A must read "AA". A line that went to another branch's log would
        // show in both.
        branches.push_back(
            Do(name, [](TJQAction& action) { return action.RunScriptEvent("OnRetry").Succeeded(); })
                .Set("LogToVariable", name)
                .Script("OnRetry",
                        u"import sys, threading\nprint('%1', end='')\nsys.all_inside.wait()\n"
                        "t = threading.Thread(target=print, args=['%1'])\nt.start()\nt.join()"_s.arg(name),
                        "Python"));
    }
    const auto run = RunActions(variables, Action("action.group.parallel", branches));
    EXPECT_THAT(run, Succeeds());
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        EXPECT_EQ(Trim(run[name]), name + name);
}

TEST_F(Python, CanRunWhileAnotherOfTheSameActionPrints)
{
    // Printing raises OnStatusMessage, whose handler is a Python script of the same action, while
    // OnRetry is still inside print. The engine must therefore admit the second script before the
    // first has ended.
    const auto run = RunActions(
        Variable("Seen", ""),
        Do("A", [](TJQAction& action) { return action.RunScriptEvent("OnRetry").Succeeded(); })
            .Script("OnRetry", "print('one')\nprint('two')", "Python")
            .Script("OnStatusMessage",
                    "JQVariables.SetVariable('Seen', JQVariables.GetVariable('Seen') + StatusMessage.MessageText)",
                    "Python"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run["Seen"], HasText("onetwo"));
}

TEST_F(Python, HasItsLibrariesAndTheEnvironmentButNotTheSignals)
{
    RegisterGeneralOptions();
    Folder.Write("own.py", "answer = 42");
    // Pointing the library folder at the test's own folder is what lets the script import own.py.
    ScriptOptions()->PythonLibraryDir = Folder.Path();
    // The script reads FROM_HOST and sets FROM_SCRIPT; the child process inherits both and prints
    // "hs".
    TEnvironment::Set("FROM_HOST", "h");
    EXPECT_THAT(
        Printed("import own, os, signal, ssl, sqlite3, decimal, subprocess\nos.environ['FROM_SCRIPT'] = 's'\n"
                "print(own.answer, os.getenv('FROM_HOST'), subprocess.getoutput('echo $FROM_HOST$FROM_SCRIPT'))"),
        HasText("42 h hs"));
    EXPECT_EQ(TEnvironment::Value("FROM_SCRIPT"), "s");
    // std::signal returns the handler it replaces, so getting SIG_DFL back shows that Python put
    // none of its own on SIGINT.
    EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);
}

TEST_F(Python, ImplementsUserDefinedActions)
{
    // These definitions have no scripts of their own; Load below shows whether their defaults are
    // accepted for Python.
    for (const auto base : {StandardAction, ExecuteProgramAction, DecisionAction})
        Define(base, {}, atScript, "Python");
    // Text "a,b" gives the items a and b, and the first is then overwritten with the upper-case
    // first letter of the same text, so the step inside runs as "A" and "b".
    auto& loop = Define(IteratorAction,
                        {{"OnInitialiseIterator", "for item in Context.Properties.Text.split(','):\n"
                                                  "  IteratorList.Add(item)\n"
                                                  "IteratorList[0] = Context.Action.Text[0].upper()\n"
                                                  "print(list(IteratorList), Context.Action.MaxRetryAttempts)"}},
                        atScript, "Python");
    auto& refusing = Define(StandardAction, {{"OnExecute", "Result = False"}}, atScript, "Python");
    ASSERT_TRUE(Load()) << Problems.join(u'\n');

    // An OnExecute that sets Result to False fails its action, so Never is not reached.
    const auto run = RunActions(Variable("V"), Use(loop, {{"Text", "a,b"}, {"Variable", "V"}}, Step("%V%")),
                                Use(refusing), Step("Never"));
    EXPECT_EQ(run.Steps(), "A b") << run.Transcript();
    EXPECT_THAT(run.Log(), HasText("['A', 'b'] 0"));
}

TEST_F(Python, ACommentAtTheEndOfACommonScriptSwallowsNothing)
{
    const auto script =
        Define(StandardAction, {{"OnExecute", "Result = a + b"}}, atScript, "Python").FindScript("OnExecute", true);
    const auto engine = TCoreScripting::Provider()->GetEngine("Python");
    TVariant result;
    // Both common scripts end in a comment without a line break. Joined on one line, b or Result
    // would vanish into a comment; kept apart, they give 1 + 2 = 3.
    EXPECT_TRUE(engine->ExecuteScript(*script, result, true, "a = 1 # one", "b = 2 # two"));
    EXPECT_TRUE(result == TVariant(3));
    EXPECT_THAT(RaisedBy([&] { engine->ExecuteScript(*script, result, true, {}, {}); }), HasText("only one script"));
}

TEST_F(Python, PowerShellSaysThatItIsNotInstalled)
{
    EXPECT_THAT(RunActions(Step("A").Script("BeforeAction", "$x = 1", "PowerShell")),
                FailsWith("Microsoft PowerShell is not installed or is not accessible.\r\n"));
    EXPECT_FALSE(CLRHost()->GetIsStarted());

    // The header is made without PowerShell being installed. It writes the parameters as
    // PowerShell variables and drops the var of b.
    TScriptParams params;
    params.Declare("a, var b");
    EXPECT_EQ(Create<TJQScriptEngineHelper>()->GetScriptHeaderFor("PowerShell", "P", params, true),
              "Parameters : $a, $b");
}

} // namespace
} // namespace Quillax::Test
