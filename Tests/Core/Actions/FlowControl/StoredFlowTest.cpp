/*
 * Builds trees of flow-control actions, runs them and compares the steps reached, the variables
 * left and the records made. Some trees are first saved in each of three file formats and read
 * back, so that storage is tested along with behaviour. Two actions defined here count calls made
 * to them; their counters are static, so a test sets them to zero just before the part it
 * measures. Comparing the counts of a nest of 2 groups with those of 990 shows whether the work
 * per action grows with depth, without measuring time.
 */
#include "Core/Actions/FlowControl/AsyncGroupAction.h"
#include "Core/Messaging/Messages.h"
#include "Core/Object/SerializationRegistry.h"
#include "Support/Run.h"

#include <atomic>

namespace Quillax::Test {
namespace {

/// Counts how often it is told that an action above it has moved.
class TMoveCounter : public TJQAction {
    QUILLAX_CLASS(TMoveCounter, TJQAction);

public:
    // Shared by all instances, including those of an earlier file, so it says nothing unless it is
    // set to zero before a load.
    static inline std::atomic<int> MovesHeard = 0;

protected:
    bool Execute() override { return true; }
    void HandleParentChanged() override { ++MovesHeard; }
};

void TMoveCounter::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("test.movecounter").ActionName("Move Counter");
}

const TClassInfo& RegisteredMoveCounter()
{
    // A function-local static is initialised once, so the class is registered on the first call
    // and not again on later ones. The comma expression gives the initialiser a value, since it is
    // the registration that matters and not the result.
    [[maybe_unused]] static const bool isRegistered = (TSerializationRegistry::RegisterClasses<TMoveCounter>(), true);
    return TMoveCounter::StaticClassInfo();
}

/// Fails, and counts how often it is asked whether an action below it is in error.
class TChildErrorsCounter : public TJQAction {
    QUILLAX_CLASS(TChildErrorsCounter, TJQAction);

public:
    static inline std::atomic<int> Asked = 0;

    // Only counts and then leaves the answer to the base class, so being measured does not change
    // how the run behaves.
    bool GetHasChildErrors() const override
    {
        ++Asked;
        return TJQAction::GetHasChildErrors();
    }

protected:
    bool Execute() override
    {
        LogError("The bottom failed");
        return false;
    }
};

void TChildErrorsCounter::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("test.childerrorscounter").ActionName("Child Errors Counter");
}

const TClassInfo& RegisteredChildErrorsCounter()
{
    [[maybe_unused]] static const bool isRegistered =
        (TSerializationRegistry::RegisterClasses<TChildErrorsCounter>(), true);
    return TChildErrorsCounter::StaticClassInfo();
}

} // namespace

TEST(FlowControl, RunsTheSameFromEveryFileFormat)
{
    // Each pass raises an error, the catch puts its message in Caught, and Sub receives "caught in
    // pass 4" or the like. The third item of the Text entry names the variable that takes the
    // parameter's value back.
    const auto guarded = Nodes(Action("action.try", Action("action.raise", {{"ExceptionMessage", "in pass %I%"}})),
                               Action("action.catch", {{"ErrorsVariableName", "Caught"}},
                                      Call("Sub", {{"Text", "%Local% %Caught%", "Result"}})),
                               Action("action.end"));
    // Counts down from 4 by 2 and includes the end value: passes 4, 2 and 0. Local belongs to the
    // group inside the loop, so Sub can get it only through its parameter.
    const auto loop =
        Action("action.forloop", {{"JQVariable", "I"}, {"FromValue", 4}, {"ToValue", 0}, {"StepValue", -2}},
               Action("action.group", Variable("Local", "caught"), guarded));
    // The stop has a good result, so it ends the run as a success before the last step.
    auto written = Prepare(Variable("I"), Variable("Caught"), Variable("Result"),
                           List("Sub", Parameter("Text"), Step("%Text%,")), Action("action.group.parallel", loop),
                           Action("action.build.stop", {{"BuildResult", true}}), Step("never"));

    for (const char* name : {"a.ovp5", "a.ovx5", "a.ovz5"}) {
        written.SaveAs(written.Folder() / name);
        // Runs what was read back and not the tree that was written, so anything lost in a format
        // shows up in the steps.
        auto run = TTestRun::FromFile(written.Folder() / name, TProjectLogMode::DontLoad).Run();
        EXPECT_THAT(run, Succeeds()) << name;
        EXPECT_EQ(run.Steps(), "caught in pass 4, caught in pass 2, caught in pass 0,");
        EXPECT_EQ(run["Result"], "caught in pass 0");
    }
}

TEST(FlowControl, AnAsyncGroupTakesItsOlderDelayAndAtLeastTwoThreads)
{
    // The older property gives its delay in seconds, so 3 is shown as 3000ms. A limit of 1 is
    // raised to 2.
    const auto group =
        Action("action.group.parallel", {{"ThreadStartDelay", 3}, {"LimitThreads", true}, {"MaxThreads", 1}})
            .Build<TJQParallelGroupAction>();
    EXPECT_EQ(group->GetDescription(), "ASync Action Group [Thread Limit: 2, Delay Start: 3000ms]");
}

TEST(FlowControl, AStopInABranchEndsTheRunOnceAllBranchesHaveRun)
{
    for (const bool result : {true, false}) {
        // The stop skips "no" in its own branch and "after" behind the parallel group, but the
        // other branch still runs its "b". BuildResult alone decides whether the run counts as a
        // success.
        const auto stop = Action("action.build.stop", {{"BuildResult", result}});
        auto run =
            RunActions(Action("action.group.parallel", Action("action.group", Step("a"), stop, Step("no")), Step("b")),
                       Step("after"));
        EXPECT_EQ(run.Succeeded(), result);
        // Branches run side by side, so the order of the two steps is not fixed.
        EXPECT_THAT(run.Steps().split(' '), testing::UnorderedElementsAre("a", "b"));
    }
}

TEST(FlowControl, AGroupOffersItsLocalsToSearchAndReplace)
{
    const auto group = Action("action.group", Variable("Name", "Old")).Build<TGroupAction>();
    // This path does not belong to the local variable, so its value must stay "Old"; had it become
    // "wrong", the next call would find nothing to replace.
    group->DoInternalReplace("Description", "Old", "wrong", false);
    // Both the path and the text differ in case from what the group holds, and they must match all
    // the same.
    group->DoInternalReplace("localvariable.defaultvalue", "OLD", "New", true);

    QStringList found;
    group->DoInternalSearch([](const QString& text) { return text.startsWith('N'); },
                            [&](const QString& path, const QString& text) { found.append(path + '=' + text); });
    // The search accepts texts that begin with N, which fits the variable's name and its new
    // value.
    EXPECT_THAT(found, ElementsAre("Variable.Name=Name", "Variable: Name.DefaultValue=New"));
}

// Reading a nest tells each action of every group that is put above it: were that told on below each group, reading
// would take time that grows with the cube of the depth.
TEST(FlowControl, ANestOfGroupsNineHundredAndNinetyDeepLoadsAndRunsAsAShallowOneDoes)
{
    // Makes exactly depth groups: the innermost, depth minus 2 from the loop, and the outermost.
    // The innermost changes a variable declared by the outermost, whose last step then shows "top,
    // bottom", so the lookup and the change must reach through every level.
    const auto nest = [](int depth) {
        TNode inner =
            Action("action.group", TNode(&RegisteredMoveCounter, {}),
                   Action("action.variable.set", {{"VariableName", "Local"}, {"NewValue", "%Local%, bottom"}}));
        for (int level = 2; level < depth; ++level)
            inner = Action("action.group", inner);
        return Action("action.group", Variable("Local", "top"), inner, Step("%Local%"));
    };
    for (const char* name : {"a.ovp5", "a.ovx5", "a.ovz5"}) {
        std::vector<int> movesHeard;
        for (const int depth : {2, 990}) {
            auto written = Prepare(nest(depth));
            written.SaveAs(written.Folder() / name);
            // Set to zero after the tree was built and saved, and read before the run, so that
            // only the moves caused by loading are counted.
            TMoveCounter::MovesHeard = 0;
            auto run = TTestRun::FromFile(written.Folder() / name, TProjectLogMode::DontLoad);
            movesHeard.push_back(TMoveCounter::MovesHeard);
            EXPECT_THAT(run.Run(), Succeeds()) << name;
            EXPECT_EQ(run.Steps(), "top, bottom") << name;
        }
        EXPECT_EQ(movesHeard[1], movesHeard[0]) << name;
    }
}

// Each group says as it ends whether an action below it is in error: were that found by walking all that is below
// each group, the run would take time that grows with the square of the depth.
TEST(FlowControl, EachGroupOfANestNineHundredAndNinetyDeepTellsOfTheFailureAtItsBottomAsAShallowOneDoes)
{
    for (const bool ignored : {false, true}) {
        std::vector<int> asked;
        for (const int depth : {2, 990}) {
            TNode bottom(&RegisteredChildErrorsCounter, {});
            // The first group is made here and the loop adds depth minus 1 more, which gives depth
            // groups around the failing action.
            TNode nest = Action("action.group", ignored ? bottom.IgnoringFailure() : bottom);
            for (int level = 1; level < depth; ++level)
                nest = Action("action.group", nest);
            // Building is over at this point, so only questions asked during the run are counted.
            TChildErrorsCounter::Asked = 0;
            const auto run = RunActions(nest);
            asked.push_back(TChildErrorsCounter::Asked);
            if (ignored)
                EXPECT_THAT(run, Succeeds());
            else
                EXPECT_THAT(run, FailsWith("The bottom failed"));
            const auto ends = run.Records<TCoreActionChildrenDoneMessage>();
            EXPECT_EQ(ends.size(), std::size_t(depth));
            // Every group must report the same: an error below it when the failure counts, and
            // none when it is ignored.
            EXPECT_EQ(std::ranges::count(ends, !ignored, &TCoreActionChildrenDoneMessage::HasChildErrors), depth)
                << ignored;
        }
        EXPECT_EQ(asked[1], asked[0]) << ignored;
    }
}

} // namespace Quillax::Test
