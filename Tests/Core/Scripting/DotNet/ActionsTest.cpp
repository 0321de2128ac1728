/*
 * Runs actions whose work is done by classes of a managed assembly, and checks what comes back as
 * variables, log lines, steps and errors. One group of tests defines an action type by assembly
 * and class name, loads it and uses it in a project. The other derives a native action,
 * TBackedSample, that names its managed class itself and passes on its declared properties. Both
 * depend on the fixture's compiled sample assembly, and several tests replace that assembly or
 * unload its domain between runs to see what the action keeps.
 */
#include "Core/Scripting/DotNet/Samples.h"

#include "Core/Actions/Custom/DotNet/DotNetAction.h"
#include "Core/Actions/Custom/DotNet/DotNetBackedAction.h"
#include "Core/Stepping/CustomActionMessage.h"

namespace Quillax::Test {
namespace {

using testing::IsSupersetOf;

class DotNetActions : public TSamplesTest {
protected:
    // Fills in the assembly and class before loading, so the loaded type is complete. A failed
    // load is reported with its problems but doesn't stop the test, and the type is returned
    // either way.
    IJQUserActionDef& Managed(TJQUserActionBaseType base, const QString& className,
                              const QString& assembly = "Acme.Actions.dll")
    {
        IJQUserActionDef& type = Define(base, {}, atDotNet);
        type.Assembly = assembly;
        type.ProgID = className;
        EXPECT_TRUE(Load()) << Problems.join(u'\n');
        return type;
    }
};

TEST_F(DotNetActions, EachBaseTypeRunsAndCallsBack)
{
    // C++ leaves the order in which these arguments are evaluated open, so the four Managed calls
    // must not rely on one another.
    const auto run = RunActions(
        Variable("V", "v"), Variable("Item"), Variable("Answer", "no"),
        Use(Managed(StandardAction, "Acme.Standard"), {{"Text", "context"}}),
        Use(Managed(DecisionAction, "Acme.Standard"), {{"Text", "%Answer%"}}, Step("Never")),
        Use(Managed(IteratorAction, "Acme.Iterator"), {{"Text", "a,b"}, {"Variable", "Item"}}, Step("%Item%")),
        Use(Managed(ExecuteProgramAction, "Acme.Program"),
            {{"Text", "echo $GIVEN; grep SigIgn /proc/self/status; echo e >&2; exit 4"}}));
    // The program ends with exit code 4 and the run still counts as succeeded.
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["V"], "v 2 String -1 True");
    EXPECT_EQ(run.Steps(), "a b");
    EXPECT_THAT(run.Lines(), IsSupersetOf({"no 1 first Orvanta5", "out given", "err e"}));
    EXPECT_THAT(run.Log().toStdString(), testing::ContainsRegex("SigIgn:.0+[0-9a-f]?[08]0{7}"));
}

TEST_F(DotNetActions, ExceptionsComeWithSourceAndStackTrace)
{
    auto& type = Managed(StandardAction, "Acme.Standard");
    // The error lines come in a fixed order: message with its cause, then source, then stack
    // trace. QStringList::value yields an empty string past the end, so a missing line fails a
    // check instead of crashing.
    const QStringList errors = RunActions(Use(type, {{"Text", "raise"}})).Lines(TStatusTag::Error);
    EXPECT_THAT(errors.value(0), HasText("Error executing Action : System.InvalidOperationException: as asked"));
    EXPECT_THAT(errors.value(0), HasText("\r\nSystem.FormatException: the cause"));
    EXPECT_EQ(errors.value(1), "Source     : Acme.Actions");
    EXPECT_THAT(errors.value(2), HasText("StackTrace :   at Acme.Standard."));
    EXPECT_THAT(RunActions(Use(type, {{"Text", "null"}})), FailsWith("NullReferenceException"));

    EXPECT_THAT(Prepare(Use(type)).Validate(), ElementsAre("Text=is empty"));
    // An exception during validation gives the same three parts, here as name and message joined
    // by "=".
    EXPECT_THAT(Prepare(Use(type, {{"Text", "raise"}})).Validate(),
                ElementsAre(HasText("Error executing Action="), "Source=Acme.Actions", HasText("StackTrace=")));
}

TEST_F(DotNetActions, WhatIsMissingIsNamed)
{
    EXPECT_THAT(RunActions(Use(Managed(StandardAction, "Acme.Standard", "Gone"))),
                FailsWith("Failed to load Assembly Gone"));
    // A missing class already shows in validation.
    EXPECT_THAT(Prepare(Use(Managed(StandardAction, "Acme.Gone"))).Validate(),
                ElementsAre("Unable to create an instance of =Acme.Gone"));
    EXPECT_THAT(RunActions(Use(Managed(StandardAction, "Acme.Unmakeable"))),
                FailsWith("Error executing action : System.NotSupportedException: cannot be made"));
    // The class exists and can be created, but it is an iterator used where a standard action is
    // expected.
    EXPECT_THAT(RunActions(Use(Managed(StandardAction, "Acme.Iterator"))),
                FailsWith("Error executing Action : Action does not implement the IJQCustomAction interface"));
}

TEST_F(DotNetActions, KeepTheirObjectUntilAReloadBringsTheNewAssembly)
{
    auto run = Prepare(Use(Managed(StandardAction, "Acme.Standard"), {{"Text", "hello"}}));
    run.Run();
    // The new build is compiled while the action still has its object from the first run. The
    // second run therefore counts on to 2 and still says "first".
    Compile("4.0/Acme.Actions.dll", "-define:SECOND");
    EXPECT_THAT(run.Run().Log(), HasText("hello 2 first"));
    // Reloading drops that object: the count starts again at 1, and the text now comes from the
    // build with SECOND defined.
    run.Find<TJQDotNetCustomAction>().ReloadFromActionDef();
    EXPECT_THAT(run.Run().Log(), HasText("hello 1 second"));
}

TEST_F(DotNetActions, RunInBranchesThroughCollectionsAndUnloads)
{
    const TNode busy = Use(Managed(StandardAction, "Acme.Standard"), {{"Text", "busy"}});
    // The four busy actions and the conditional step run side by side in one group.
    auto run = Prepare(Action("action.group.parallel", TNodes(4, busy), Step("A").When("1 < 2", "Python")));
    for (int round = 0; round < 3; ++round) {
        EXPECT_THAT(run.Run(), Succeeds());
        // The domain goes while the prepared run stays, so rounds two and three must succeed with
        // managed objects made anew.
        CoreAssemblyCache()->UnloadDomain();
    }
}

TEST_F(DotNetActions, TakeDesignTimeEventsAndCallsFromScripts)
{
    // The script runs before the action and stores what the managed method returns, so V shows a
    // call from script into the managed object.
    auto run = Prepare(Variable("V"), Use(Managed(StandardAction, "Acme.Standard"), {{"Text", " Old "}})
                                          .Script("BeforeAction", "V = Action.InvokeAssemblyMethod('Describe', 5)"));
    auto& action = run.Find<TJQDotNetCustomAction>();
    action.Updated();
    // Both design-time calls happen before any run. Between them they turn " Old " into "New",
    // trimmed and renamed.
    action.RenameVariableReference({"Old=New"});
    EXPECT_EQ(TextOf(action, "Text"), "New");
    EXPECT_EQ(run.Run()["V"], "number 5");
    EXPECT_THAT(RaisedBy([&] { action.InvokeAssemblyMethod("Gone", 1); }), HasText("MissingMethodException"));
}

// A native action bound to Acme.Standard. The assembly name is a property so that a test can point
// it at one that doesn't exist.
class TBackedSample : public TJQDotNetBackedAction {
    QUILLAX_CLASS(TBackedSample, TJQDotNetBackedAction);

public:
    // The middle part picks a word by the value of Recursive: true gives "Backed recursive hello",
    // false gives "Backed flat raise".
    TBackedSample() { FDescriptionTemplate = "{Action Name} {?Recursive:recursive:flat?} {Text}"; }

    QString GetAssemblyName() const override { return Assembly; }
    QString GetTypeName() const override { return "Acme.Standard"; }

    QString Assembly = "Acme.Actions";
};

void TBackedSample::Describe(TClassBuilder<Self>& type)
{
    type.ActionName("Backed");
    type.Property("Assembly", &Self::Assembly);
    // These defaults are what an action built without values runs on: the text "hello" with
    // Recursive true.
    PropertyDefinition<QString>(type, "Text", "hello", {.Category = "General"});
    PropertyDefinition<bool>(type, "Recursive", "True");
}

TEST_F(DotNetActions, ABackedActionRunsOnItsDeclaredProperties)
{
    const auto run =
        RunActions(Action<TBackedSample>(), Action<TBackedSample>({{"Text", "raise"}, {"Recursive", false}}));
    EXPECT_THAT(run.Trace(), ElementsAre("Backed recursive hello", "Backed flat raise"));
    EXPECT_THAT(run.Log(), HasText("hello 1 first"));
    EXPECT_THAT(run, FailsWith("Source     : Acme.Actions"));
    // Terminating waits for the line "wait 1", so the managed code is certainly under way when it
    // is stopped.
    EXPECT_TRUE(Prepare(Action<TBackedSample>({{"Text", "wait"}})).Start().AwaitLine("wait 1").Terminate().Failed());

    auto missing = Prepare(Action<TBackedSample>({{"Assembly", "Gone"}}));
    // An update with a missing assembly must pass quietly, as the error is due when the action
    // runs.
    missing.Find<TBackedSample>().Updated();
    EXPECT_THAT(missing.Run(), FailsWith("Failed to load Assembly Gone"));
}

TEST_F(DotNetActions, ABackedActionExchangesMailAndDetachesBeforeAnUnload)
{
    const auto action = Action<TBackedSample>({{"Text", "mail"}}).Build<TBackedSample>();
    QStringList received;
    action->SetOnReceivedActionMail(
        [&](const auto& message, TJQAction&) { received.append(message->Get_Name() + ": " + message->Get_Params()); });
    action->SendToAll(Create<ICustomActionMessage>("one"));

    // The action asks to be told before the unload happens. The reply to "two" then reports
    // "cleaned", which shows that the notice arrived and that mail still gets an answer
    // afterwards.
    CoreAssemblyCache()->AddUnloadNotify(*action);
    CoreAssemblyCache()->UnloadDomain();
    action->SendToAll(Create<ICustomActionMessage>("two"));
    EXPECT_THAT(received, ElementsAre("re one: mail", "re two: cleaned with 0 attached"));
}

} // namespace
} // namespace Quillax::Test
