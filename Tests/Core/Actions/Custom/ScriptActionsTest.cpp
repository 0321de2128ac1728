/*
 * Defines user actions whose events are scripts, runs them in small projects and compares the
 * outcome, the steps reached and the lines logged. A test first defines its types in the fixture's
 * package, then calls Load, and only then places them in a run with Use. The shell and loop
 * helpers supply working scripts that a test can replace one at a time, which lets the failure
 * tables break a single event per row. Scripts are JavaScript unless a test names VBScript. Tests
 * of termination and time-out wait for a logged line before they act, so that the script or
 * program is known to be running.
 */
#include "Core/Actions/Custom/Packages.h"

#include "Core/Actions/Custom/ScriptBasedAction.h"
#include "Platform/System/Environment.h"
#include "Platform/Threads/ManualClock.h"

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;

class ScriptActions : public TPackageTest {
protected:
    /// Runs "Text" with the shell.
    IJQUserActionDef& DefineShell(TScripts scripts = {})
    {
        // The defaults go in front, so that a script of the same name given by the test comes
        // later and takes their place. AProgramThatCannotStartSaysWhy depends on this order.
        scripts.insert(scripts.begin(),
                       {{"GetExecutablePath", "return 'sh';"},
                        {"GetCommandLine", "CommandLine.AddArgument('-c', Context.Properties.Text, qtDouble);"}});
        return Define(ExecuteProgramAction, scripts);
    }

    /// A pass for each of the comma-separated items of "Text".
    IJQUserActionDef& DefineLoop(TScripts scripts = {})
    {
        // Placed first for the same reason as in DefineShell:
        // ALoopFailsBeforeItsChildrenSeeABadValue replaces this script in one of its rows. A
        // "Text" of "a,b" makes two passes.
        scripts.insert(scripts.begin(), {"OnInitialiseIterator", "IteratorList.CommaText = Context.Properties.Text;"});
        return Define(IteratorAction, scripts);
    }

    // Makes output reach the log while the program still runs. A test that waits for a line of a
    // program that does not end by itself needs it.
    const TScripts::value_type Live{"BeforeExecute", "LiveCapture = true;"};
};

} // namespace

TEST_F(ScriptActions, TheResultOfOnExecuteIsTheOutcome)
{
    // For each script: what a standard action does, and which steps run of a decision's child, its Else and the next.
    const std::tuple<const char*, bool, const char*> cases[] = {{"var unset;", true, "Then Next"},
                                                                {"return false;", false, "Else Next"},
                                                                {" ", false, "Else Next"},
                                                                {"throw new Error('died');", false, ""}};
    for (const auto& [script, succeeds, steps] : cases) {
        // One script serves both kinds of action, since the same result means different things:
        // false fails a standard action but merely sends a decision to its Else. A script that
        // runs without returning anything counts as true, while a blank one counts as false.
        auto& standard = Define(StandardAction, {{"OnExecute", script}});
        auto& decision = Define(DecisionAction, {{"OnExecute", script}});
        Load();
        EXPECT_EQ(RunActions(Use(standard)).Succeeded(), succeeds) << script;
        // The Else is a sibling that follows the decision, not a child of it. Next comes after
        // both, so it shows whether the run went on. A thrown error is not taken as false: it
        // fails the decision, and the Else does not run either.
        const auto run = RunActions(Use(decision, {}, Step("Then")), Action("action.else", Step("Else")), Step("Next"));
        EXPECT_EQ(run.Steps(), steps) << script;
        EXPECT_EQ(run.Errors().contains("died"), !*steps);
    }
}

TEST_F(ScriptActions, CodeReachesItsActionEventsAndCommonScripts)
{
    // The common script ends in a line comment on purpose: code joined to it on the same line
    // would be swallowed, and the call of own() would not work.
    auto& type = Define(StandardAction,
                        {{"CommonScript", "function own() { return 'own'; } // closing remark"}, {"OnExecute", R"(
        const events = Context.GetScriptEvents(), event = events.ActionEvents(0);
        event.ParameterValues("Count") = Context.Action.count;
        Context.ExecuteScriptEvent("OnCount");
        Context.Action.DESCRIPTION = "Renamed";
        Context.SetVariable("Out", [own(), shared(), typeof Out, events.Count, event.EventName, event.ParameterNames(2),
            event.ParameterValues("Count"), Context.Properties.Text, events.ActionEvents(1) == null].join(" "));)"}});
    // Use gives no value for Count, so the script starts from 41. The script reads it as "count"
    // and sets "DESCRIPTION", so member names have to be found whatever their case.
    type.AddProperty("Count", ptInteger, false)->DefaultValue = "41";
    // An in-out parameter carries the handler's change back to the caller: 41 goes in, the handler
    // adds 1, and the script then reads 42.
    type.AddEvent("OnCount")->AddParameter("Count", TJQEventParamType::ptInOut);
    Package->SetCommonScript("javascript", "function shared() { return 'shared'; }");
    Load();

    const auto run =
        RunActions(Variable("Out"),
                   Use(type).Script("OnCount", "Count = Count + 1 : ActionProperties.Text = \"set\"", "VBScript"));
    EXPECT_THAT(run, Succeeds());
    // In order: the action's common function, the package's common function, a project variable
    // that is not a script global, one event, its name, its third parameter's name, the changed
    // value, the changed text, and null for an event index past the end.
    EXPECT_EQ(run["Out"], "own shared undefined 1 OnCount Count 42 set true");
    EXPECT_EQ(run.Find<TJQBaseUserAction>().GetDescription(), "Renamed");
}

TEST_F(ScriptActions, DesignTimeScriptsRunAndReport)
{
    auto& type =
        Define(StandardAction, {{"OnLoaded", "Context.Properties.Text += ' loaded';"},
                                {"OnPropertiesChanged", "throw new Error('no change');"},
                                {"OnRenameVariables", "Properties.Text = List.Values('Old');"},
                                {"OnValidate", "if (Context.Properties.Text == 'New') noSuchFunction();"
                                               "Context.SendValidationErrorMessage('Text', 'is wrong');"
                                               "Context.SendOptionsValidationError('set it'); return false;"}});
    Package->Options->OptionTitle = "Mine";
    Package->Options->AddProperty("Level", ptInteger, false);
    Load();

    // Prepare is enough for OnLoaded to run, as the next check shows; nothing in this test runs
    // the project.
    const auto run = Prepare(Use(type, {{"Text", "was"}}));
    auto& action = run.Find<TJQScriptBasedAction>();
    EXPECT_EQ(TextOf(action, "Text"), "was loaded");
    // A property error is labelled with the property, an options error with the package's
    // OptionTitle followed by "Options".
    EXPECT_THAT(run.Validate(), ElementsAre("Text=is wrong", "Mine Options=set it"));
    EXPECT_THAT(
        RaisedBy([&] { action.Updated(); }),
        testing::AllOf(HasText("Error calling OnPropertiesChanged : OnPropertiesChanged script execution failed : "),
                       HasText("no change")));
    // The script looks up "Old" in the list and stores "New" as the text. That makes OnValidate
    // call a function that does not exist, so the next validation reports the script's own error
    // and neither of the two messages sent after that call.
    action.RenameVariableReference({"Old=New"});
    EXPECT_THAT(run.Validate(),
                ElementsAre(testing::AllOf(HasText("Script=Script Execution Failed : "), HasText("noSuchFunction"))));
}

TEST_F(ScriptActions, TheDescriptionFollowsTheValuesAndHidesSecrets)
{
    auto& type = Define(StandardAction);
    // Covers a condition with an else part, one without, one on a property that does not exist, a
    // mark without a colon, a line break and a brace that is never closed.
    type.DescriptionFormat = "{Action Name} {?Deep:all of {Text}:a:b?}{?Key:!?}{?No:x?}{?as is?}\r\n[{Key}{No}] {open";
    type.AddProperty("Deep", ptBoolean, false);
    type.AddProperty("Key", ptString, false)->Encrypted = true;
    Load();
    const auto action = Use(type, {{"Text", "{Key}"}}).Build<TJQBaseUserAction>();
    // Deep is false, so the part after the second top-level colon is taken whole, "a:b" with its
    // own colon. Key has no value and No does not exist, so both give nothing; "as is" stays, the
    // line break becomes a space and the open brace is kept.
    EXPECT_EQ(action->GetDescription(), "Sample a:bas is [] {open");
    TextOf(*action, "Deep") = "True";
    TextOf(*action, "Key") = "secret";
    // The text's value "{Key}" is inserted literally and not expanded again, or the secret could
    // get out that way. The encrypted Key still satisfies its condition, which adds the "!", but
    // its own placeholder stays blank.
    EXPECT_EQ(action->GetDescription(), "Sample all of {Key}!as is [] {open");
}

TEST_F(ScriptActions, TerminateInterruptsAScript)
{
    auto& type = Define(DecisionAction, {{"OnExecute", "Context.SendLogMessage('spinning'); while (true);"}});
    Load();
    auto run = Prepare(Use(type), Step("Next"));
    // The script never ends by itself. Waiting for its line makes sure that it is inside the loop
    // when the termination comes, rather than not yet started.
    run.Start().AwaitLine("spinning").Find<TJQBaseUserAction>().TerminateAction();
    EXPECT_TRUE(run.Finish().Failed());
    EXPECT_EQ(run.Steps(), "");
}

TEST_F(ScriptActions, AProgramsOutputComesWholeOrByLine)
{
    // Runs only when the program has failed, and returning true for exit code 3 turns that failure
    // into success.
    auto& whole = DefineShell({{"OnFailure", "return iRes == 3;"}});
    auto& live = DefineShell({Live});
    Load();
    const auto captured = RunActions(Use(whole, {{"Text", "echo a; echo b; exit 3"}}));
    EXPECT_THAT(captured, Succeeds());
    // Without live capture both lines arrive as one message, joined by a carriage return and a
    // line feed.
    EXPECT_THAT(captured.Lines(), Contains(HasText("a\r\nb")));

    const auto streamed = RunActions(Use(live, {{"Text", "seq 10000; echo oops >&2; exit 1"}}));
    EXPECT_THAT(streamed, FailsWith("oops"));
    // With live capture each line is a message of its own. The size check also shows that "oops"
    // is not among them, and it ends the test before the loop could compare a list of the wrong
    // length. The loop then proves the order: index 0 holds 1, index 9999 holds 10000.
    const QStringList lines = streamed.Lines(TStatusTag::Information);
    ASSERT_EQ(lines.size(), 10000);
    for (int index = 0; index < lines.size(); ++index)
        ASSERT_EQ(lines[index].toInt(), index + 1);
}

TEST_F(ScriptActions, AProgramStartsInItsExpandedFolderWithTheEditedEnvironment)
{
    // The program prints its folder, the added variable, "dropped" only if DROPPED is unset, and
    // "lost" only if KEPT is unset. The octal byte 202 is é in code page 850, so the output must
    // be decoded with the type's CodePage.
    Folder.Write("bin/tool", "#!/bin/sh\nprintf '%s \\202\\n' \"$PWD $ADDED ${DROPPED-dropped} ${KEPT-lost}.\"");
    ShellOutput("chmod +x " + ShellWord(Folder / "bin/tool"));
    // Set in the test's own process, where a child would inherit it unless the script's removal
    // takes effect. KEPT is set but blank, which must not be confused with unset.
    TEnvironment::Set("DROPPED", "1");
    TEnvironment::Set("KEPT", "");
    auto& type = Define(ExecuteProgramAction,
                        {{"GetExecutablePath", "return '%Tools%/tool';"},
                         {"GetStartDir", "// no result"},
                         {"GetEnvironmentBlock",
                          "EnvironmentBlock.AddOrSet('ADDED', 'new'); EnvironmentBlock.RemoveVariable('DROPPED');"}});
    type.CodePage = 850;
    Load();
    const auto run = RunActions(Variable("Tools", Folder / "bin"), Use(type));
    EXPECT_THAT(run, Succeeds());
    // GetStartDir returned nothing, so the program started in the folder of its executable, after
    // %Tools% was expanded.
    EXPECT_THAT(run.Log(), HasText(Folder / "bin new dropped . é"));
}

TEST_F(ScriptActions, AProgramThatCannotStartSaysWhy)
{
    // Each row replaces or adds one script on top of the working defaults, so that script alone
    // stops the program.
    const std::pair<TScripts::value_type, const char*> cases[] = {
        {{"GetExecutablePath", "// no result"}, "No path to the executable has been provided."},
        {{"GetExecutablePath", "die();"}, "GetExecutablePath failed."},
        {{"GetExecutablePath", "return '/no/tool';"}, "File not found at the provided executable path (/no/tool)"},
        {{"GetExecutablePath", "return 'no-such-tool';"}, "File not found at the provided executable path"},
        {{"GetStartDir", "return '/no/folder';"}, "Error executing program : "},
        {{"GetExecutablePath", "return '%Undefined%';"}, "Executable Path"},
        {{"GetStartDir", ""}, "GetStartDir script failed."},
        {{"GetEnvironmentBlock", "die();"}, "GetEnvironmentVars script failed."},
        {{"GetCommandLine", "return false;"}, ""},
        {{"BeforeExecute", "return false;"}, ""}};
    for (const auto& [script, error] : cases) {
        auto& type = DefineShell({script});
        Load();
        EXPECT_THAT(RunActions(Use(type, {{"Text", "touch " + Folder / "ran"}})), FailsWith(error));
    }
    // Every row would have created this file had its shell command run, so one check after the
    // loop covers them all.
    EXPECT_FALSE(Folder.Exists("ran"));
}

TEST_F(ScriptActions, TerminateAndTimeOutKillTheProgram)
{
    // Live lets the process number arrive while the program sleeps. OnInterpretResult accepts any
    // result, which separates the two halves: termination fails the action regardless, while after
    // a time-out the script decides.
    auto& type = DefineShell({Live, {"OnInterpretResult", "return true;"}});
    Load();
    const auto isAlive = [](const TTestRun& run) {
        // Signal 0 is not delivered and only tells whether the process exists. Skipping four
        // characters turns "pid 1234" into "1234".
        return Shell("kill -0 " + run.Lines().filter("pid ").at(0).mid(4)).ExitCode == 0;
    };
    // With exec, sleep replaces the shell and keeps its process number, so the number printed is
    // that of the program to be killed.
    const TNode sleeper = Use(type, {{"Text", "echo pid $$; exec sleep 600"}, {"EnableTimeout", true}});

    auto terminated = Prepare(sleeper);
    EXPECT_THAT(terminated.Start().AwaitLine("pid ").Terminate(), FailsWith("Terminated"));
    EXPECT_FALSE(isAlive(terminated));

    // Time for the second run moves by hand, so two minutes pass at once. The clock has to exist
    // before that run starts.
    TManualClock clock;
    auto timed = Prepare(sleeper);
    timed.Start().AwaitLine("pid ");
    clock.Advance(2min);
    EXPECT_THAT(timed.Finish(), Succeeds()) << "The outcome is the script's";
    EXPECT_THAT(timed.Errors(), HasText("Execution timed out."));
    EXPECT_TRUE(timed.Find<TJQBaseUserAction>().GetTimedOut());
    EXPECT_FALSE(isAlive(timed));
}

TEST_F(ScriptActions, LoopsNestExitAndRunAgain)
{
    auto& type = DefineLoop();
    // Defined directly because DefineLoop has no way to name a language, and this script is
    // VBScript.
    auto& basic =
        Define(IteratorAction, {{"OnInitialiseIterator", "IteratorList.CommaText = \"1,2,3\""}}, atScript, "VBScript");
    auto& isTwo = Define(DecisionAction, {{"OnExecute", "return Context.GetVariable('N') == 2;"}});
    Load();
    // The inner loop would give 1, 2 and 3, but the exit on 2 comes after the step, so 2 still
    // shows and 3 does not. It leaves the inner loop only: the outer one goes on from a to b. The
    // childless loop that follows leaves its last value in L, which the final step shows as "y".
    auto run = Prepare(Variable("L"), Variable("N"),
                       Use(type, {{"Text", "a,b"}, {"Variable", "L"}},
                           Use(basic, {{"Variable", "N"}}, Step("%L%%N%"), Use(isTwo, {}, Action("action.loop.exit"))))
                           .Script("OnAfterInitialisation", "Action.Echo('passes: ' + IterationCount);"),
                       Use(type, {{"Text", "x,y"}, {"Variable", "L"}}), Step("%L%"));
    // Runs the same project twice, so an iterator that kept its position or its items from the
    // first round would give other steps.
    for (int round = 0; round < 2; ++round) {
        EXPECT_THAT(run.Run(), Succeeds());
        EXPECT_EQ(run.Steps(), "a1 a2 b1 b2 y");
        EXPECT_THAT(run.Lines(), testing::IsSupersetOf({"Iterator initialised with 3 items", "passes: 2"}));
    }
}

TEST_F(ScriptActions, ALoopFailsBeforeItsChildrenSeeABadValue)
{
    const TScripts::value_type optional{"IsVariableCompulsory", "return false;"};
    const TProperties twoItems{{"Text", "a,b"}, {"Variable", "V"}};
    // Scripts, properties, the expected error or null for success, and the steps that run. A loop
    // with no items succeeds unless FailIfNoIterations is set. Without a variable, allowed by the
    // optional script, the value is not asked for and both passes run. In the last row the second
    // value fails, so the child has run once.
    const std::tuple<TScripts, TProperties, const char*, const char*> cases[] = {
        {{}, {{"Variable", "V"}}, nullptr, ""},
        {{optional, {"OnGetCurrentValue", ""}}, {{"Text", "a,b"}}, nullptr, "S S"},
        {{}, {{"Variable", "V"}, {"FailIfNoIterations", "True"}}, "Failing because there are no iterations", ""},
        {{}, {{"Text", "a"}}, "No variable has been set for the iterator.", ""},
        {{{"IsVariableCompulsory", "die();"}}, {{"Text", "a"}}, "IsVariableCompulsory script failed.", ""},
        {{{"OnInitialiseIterator", "return false;"}}, twoItems, "The iterator could not be initialised.", ""},
        {{{"OnGetCurrentValue", ""}}, twoItems, "Action OnGetCurrentValue Script is empty!", ""},
        {{{"OnGetCurrentValue", "if (CurrentIteration == 2) die();"}},
         twoItems,
         "OnGetCurrentValue script failed.",
         "S"}};
    for (const auto& [scripts, properties, error, steps] : cases) {
        auto& type = DefineLoop(scripts);
        Load();
        const auto run = RunActions(Variable("V"), Use(type, properties, Step("S")));
        // Both matchers are built whichever is used, so a null error has to be replaced before it
        // reaches FailsWith.
        EXPECT_THAT(run, testing::Conditional(error != nullptr, FailsWith(error ? error : ""), Succeeds()));
        EXPECT_EQ(run.Steps(), steps) << run.Transcript();
    }

    auto& invalid = DefineLoop();
    // Takes away the third property, which the expected message shows to be FailIfNoIterations.
    invalid.Properties.Delete(2);
    Load();
    EXPECT_THAT(RunActions(Use(invalid)), FailsWith("Iterator action invalid. FailIfNoIterations Property not found."));
}

} // namespace Quillax::Test
