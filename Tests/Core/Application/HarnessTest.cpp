// The harness is what most other tests see a run through, so it must not report more, or less, than happened.

#include "Support/Run.h"

#include "Core/ActionBase/Action.h"

namespace Quillax::Test {

TEST(Harness, ShowsWhatARunDidAndLogged)
{
    auto run = RunActions(
        Variable("Who", "world"), Variable("Count", 3), Password("Key", "s3cret"),
        Action("action.group", {{"Description", "Greet"}}, Variable("Local", "%Who%!"), Echo("Hello %Local% %Key%")),
        Step("Off").Disabled(), Failing("A").IgnoringFailure(), Failing("B"), Step("C"));

    EXPECT_THAT(run, FailsWith("B failed"));
    EXPECT_THAT(run.Trace(), ElementsAre("Greet", "Hello %Local% %Key%", "A", "B"));
    EXPECT_THAT(run.Log(), HasText("Hello world! *"));
    EXPECT_THAT(run.Transcript(), Not(HasText("s3cret")));
    EXPECT_TRUE(run.Value("Count").IsInteger());
    EXPECT_EQ(run["ERRORCOUNT"], "2");
    EXPECT_EQ(run.Property("IgnoreFailure", "A"), "True");
}

TEST(Harness, BuildsListsWithParametersAndDependencies)
{
    const auto twice = [](TJQAction& action) {
        action.SetVariable("P", action.GetVariableAsString("P").repeated(2));
        return true;
    };
    auto run = RunActions(Variable("Out"), DependsOn("First"), Call("Helper", {{"P", "ab", "Out"}}), Step("%Out%"),
                          List("Helper", Parameter("P"), Do("Twice", twice)), List("First", Step("First")));

    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run.Steps(), "First Twice abab");
    EXPECT_EQ(run.Lists({"First"}).Run().Steps(), "First");
}

TEST(Harness, StopsAndTerminatesARun)
{
    auto run = Prepare(Step("A"), Hang("B"), Step("C"));
    EXPECT_TRUE(run.Start().AwaitLine("B is waiting").Stop().Failed());
    EXPECT_EQ(run.Steps(), "A B");
    // B may say that it can be terminated before it has begun its work, since it said so in the run before.
    EXPECT_TRUE(run.Start().AwaitLine("B is waiting").Terminate().Failed());
    EXPECT_EQ(run.Steps(), "A B");
    // Left running: letting go of it must not hang.
    run.Start().AwaitAction("B");
}

TEST(Harness, RefusesSlipsOfTheTest)
{
    EXPECT_THAT(RaisedBy([] { Prepare(Action("action.none")); }), HasText("action.none"));
    EXPECT_THAT(RaisedBy([] { Prepare(Step("A").Set("Colour", 1)); }), HasText("Colour"));
    EXPECT_THAT(RaisedBy([] { Prepare(Step("A").Set("Enabled", "Flase")); }), HasText("convert"));
    EXPECT_THAT(RaisedBy([] { Prepare(Variable("V").Set("VariableType", "btText")); }), HasText("btText"));
    EXPECT_THAT(RaisedBy([] { Prepare(Step("A")).Start().AwaitLine("never"); }), HasText("ended before"));
}

} // namespace Quillax::Test
