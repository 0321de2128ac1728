#include "Core/Actions/FlowControl/AsyncGroupAction.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Stepping/Engine.h"
#include "Core/Utils/LockList.h"
#include "Platform/Threads/ManualClock.h"

#include <barrier>

namespace Quillax::Test {

using namespace testing;
using namespace std::chrono_literals;
using AsyncGroup = TEngineTest;

namespace {

class TLonerAction : public TJQAction {
public:
    QString GetFormattedDescription() const override { return "Loner"; }
    bool CanRunUnderAsync() const override { return false; }
};

} // namespace

TEST_F(AsyncGroup, RunsAsManyBranchesAtOnceAsItMayAndNoMore)
{
    std::barrier pair(2);
    std::atomic<int> running = 0;
    Behaviours["meet"] = [&](TJQAction&) {
        const bool withinLimit = ++running <= 2;
        pair.arrive_and_wait();
        --running;
        return withinLimit;
    };
    Default("async2{meet meet x# meet meet meet meet} z");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host.Steps(), "meet meet meet meet meet meet z");
}

TEST_F(AsyncGroup, FilesItsBranchesUnderItselfAndGetsItsChildrenBack)
{
    Default("async{group{look} fail raise}");
    const auto group = Find("async");
    As<TGroupAction>(*group).LocalVariables->AddVariable("Shared", {}, TVariableType::btString, {}, "seen");
    Behaviours["look"] = [](TJQAction& probe) { return probe.GetVariableAsString("Shared") == "seen"; };

    EXPECT_FALSE(Run());
    EXPECT_EQ(group->GetErrors(), "It failed\r\n\r\nException raised");
    EXPECT_EQ(group->GetErrorActionDescription(), "fail\r\n\n\nRaise Exception [Exception raised]");
    EXPECT_EQ(Find("fail")->GetParent(), group);
    EXPECT_EQ(Find("fail")->GetNextSibling(), Find("raise"));

    const auto starts = Host.Records<TCoreActionStartMessage>();
    const auto branch = std::ranges::find(starts, "fail", &TCoreActionStartMessage::ActionDescription);
    EXPECT_TRUE(branch->IsAsync);
    EXPECT_EQ(branch->ParentActionInstanceID(), starts[0].ActionInstanceID());
    EXPECT_EQ(branch->ActionListInstanceID(), starts[0].ActionListInstanceID());
}

TEST_F(AsyncGroup, CountsEveryIgnoredFailure)
{
    Default("async{" + ("group{" + u"fail! "_s.repeated(500) + "} ").repeated(8) + "}");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host["IGNOREDERRORS"], "4000");
    EXPECT_EQ(Host["OVRUNERRORS"], "4000");
}

TEST_F(AsyncGroup, RefusesChildrenThatCannotBeBranches)
{
    Default("async{a exit}");
    EXPECT_FALSE(Run());
    EXPECT_THAT(Host.Lines(),
                ElementsAre("Action : Exit Action List - cannot be an immediate child of an async group!"));

    Default("async{a group{}}");
    Create<TLonerAction>()->SetParent(Find("group"));
    EXPECT_FALSE(Run());
    EXPECT_THAT(Host.Lines(), ElementsAre("Action : Loner - cannot run under async groups!",
                                          "Unsupported actions found under ASync action group."));
    EXPECT_EQ(Host.Steps(), "");
}

TEST_F(AsyncGroup, SpacesItsStartsAndAStopCutsThatShort)
{
    TManualClock clock;
    Default("async{a wait x}");
    auto& group = Find<TJQParallelGroupAction>("async");
    group.ThreadStartDelayMs = 7'200'000;
    EXPECT_EQ(group.GetDescription(), "ASync Action Group [Delay Start: 7200000ms]");

    Start();
    Host.Await([&] { return Host.Steps() == "a"; });
    clock.AwaitWaiters(1, 2h);
    EXPECT_EQ(Host.Steps(), "a");
    clock.Advance(2h);
    AwaitWaiting();
    Runner.Stop();
    EXPECT_FALSE(Finish());
    EXPECT_EQ(Host.Steps(), "a wait");
    EXPECT_EQ(group.GetErrors(), "Stop signalled.");
}

TEST_F(AsyncGroup, AStopEndsTheWaitForANamedLock)
{
    Behaviours["lock"] = [](TJQAction& probe) { return probe.GetActionContext()->LockObject("Taken"), true; };
    Default("async{x lock wait}");
    LockList().LockObject("Taken");
    LockList().LockObject(Find("x")->GetEffectiveLockID());

    Start();
    AwaitWaiting();
    Runner.Stop();
    EXPECT_FALSE(Finish());
    EXPECT_THAT(Host.Steps(), Not(HasText("x")));

    LockList().UnlockObject("Taken");
    LockList().UnlockObject(Find("x")->GetEffectiveLockID());
    EXPECT_EQ(LockList().Count(), 0);
}

} // namespace Quillax::Test
