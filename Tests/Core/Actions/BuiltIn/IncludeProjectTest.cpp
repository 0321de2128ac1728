/*
 * Writes small projects into a scratch folder and runs callers that include them, to pin down what
 * passes between the two: variables, parameters, passwords, error counts, failures and stops. The
 * included file is written first and its path is handed to the include action. By default the
 * included project works on the caller's variables; with sharing turned off, values cross only as
 * parameters. Later tests cover recursion, stepping into an included project, and parameters
 * stored in an older form.
 */
#include "Parts.h"

#include "Core/Actions/FlowControl/IncludeProjectAction.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/ShownValue.h"
#include "Support/ShownRun.h"

namespace Quillax::Test {
namespace {

TNode Include(const QString& file, const NodeOrNodes auto&... parameters)
{
    return Action("action.project.include", {{"ProjectFile", file}}, parameters...);
}

// Returns a changed node and leaves the one it was given as it is, so a test can use the same
// include both shared and unshared.
TNode Unshared(const TNode& include)
{
    return include.Set("ShareHostVariableNameSpace", false);
}

// The value is expanded on the caller's side. When out is given, it names the caller's variable
// that receives the parameter's value after the included project has run.
TNode Pass(const QString& name, const QString& value, const QString& out = {})
{
    return Action("projectparameter", {{"Name", name}, {"StrValue", value}, {"OutOutVariableName", out}});
}

} // namespace

TEST(IncludeProject, SharesTheCallersVariablesOnEachPassOfALoop)
{
    const TScratchFolder folder;
    // Own exists only here and keeps its value, while N gives way to the caller's N, which is why
    // the steps count 1 and 2 and not from 100. Before runs ahead of the main actions through the
    // dependency. New is defined during the run and has to reach the caller.
    const QString other =
        WriteProject(folder, "Other.ovp5", Variable("N", 100), Variable("Own", "own"), DependsOn("Before"),
                     List("Before", Increment("N")), List("Sub", Step("%Own%%I%%Local%:%N%:%ISINCLUDEDPROJECT%")),
                     Call("Sub"), Failing("x").IgnoringFailure(),
                     Action("action.variable.define", {{"JQVariable", "New"}}), SetVariable("New", "%N%"));
    // Local belongs to the group around the loop and is still visible inside the include. After
    // the loop New is 2, both error counts hold one ignored failure per pass, and
    // ISINCLUDEDPROJECT is False again in the caller.
    auto run = RunFromFile(Variable("I"), Variable("N", 0),
                           Action("action.group", Variable("Local", "L"), For(2, Include(other))),
                           Step("%New%:%IGNOREDERRORS%:%OVRUNERRORS%:%ISINCLUDEDPROJECT%"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run.Steps(), "own1L:1:True x own2L:2:True x 2:2:2:False");
}

TEST(IncludeProject, PassesValuesInAndOutWhenNothingIsShared)
{
    const TScratchFolder folder;
    const QString other = WriteProject(folder, "Other.ovx5", Variable("V", "default"), Step("start:%V%"),
                                       List("Sub", Parameter("P"), Step("%V%:%P%"), SetVariable("P", "%P%!")));
    // V receives "mine2", expanded from the caller's V. The name p finds the parameter P of the
    // list Sub despite its case, and P's final value "in!" goes back into Out. None matches
    // nothing, which is a warning unless FailIfUndefinedVars is set.
    const auto call = Unshared(Include(other, Pass("V", "%V%2"), Pass("p", "in", "Out"), Pass("None", "")))
                          .Set("RunActionList", "Sub");
    // The first include passes nothing and shares nothing, so it shows its own default although
    // the caller has a V. The second runs just the list Sub, so "start:" does not appear again.
    auto run = RunFromFile(Variable("V", "mine"), Variable("Out"), Unshared(Include(other)),
                           Action("action.group.parallel", call));
    EXPECT_EQ(run.Steps(), "start:default mine2:in");
    EXPECT_EQ(run["Out"], "in!");
    EXPECT_EQ(run.Warnings(), "Warning -  Variable : [None] does not exist in the included project");

    EXPECT_THAT(RunActions(Variable("V"), call.Set("FailIfUndefinedVars", true)),
                FailsWith("Error - Variable : [None]"));
    // Without Out in the caller there is nowhere to put the result, and the run fails; in the next
    // check V is missing too, so it already fails while expanding the parameter.
    EXPECT_THAT(RunActions(Variable("V"), call),
                FailsWith("Unable to set out variable [Out]. [Out] does not exist in ["));
    EXPECT_THAT(RunActions(call), FailsWith("Error expanding variables in Parameter :V : "));
    EXPECT_THAT(RunActions(Include(other).Set("RunActionList", "No")),
                FailsWith("Action List [No] not found in project"));
    EXPECT_THAT(RunActions(Include(folder / "None.ovp5")), FailsWith("Project Load Failed : "));
}

TEST(IncludeProject, ShowsALongOutValueShortened)
{
    const TScratchFolder folder;
    // "tail" lies just past the limit, so a message that shows the value in full, on its way in or
    // out, would give itself away by that word. The variable itself must still receive the whole
    // doubled text.
    const QString value = QString(ShownValueLimit, u'a') + u"tail"_s;
    const QString other = WriteProject(folder, "Other.ovp5", List("Sub", Parameter("P"), SetVariable("P", "%P%%P%")));
    auto run = RunFromFile(Variable("L", value), Variable("Out"),
                           Unshared(Include(other, Pass("P", "%L%", "Out"))).Set("RunActionList", "Sub"));
    EXPECT_EQ(run["Out"], value + value);
    EXPECT_THAT(run.Lines(), testing::Contains("Out variable [Out] was set to [" + ShownValue(value + value) + "]."));
    EXPECT_THAT(run.Transcript(), Not(HasText("tail")));
}

TEST(IncludeProject, MasksTheCallersPasswordsInWhatTheIncludedProjectShows)
{
    // The included projects have no password of their own, so only the first caller knows that the value it hands
    // in, directly or through a project between, is one.
    const TScratchFolder folder;
    // Shows the value by two routes, the message about the variable being set and the action's
    // description, because each has to be masked.
    const auto seen = [](const QString& value) {
        return SetVariable("Seen", value).Set("Description", "heading " + value);
    };
    const QString inner =
        WriteProject(folder, "Inner.ovp5", Variable("V"), Variable("Seen"), Variable("W", "open-value"),
                     seen("inner %V%"), seen("plain %W%"), List("Sub", Parameter("In"), seen("sub %In%")));
    // Hands the password on under the name M, so the inner project gets it from a caller that does
    // not know it as a password either.
    const QString between = WriteProject(folder, "Between.ovp5", Variable("M"),
                                         Unshared(Include(inner, Pass("In", "%M%"))).Set("RunActionList", "Sub"));
    const auto run = RunShown(folder, Nodes(Password("P", "hunter2secret"), Unshared(Include(inner, Pass("V", "%P%"))),
                                            Unshared(Include(between, Pass("M", "%P%")))));
    EXPECT_EQ(run.Result.ExitCode, 0) << run.Result.Output.toStdString();
    // Looking for "hunter2" rather than the whole password also catches a value that was cut
    // short. The expected lines prove that the text was written at all, and "open-value" that
    // ordinary values stay readable.
    for (const auto& [name, text] : run.Texts) {
        EXPECT_THAT(text, Not(HasText("hunter2"))) << name << '\n' << text.toStdString();
        for (const char* shown : {"set to: inner ****", "heading inner ****", "set to: sub ****", "heading sub ****",
                                  "set to: plain open-value", "heading plain open-value"})
            EXPECT_THAT(text, HasText(shown)) << name;
    }
}

TEST(IncludeProject, AddsItsErrorsToThoseOfOtherBranches)
{
    const TScratchFolder folder;
    const QString other = WriteProject(folder, "Other.ovp5", Variable("I"), For(50, Failing("x").IgnoringFailure()));
    const auto direct = Action("action.group", Variable("I"), For(50, Failing("y").IgnoringFailure()));
    auto run = RunActions(Action("action.group.parallel", Include(other), Unshared(Include(other)), direct),
                          Include(WriteProject(folder, "Empty.ovp5", Variable("V"))));
    EXPECT_THAT(run, Succeeds());
    // Three branches with 50 failures each make 150, and a lost update between threads would show
    // as less. IGNOREDERRORS counts the shared include and the direct group, 100 in all, but not
    // the unshared one. The empty project run last must reset neither.
    EXPECT_EQ(run["OVIGNOREDRUNERRORS"] + ' ' + run["IGNOREDERRORS"], "150 100");
}

TEST(IncludeProject, NeverHasTheCallersVariablesSavedOverItsOwn)
{
    const TScratchFolder folder;
    // Saves over the file it was loaded from. With shared variables that would store the caller's
    // V, so the action refuses; unshared it succeeds, and the file loaded again still has "own".
    const QString other = WriteProject(folder, "Other.ovp5", Variable("V", "own"), Action("action.saveproject"));
    EXPECT_THAT(RunActions(Variable("V", "caller's"), Include(other)), FailsWith("cannot replace its own file"));
    EXPECT_THAT(RunActions(Variable("V", "caller's"), Unshared(Include(other))), Succeeds());
    auto saved = TTestRun::FromFile(other).Run();
    EXPECT_THAT(saved, Succeeds());
    EXPECT_EQ(saved["V"], "own");
}

TEST(IncludeProject, FailsAndStopsWithTheIncludedProject)
{
    const TScratchFolder folder;
    auto failed = RunActions(Include(WriteProject(folder, "Fails.ovp5", Failing("x"))), Step("no"));
    EXPECT_THAT(failed, FailsWith("Included project reported a failure\nError Action : x\nErrors  : x failed"));

    const auto stops =
        Include(WriteProject(folder, "Stops.ovp5", Action("action.build.stop", {{"BuildResult", true}})));
    // Stopping the included project also ends its caller, even though BuildResult is true. Where
    // the include ignores failure the caller goes on to a; the second include stops it before
    // "no".
    EXPECT_EQ(RunActions(stops.IgnoringFailure(), Step("a"), stops, Step("no")).Steps(), "a");

    auto stopped = Prepare(Include(WriteProject(folder, "Hangs.ovp5", Hang("h"), Step("no"))), Step("no"));
    EXPECT_EQ(stopped.Start().AwaitLine("h is waiting").Stop().Steps(), "h");
}

TEST(IncludeProject, GoesRoundThroughAnotherProjectButNotThroughItself)
{
    const TScratchFolder folder;
    WriteProject(folder, "B.ovp5", Step("b"), Include(folder / "A.ovp5"));
    // N is shared down the chain, so its default of 0 does not return on each entry: A counts 1,
    // 2, 3 with B between, and 3 < 3 ends it. With a limit of 1000 the call stack limit comes
    // first.
    const QString a = WriteProject(folder, "A.ovp5", Variable("N", 0), Variable("Limit", 3), Increment("N"),
                                   Step("a%N%"), If("%N%", "<", "%Limit%", Include(folder / "B.ovp5")));
    auto run = TTestRun::FromFile(a).Run();
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run.Steps(), "a1 b a2 b a3");
    EXPECT_THAT(run.Set("Limit", 1000).Run(), FailsWith("Call stack limit has been reached!"));

    EXPECT_THAT(TTestRun::FromFile(WriteProject(folder, "C.ovp5", Include(folder / "C.ovp5"))).Run(),
                FailsWith("Recursion detected"));
}

TEST(IncludeProject, IsOpenedByTheHostWhenSteppedIntoAndHandedBackAsItWas)
{
    const TScratchFolder folder;
    TRef<IJQApplicationInstance> opened;
    // Plays the host that opens the project in an application of its own. The reference is kept
    // outside the run so that the project can be examined after the run has finished.
    const auto open = [&](const QString& file, const auto& parent, bool, bool shares) {
        opened = NewApplicationInstance(false);
        opened->LoadProject(file, TProjectLogMode::DontLoad, parent, shares);
        return opened;
    };
    // The stepper is reached through the context of a running action, so the callback is installed
    // by the first step, ahead of the include that needs it.
    const auto becomeHost = Do("a", [&](TJQAction& action) {
        action.GetActionContext()->GetStepper()->OnOpenProject = open;
        return true;
    });
    const QString other =
        WriteProject(folder, "Other.ovp5", Variable("V", "own"), Step("%V%"), List("Sub"), Call("Sub"));
    auto run = Prepare(Variable("V", "caller's"), becomeHost,
                       Include(other).With<TJQAction>([](TJQAction& action) { action.CreateBreakPoint(); }));
    // The break point on the include pauses the run before it, which is where StepInto applies.
    run.Runner().GetTask()->SetEnableBreakPoints(true);
    run.Start().AwaitPause();
    run.Runner().StepInto();
    // At the pause inside, the next action is no call.
    run.Await([&] { return run.Runner().GetState().IsWaiting() && !run.Runner().GetState().CanStepInto(); });
    ASSERT_TRUE(opened);
    // The pause lies before the included project's first step, so only the caller's step has run
    // so far.
    EXPECT_EQ(run.Steps(), "a");
    run.Runner().Run();
    EXPECT_EQ(run.Finish().Steps(), "a caller's");

    const auto project = opened->GetProject();
    // The loan is over: the project has no parent, no longer counts as included, and its V is its
    // own variable again, not a proxy for the caller's.
    EXPECT_FALSE(opened->GetParent() || project->GetIsIncluded());
    EXPECT_TRUE(project->GetActionLists()->GetListByTargetID("Sub"));
    EXPECT_FALSE(project->GetVariables()->GetVariable("V")->GetIsProxy());
}

TEST(IncludeProject, ReadsOlderParametersAndOffersThemToSearchAndRename)
{
    // Mixes two stored forms, the lines of the Parameters property and a child with the older
    // Value property; both end up in one list, the lines first.
    const auto action =
        Include("x", Action("projectparameter", {{"Name", "C"}, {"Value", "1\n2"}, {"OutOutVariableName", "a"}}))
            .Set("Parameters", "A=%a% $(A) %AB%\nB=old")
            .Build<TIncludeProjectAction>();
    // Renaming reaches the parameter's name, both spellings of a reference and the out variable,
    // ignoring case, so %a% and $(A) change while the longer name in %AB% stays.
    action->RenameVariableReference({"A=Z"});
    action->DoInternalReplace("parameter.value", "OLD", "new", true);
    EXPECT_THAT(action->GetParams()->ToLines().Lines(), ElementsAre("Z=%Z% $(Z) %AB%", "B=new", "C=1\r\n2"));
    EXPECT_EQ(action->GetParams()->GetParamByIndex(2)->OutVariableName, "Z");

    QString found;
    action->DoInternalSearch([](const QString& text) { return text == "new"; },
                             [&](const QString& path, const QString& text) { found += path + '=' + text; });
    EXPECT_EQ(found, "Parameter.Value=new");
}

} // namespace Quillax::Test
