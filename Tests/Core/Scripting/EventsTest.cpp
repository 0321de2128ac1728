/*
 * Runs small projects whose actions carry event scripts and conditions, then checks which steps
 * ran, what the variables hold and which errors were logged. The parameterised tests run once for
 * JavaScript and once for VBScript, with Pick choosing the text for the current language. Script
 * options and the SetBuildStatusMethod hook outlast a single run, so a test that changes one puts
 * it back before it ends.
 */
#include "Core/Scripting/Scripts.h"

#include "Core/Interfaces/Project.h"
#include "Core/Options/GeneralOptions.h"
#include "Core/Options/Registration.h"
#include "Core/Project/GlobalScript.h"
#include "Core/Scripting/Objects/HostHooks.h"

#include <latch>

namespace Quillax::Test {
namespace {

// Pick takes the JavaScript text first and the VBScript text second; a script written without it
// has to be valid in both.
FOR_BOTH_LANGUAGES(Events);

IJQScriptOptions& Options()
{
    UseCore();
    RegisterGeneralOptions();
    return *ScriptOptions();
}

// Level is 3, so level > 2 lets Wanted run and LEVEL > 3 holds Unwanted back. Forgiven fails, but
// its AfterAction script turns the result round. OnRetry ends Retried before its five attempts are
// used: CurrentRetry 1 allows a second run and 2 refuses a third. Condemned has both ActionResult
// and Continue set to false, so Never does not start and the run fails.
TEST_P(Events, SteerTheRun)
{
    const auto run = RunActions(
        Variable("Level", 3), Scripted("SkipAction = true", "SkipAction = True", "Skipped"),
        Step("Wanted").When("level > 2", Language()), Step("Unwanted").When("LEVEL > 3", Language()),
        Failing("Forgiven")
            .Script("AfterAction",
                    Pick("ActionResult = !ActionResult; Continue = true",
                         "ActionResult = Not ActionResult : Continue = True"),
                    Language()),
        Failing("Retried")
            .Set("MaxRetryAttempts", 5)
            .Set("RetryPauseInterval", 0)
            .IgnoringFailure()
            .Script("OnRetry", "AllowRetry = (CurrentRetry < 2)", Language()),
        Step("Condemned").Script("AfterAction", "ActionResult = false\nContinue = false", Language()), Step("Never"));
    EXPECT_EQ(run.Steps(), "Wanted Forgiven Retried Retried Condemned") << run.Transcript();
    EXPECT_TRUE(run.Failed());
}

TEST_P(Events, ReachVariablesByBareNameUnlessTheOptionIsOff)
{
    // The bare cOUNT sets the project's variable to 41 and OVVars.Count makes it 42, which the
    // next step shows in its expanded name.
    auto run =
        Prepare(Variable("Count", 1), Variable("Other", "old"),
                Scripted("cOUNT = 41\nJQVariables.other = \"new\"\nOVVars.Count = OVVars.Count + 1"), Step("%Count%"));
    EXPECT_EQ(run.Run().Steps(), "A 42");
    EXPECT_EQ(run["Other"], "new");

    // With the option off, cOUNT is a name of the script's own, so OVVars.Count only goes from 1
    // to 2.
    Options().AddVariablesToGlobalScope = false;
    EXPECT_EQ(run.Set("Count", 1).Set("Other", "old").Run().Steps(), "A 2");
    EXPECT_EQ(run["Other"], "new");
    Options().AddVariablesToGlobalScope = true;
}

TEST_P(Events, LeaveNothingForTheNextAction)
{
    // Declaring Own inside the script hides the project's variable of that name, which therefore
    // keeps its value.
    const auto run = RunActions(Variable("Own", "kept"), Variable("Out"),
                                Scripted("leak = 1; Array.prototype.patched = 1; var Own = 'hidden'",
                                         "ExecuteGlobal \"leak = 1\" : Dim Own : Own = 1"),
                                Scripted("Out = typeof leak + [].patched", "Out = TypeName(leak)"));
    EXPECT_EQ(run["Out"], Pick("undefinedundefined", "Empty"));
    EXPECT_EQ(run["Own"], "kept");
}

TEST(JavaScriptConditions, ShareAScopeOnlyWhileNoneChangesIt)
{
    // RegExp.$1 holds the last captured group, so a match such as /(a)/.test('a') would show here
    // although it sets no name.
    const QString isClean = "typeof leak == 'undefined' && !('leak' in this) && [].leak === undefined && !RegExp.$1";
    // The appended 0 makes the first condition false, whatever the text before it yields; only its
    // side effects could reach the second.
    for (const char* text : {"leak = 1", "var leak", "let leak = 1", "function leak() {}", "Array.prototype.leak++",
                             "eval('leak = 1')", "(eval)('leak = 1')", "eval?.('leak = 1')", "\\u0065val('leak = 1')",
                             "''.constructor.constructor('leak = 1')()", "for (leak in 'a');", "/(a)/.test('a')",
                             "Name.indexOf('a') == 0 && !FileExists(Name)"})
        EXPECT_THAT(
            RunActions(Variable("Name", "a"), Step("").When(text + u"\n;0"_s), Step("clean").When(isClean)).Steps(),
            HasText("clean"))
            << text;
}

TEST_P(Events, ReportWhereAnErrorIs)
{
    const TScratchFolder folder{
        {"my-lib/tools.inc",
         Pick("function InFile() {\n  throw new Error('x');\n}", "Sub InFile\n  Err.Raise 5\nEnd Sub").toStdString()}};
    const auto errorsOf = [&](const QString& text) {
        auto run = Prepare(Variable("Lib", folder / "my-lib"), Scripted(text));
        run.Project().GetProjectGlobalScript(Language())->Script =
            Pick("\nfunction InGlobal() {\n  nothing.here();\n}", "\nSub InGlobal\n  x = 1 / 0\nEnd Sub");
        EXPECT_EQ(run.Run().Steps(), "");
        return run.Lines(TStatusTag::Error);
    };
    const QString include = Pick("//", "'") + "USEUNIT %Lib%/tools.inc and a remark\n";

    const QStringList own = errorsOf("\n  Action.Echo(1.5)");
    EXPECT_THAT(own.mid(0, 3), ElementsAre("Error Executing script : BeforeAction",
                                           Language() + " runtime error\r\nType mismatch: 'Echo'",
                                           Pick("Line: 3\r\nChar : 14", "Line: 3\r\nChar : 3")));
    EXPECT_EQ(errorsOf("InGlobal()").value(2),
              Pick("In Project Global Script, Line: 3\r\nChar : 10", "In Project Global Script, Line: 3\r\nChar : 3"));
    EXPECT_EQ(errorsOf(include + "InFile()").value(2),
              "In Project Global Script, Line: 2\r\nChar : " + Pick("18", "3") +
                  "\r\nIncluded file : " + folder / "my-lib/tools.inc");
    EXPECT_EQ(errorsOf(Pick("//", "'") + "USEUNIT \"no such\" file").value(1), "Unabled to load file : no such");

    const QStringList syntax = errorsOf("x = 1\n   ) = 2");
    EXPECT_THAT(syntax.value(1), HasText(Language() + " compilation error"));
    EXPECT_EQ(syntax.value(2), "Line: 3\r\nChar : 4");
    EXPECT_THAT(RunActions(Step("A").When("1 + (", Language())), FailsWith("Error In Expression:\r\n" + Language()));
}

TEST(VBScriptEvents, OptionExplicitKnowsTheHostsNamesAndCountsAsALine)
{
    Options().OptionExplicit = true;
    const auto run =
        RunActions(Variable("Known"), Step("A").Script("BeforeAction", "Known = mrNO\nUnknown = 1", "VBScript"));
    Options().OptionExplicit = false;
    EXPECT_EQ(run["Known"], "7");
    EXPECT_THAT(run, FailsWith("Variable is undefined: 'Unknown'\nLine: 4"));
}

TEST_P(Events, EndWhenTerminatedWhateverTheyCatch)
{
    // Without the semicolon JavaScript would call what Echo returns with the parenthesised text of the next line.
    const QString begin = "WScript.Echo(\"begun\")" + Pick(";", "") + "\n";
    // Each text would go on for a very long time or forever, some of them swallowing errors as
    // they loop. The async function keeps looping after the script itself has returned.
    for (const QString& text :
         {Pick("for (;;) try { for (;;); } catch (e) {} finally { continue; }", "On Error Resume Next\nDo\nLoop"),
          Pick("(async () => { for (;;) try { await 0; Sleep(1000000) } catch (e) {} })(); return",
               "On Error Resume Next\nDo\nSleep 1\nLoop"),
          u"Sleep(1000000)"_s, u"Action.Sleep(1000000)"_s,
          Pick("", "Call ") + "RunProcess(\"sleep\", \"1000\", true, true, \"\")"}) {
        auto run = Prepare(Variable("Out", "untouched"), Scripted(begin + text + "\nOut = 1"));
        // Waiting for the line ensures that the script is already running when it is terminated.
        EXPECT_THAT(run.Start().AwaitLine("begun").Terminate(), FailsWith("Script execution interrupted.")) << text;
        EXPECT_EQ(run["Out"], "untouched") << text;
        // The language must still work for a new run after the interruption.
        EXPECT_EQ(RunActions(Step("Works").When("true", Language())).Steps(), "Works");
    }
}

TEST_P(Events, RunInEightBranchesAtOnce)
{
    // Holds each script at its hook call until all eight have arrived, so branches run one after
    // another would never get past it. A global "own" shared between them would spoil the sums:
    // branch 3 must reach 3 * 500 = 1500.
    std::latch allInside(8);
    SetBuildStatusMethod = [&](const QString&) { allInside.arrive_and_wait(); };
    TNodes variables, branches;
    for (int branch = 0; branch < 8; ++branch) {
        const QString name = "Sum" + QString::number(branch);
        variables.push_back(Variable(name, 0));
        branches.push_back(
            Scripted(Pick("own = %1; SetBuildStatusMethod(''); for (var i = 0; i < 500; ++i) %2 += own",
                          "own = %1 : SetBuildStatusMethod \"\" : For i = 1 To 500 : %2 = %2 + own : Next")
                         .arg(branch)
                         .arg(name)));
    }
    const auto run = RunActions(variables, Action("action.group.parallel", branches));
    // The hook refers to the local latch and must not outlive it.
    SetBuildStatusMethod = nullptr;
    EXPECT_THAT(run, Succeeds());
    for (int branch = 0; branch < 8; ++branch)
        EXPECT_EQ(run.Value("Sum" + QString::number(branch)).ToInt32(), branch * 500);
}

TEST_P(Events, CanRunWhileAnotherOfTheSameActionLogs)
{
    // Echo inside OnRetry logs a message, which starts OnStatusMessage on the same action while
    // OnRetry is still running.
    const auto run = RunActions(Variable("Seen", ""),
                                Do("A", [](TJQAction& action) { return action.RunScriptEvent("OnRetry").Succeeded(); })
                                    .Script("OnRetry", "Action.Echo(\"inner\")", Language())
                                    .Script("OnStatusMessage", "Seen = Seen + StatusMessage.MessageText", Language()));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run["Seen"], HasText("inner"));
}

} // namespace
} // namespace Quillax::Test
