/*
 * Drives a project runner through whole runs, stepping, stops and scripts, and compares the steps
 * and records left behind. Default and List turn a short program text into an action list, and
 * Behaviours gives a named action its code. Run performs a complete run; a test that interrupts
 * one calls Start, waits with AwaitPause or AwaitWaiting until the run is held, gives its command
 * and usually ends with Finish. In a program, "!" marks a failure that is ignored, "*" a
 * breakpoint, "#" an action left out and "?" one that is skipped. Outline shows the records as one
 * ordered trace.
 */
#include "Core/ActionBase/BreakPoint.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Stepping/Engine.h"
#include "Core/Stepping/TargetRunner.h"

#include <random>

namespace Quillax::Test {

using namespace testing;
using Running = TEngineTest;
using Stepping = TEngineTest;
using Stopping = TEngineTest;
using Scripts = TEngineTest;

TEST(ProjectRunner, MustBeInitialisedOnceAndDoesNothingWithoutAProject)
{
    // Order matters here: Run raises before Init, a second Init raises even with a new stepper,
    // and Run after Init without a project returns with nothing started.
    TProjectRunner runner;
    EXPECT_THAT(RaisedBy<EProjectRunnerException>([&] { runner.Run(); }), HasText("Init needs to be called"));
    runner.Init(Create<TStepper>());
    EXPECT_THAT(RaisedBy([&] { runner.Init(Create<TStepper>()); }), HasText("Init can only be called once"));
    runner.Run();
    EXPECT_FALSE(runner.IsRunActive() || runner.GetState().CanRun() || runner.GetRunResult());
}

TEST_F(Running, OneRunnerFailsSucceedsStopsAndSucceeds)
{
    Default("a flaky b");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Host.Records<TCoreBuildEndMessage>().at(0).ErrorActionID, Find("flaky")->GetObjectID());
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host.Records<TCoreBuildEndMessage>().at(0).ErrorActionID, "");

    Default("wait");
    Start();
    AwaitWaiting();
    EXPECT_THAT(RaisedBy([&] { Runner.SetProject(Application, Project); }), HasText("while it is running"));
    EXPECT_THAT(RaisedBy([&] { Runner.GetTask()->Reset(); }), HasText("while it is running"));
    Runner.Stop();
    EXPECT_FALSE(Finish());
    EXPECT_TRUE(Runner.GetState().IsStopped());

    // A Stop given while nothing runs must not cancel the run that follows.
    Runner.Stop();
    Default("fail! b");
    Runner.GetTask()->Reset();
    EXPECT_TRUE(Run());
    // The four values are joined as text, so "1111" means that each of them is 1, not that they
    // add up.
    EXPECT_EQ(Host["ERRORCOUNT"] + Host["OVRUNERRORS"] + Host["IGNOREDERRORS"] + Host["OVIGNOREDRUNERRORS"], "1111");
    EXPECT_EQ(Find("fail")->GetActionStatus(), TJQActionStatus::bsErrorIgnored);
}

TEST_F(Running, ARunStartedWhenAStoppedOneCompletesIsNotCancelled)
{
    Default("wait");
    Start();
    AwaitWaiting();
    TEvent started;
    Behaviours["a"] = [&](TJQAction&) { return started.Set(), true; };
    bool restarted = false;
    Runner.OnCompleted = [&](TProjectRunner& runner) {
        // The second run completes through this same handler, so the flag keeps it from starting a
        // third.
        if (std::exchange(restarted, true))
            return;
        Default("a");
        Host.Forget();
        runner.Run();
        // Until the new run has got as far as its first action, or has ended without it.
        WaitForAny({&started, &runner.GetTask()->RunEnded()});
    };
    Runner.Stop();
    Host.Await([&] { return restarted && !Runner.IsRunActive(); });
    EXPECT_TRUE(Runner.GetRunResult());
    EXPECT_EQ(Outline(), "run list(Default) start(a) end(a) listed(Default) ran");
}

TEST_F(Running, RecordsNestAsTheActionsDo)
{
    List("Sub", "s");
    Default("group{a call:Sub} b");
    EXPECT_TRUE(Run());
    // A group's end record comes before its children and done(group) after them, while a call ends
    // only when the called list has finished. In the start records a is therefore at index 1,
    // right after group.
    EXPECT_EQ(Outline(), "run list(Default) start(group) end(group) start(a) end(a) start(call:Sub) list(Sub) start(s) "
                         "end(s) listed(Sub) end(call:Sub) done(group) start(b) end(b) listed(Default) ran");
    EXPECT_EQ(Host.Records<TCoreActionStartMessage>().at(1).ParentActionInstanceID(), Find("group")->GetInstanceID());
    EXPECT_EQ(Host.Records<TCoreActionListStartMessage>().at(1).ParentActionInstanceID(),
              Find("call:Sub")->GetInstanceID());
}

TEST_F(Running, ChosenListsRunWhateverDefaultHoldsUntilOneFails)
{
    Default("x#");
    QStringList ids;
    for (const auto& list : {List("Empty", {}), List("One", "a"), List("Two", "fail"), List("Three", "c")})
        ids.append(list->GetTargetID());
    Runner.SetTargetsToRun(Application, ids);
    // The refused call leaves the earlier choice in force, as the next run shows.
    EXPECT_THAT(RaisedBy<EProjectRunnerException>([&] { Runner.SetTargetsToRun(Application, {"gone"}); }),
                HasText("gone"));

    EXPECT_FALSE(Run());
    EXPECT_EQ(Outline(), "run list(One) start(a) end(a) listed(One) list(Two) start(fail) end(fail) listed(Two) ran");

    Runner.SetTargetsToRun(Application, {ids[0]});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Outline(), "");
}

TEST_F(Running, ListsThatWereChosenInOneProjectDoNotRunInTheNext)
{
    Runner.SetTargetsToRun(Application, {List("One", "a")->GetTargetID()});
    const auto next = Prepare(Step("b"));
    Runner.SetProject(Application, next.Application()->GetProject());
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host.Steps(), "b");
}

TEST_F(Running, SelectedActionsRunAsCopiesThatTheOriginalsMirror)
{
    const auto list = Default("a try{fail} catch{c} end group{b} x#");
    const auto task = Runner.GetTask();
    // With true the children of the selected actions come along. The end of the try is not
    // selected, yet the run of copies succeeds; fail's error status then shows on the original
    // action.
    task->SetupForRunSelected(list, {Find("try"), Find("catch"), Find("group")}, true);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host.Steps(), "fail c b");
    EXPECT_EQ(Find("fail")->GetActionStatus(), TJQActionStatus::bsError);
    EXPECT_EQ(Project->GetActionLists()->GetStartActionList(), list);

    task->SetupForRunSelected(list, {Find("group"), Find("a")}, false);
    Run();
    EXPECT_EQ(Host.Steps(), "a");

    // x is the only selection and is left out, so nothing is set up and Run falls back to the
    // whole list.
    task->SetupForRunSelected(list, {Find("x")}, true);
    EXPECT_FALSE(task->SetupDone());
    Run();
    EXPECT_EQ(Host.Steps(), "a fail c b");
}

TEST_F(Running, ASelectionLeavesOutChildrenCallsAndBreakpoints)
{
    List("Sub", "s");
    const auto stepper = Create<TStepper>();
    const auto runner = Create<TTargetRunner>(TRunSettings{Application, Project, stepper});
    runner->SetTarget(Default("a* call:Sub group{x} b"));
    // Steps follow the order of the vector, not of the list. The breakpoint on a does not hold the
    // run, and breakpoints are found enabled afterwards.
    runner->RunSelection(std::vector{Find("b"), Find("call:Sub"), Find("group"), Find("a")});
    EXPECT_EQ(Host.Steps(), "b a");
    EXPECT_TRUE(runner->GetRunResult() && runner->GetEnableBreakPoints());
}

TEST_F(Running, SubscribersHearOfRunsAndMayLeaveWhileTheyDo)
{
    QStringList heard;
    const auto everything = std::make_shared<TMessageTarget>();
    const auto once = std::make_shared<TMessageTarget>();
    everything->On<TProjectStartedMessage>([&](const auto&) { heard.append("started"); });
    once->On<TProjectStartedMessage>([&](const auto&) { heard.append("masked out"); });
    // Removed by `once` while the same record is being delivered, so it never hears it.
    const auto dropped = std::make_shared<TMessageTarget>();
    dropped->On<TProjectCompletedMessage>([&](const auto&) { heard.append("dropped"); });
    once->On<TProjectCompletedMessage>([&](const auto& message) {
        heard.append(message.Result || message.Project != Project ? "wrong" : "failed");
        ProjectRunnerMessageService().UnSubScribe(*once);
        ProjectRunnerMessageService().UnSubScribe(*dropped);
    });
    // The ID limits once to completion records, so its handler for the start is not called.
    // Subscribing it again returns false and does not widen that to everything, which is what 0
    // gives the other two.
    EXPECT_TRUE(ProjectRunnerMessageService().SubScribe(once, TProjectCompletedMessage::MsgID));
    EXPECT_FALSE(ProjectRunnerMessageService().SubScribe(once, 0));
    ProjectRunnerMessageService().SubScribe(everything, 0);
    ProjectRunnerMessageService().SubScribe(dropped, 0);

    Default("fail");
    Run();
    Run();
    ProjectRunnerMessageService().UnSubScribe(*everything);
    ProjectRunnerMessageService().UnSubScribe(*dropped);
    EXPECT_THAT(heard, ElementsAre("started", "failed", "started"));
}

TEST_F(Stepping, BreakpointStepOverStepIntoAndContinue)
{
    List("Inner", "i");
    List("Sub", "call:Inner s");
    Default("a call:Sub* call:Inner z");
    Start();
    AwaitPause();
    EXPECT_EQ(Find("call:Sub")->GetActionStatus(), TJQActionStatus::bsBreak);
    // Runs the called list to its end, nested call included, and pauses at the next action of the
    // caller, which is why both i and s have run.
    Runner.StepOver();
    AwaitPause();
    EXPECT_EQ(Host.Steps(), "a i s");
    Runner.StepInto();
    AwaitPause();
    EXPECT_FALSE(Runner.GetState().CanStepInto());
    Runner.Run();
    EXPECT_TRUE(Finish());

    EXPECT_EQ(Outline(),
              "run list(Default) start(a) end(a) at(call:Sub) pause at(call:Sub) "
              "continue from(call:Sub) start(call:Sub) list(Sub) start(call:Inner) list(Inner) start(i) end(i) "
              "listed(Inner) end(call:Inner) start(s) end(s) listed(Sub) end(call:Sub) pause at(call:Inner) "
              "continue from(call:Inner) start(call:Inner) list(Inner) at(i) "
              "continue from(i) start(i) end(i) listed(Inner) end(call:Inner) pause at(z) "
              "continue from(z) start(z) end(z) listed(Default) ran");
}

TEST_F(Stepping, ABreakpointConditionIsAskedEachTimeAndOneThatRaisesEndsTheRun)
{
    Define("Count", "0");
    Behaviours["count"] = [](TJQAction& probe) {
        return probe.SetVariable("Count", probe.GetVariableValue("Count").ToInt32() + 1), true;
    };
    Default("for3{count*} z");
    const auto breakPoint = Find("count")->GetBreakPoint();
    breakPoint->SetConditionLang("JavaScript");
    // Asked before each execution, while count adds 1 afterwards: the answers are for 0, 1 and 2,
    // so the run pauses with two executions done.
    breakPoint->SetCondition("Count == 2");
    Start();
    AwaitPause();
    EXPECT_EQ(Host.Steps(), "count count");
    Runner.Run();
    EXPECT_TRUE(Finish());
    EXPECT_EQ(Host.Steps(), "count count count z");

    // A condition that raises fails the run before count starts, and z is not reached either.
    breakPoint->SetCondition("nonsense(");
    EXPECT_FALSE(Run());
    EXPECT_THAT(Host.Raised(), HasText("SyntaxError"));
    EXPECT_EQ(Outline(), "run list(Default) start(for3) end(for3) done(for3) listed(Default) ran");
}

TEST_F(Stepping, PastTheEndOfACalledListPausesInTheCaller)
{
    List("Sub", "s*");
    Default("call:Sub z");
    Start();
    AwaitPause();
    // s is the last action of Sub, so the step has nowhere to go in that list and pauses at z.
    Runner.StepOver();
    AwaitPause();
    EXPECT_EQ(Host.Steps(), "s");
    Runner.StepOver();
    EXPECT_TRUE(Finish());
    EXPECT_TRUE(Host.Records<TCoreBuildEndMessage>().at(0).BuildResult);
}

TEST_F(Stepping, BeginsAtTheFirstActionOfTheChosenList)
{
    Default("x");
    Runner.SetTargetsToRun(Application, {List("One", "a")->GetTargetID(), List("Two", "b")->GetTargetID()});
    // StepInto does not start a run here, but StepOver does: the first one pauses at a, the second
    // runs a and crosses into list Two to pause at b.
    Runner.StepInto();
    EXPECT_FALSE(Runner.IsRunActive());
    for (int step = 0; step < 2; ++step) {
        Runner.StepOver();
        AwaitPause();
    }
    Runner.Stop();
    EXPECT_FALSE(Finish());
    EXPECT_EQ(Outline(), "run list(One) at(a) continue from(a) start(a) end(a) listed(One) list(Two) at(b) from(b) "
                         "listed(Two) ran");
    EXPECT_EQ(Find("b")->GetActionStatus(), TJQActionStatus::bsReady);
}

TEST_F(Stepping, AChosenListPausesAtItsFirstActionAndAStopRunEndsTheChoice)
{
    Default("x");
    Runner.SetTargetsToRun(Application, {List("One", "a* b")->GetTargetID(), List("Two", "stopok")->GetTargetID(),
                                         List("Three", "c")->GetTargetID()});
    Start();
    AwaitPause();
    EXPECT_EQ(Host.Steps(), "");
    Runner.Run();
    EXPECT_TRUE(Finish());
    EXPECT_EQ(Outline(), "run list(One) at(a) continue from(a) start(a) end(a) start(b) end(b) listed(One) list(Two) "
                         "start(stopok) end(stopok) listed(Two) ran");
}

TEST_F(Stepping, IntoAnAsyncGroupRunsItsChildrenInOrderOnALaterPassToo)
{
    Default("for2{async*{a}}");
    Find("async")->GetBreakPoint()->SetPassCount(2);
    Start();
    AwaitPause();
    Runner.StepInto();
    EXPECT_TRUE(Finish());
    EXPECT_EQ(Host.Steps(), "a a");
    EXPECT_THAT(Host.Lines(), Contains("Async disabled - running child actions sequentially"));
}

TEST_F(Stepping, APauseWaitsForTheActionAndAPauseIntervalCanBeSkipped)
{
    Default("a group?{x} z");
    Find("a")->SetPauseInterval(3'600'000);
    Start();
    Host.Await([&] { return Runner.GetState().CanSkipPauseInterval(); });
    // The pause is asked for before the interval is skipped; the other way round the run could go
    // on to z before the request arrived.
    Runner.Pause();
    Runner.SkipPauseInterval();
    AwaitPause();
    EXPECT_EQ(Host.Steps(), "a");
    Runner.Run();
    EXPECT_TRUE(Finish());
    EXPECT_EQ(Host.Steps(), "a z");
}

TEST_F(Stopping, EndsAWaitAtAnyDepthWithoutRunningFinallyBlocks)
{
    List("Three", "wait x");
    List("Two", "call:Three x");
    List("One", "call:Two x");
    Find("call:Two")->SetPauseInterval(3'600'000);
    // The number is how many actions have to be waiting before Stop. In the last case both of the
    // group's places are taken, by call:One and wait, so the two x after them must not start.
    const std::pair<QString, int> cases[] = {{"wait!", 1}, {"call:One", 1}, {"async2{call:One wait x x}", 2}};
    for (const auto& [program, waiting] : cases) {
        SCOPED_TRACE(program);
        // x stands for a step that must not run. A Stop from outside is not retried, not caught
        // and not eased by "!", and it skips finally.
        Default("try1{" + program + " x} catch{x} finally{x} end x");
        Start();
        AwaitWaiting(waiting);
        Runner.Stop();
        EXPECT_FALSE(Finish());
        EXPECT_THAT(Host.Steps(), Not(HasText("x")));
        EXPECT_TRUE(Host.Records<TCoreBuildEndMessage>().at(0).BuildStopped);
        EXPECT_EQ(Host.Records<TCoreActionStartMessage>().size(), Host.Records<TCoreActionEndMessage>().size());
        EXPECT_EQ(Host.Records<TCoreActionListStartMessage>().size(), Host.Records<TCoreActionListEndMessage>().size());
    }
}

TEST_F(Stopping, TerminateReachesAnActionThatIgnoresTheStop)
{
    List("Sub", "stubborn x");
    for (const bool stopFirst : {false, true}) {
        for (const QString program : {"stubborn!", "call:Sub", "async!{call:Sub}"}) {
            SCOPED_TRACE(program);
            Default("try{" + program + " x} finally{x} end");
            Start();
            AwaitWaiting();
            if (stopFirst)
                Runner.Stop();
            // Termination ends the run on its own, without a Stop before it, and "!" does not turn
            // it into an ignored failure.
            Runner.TerminateAction();
            EXPECT_FALSE(Finish());
            EXPECT_EQ(Host.Steps(), "stubborn");
        }
    }
}

TEST_F(Stopping, ShutdownServesARunThatWaitsForTheHost)
{
    Behaviours["ask"] = [this](TJQAction& probe) {
        // Waits as wait does, so AwaitWaiting can see it, and then needs the host for Synchronize.
        // The host is inside Shutdown by then, so Shutdown has to serve the call or both would
        // wait for each other.
        Behaviours.at("wait")(probe);
        probe.GetActionContext()->Synchronize([] {});
        return true;
    };
    Default("ask");
    Start();
    AwaitWaiting();
    Runner.Shutdown();
    EXPECT_FALSE(Runner.IsRunActive() || Runner.GetState().HasController());
    EXPECT_TRUE(Host.Records<TCoreBuildEndMessage>().at(0).BuildStopped);
}

TEST_F(Stopping, CommandsAtRandomMomentsNeverHangOrLoseAStop)
{
    Behaviours["t"] = [](TJQAction& probe) { return probe.SetCanTerminate(true), probe.Succeed("t"); };
    List("Sub", "t try1{flaky} catch{} finally{t} end");
    Default("while{call:Sub async2{call:Sub group{t fail!} async{t call:Sub}} for2{t*}}");
    Find("t")->SetPauseInterval(1);

    const std::function<void()> commands[] = {[&] { Runner.Run(); },      [&] { Runner.Run(); },
                                              [&] { Runner.StepInto(); }, [&] { Runner.StepOver(); },
                                              [&] { Runner.Pause(); },    [&] { Runner.SkipPauseInterval(); }};
    // The fixed seed repeats the order of commands on each execution, while the moment at which
    // they meet the run still varies.
    std::mt19937 random(1);
    const auto dawdle = [&] { std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500)); };
    for (int round = 0; round < 100; ++round) {
        Start();
        for (int count = random() % 8; count > 0; --count, dawdle())
            commands[random() % std::size(commands)]();
        if (round % 3 == 0)
            Runner.TerminateAction();
        // 99 is divisible by 3, so the last round asks for termination and then shuts down in the
        // middle of the run.
        if (round == 99)
            return Runner.Shutdown();
        Runner.Stop();
        // The program loops until it is stopped, so a true result would mean that a stop was lost.
        ASSERT_FALSE(Finish());
        ASSERT_EQ(Host.Records<TCoreActionStartMessage>().size(), Host.Records<TCoreActionEndMessage>().size());
        ASSERT_EQ(Host.Records<TCoreBuildEndMessage>().size(), 1u);
    }
}

TEST_F(Scripts, BeforeAndAfterAnActionDecideItsFate)
{
    using enum TJQActionStatus;
    struct TCase {
        const char *Action, *Event, *Script, *Trace;
        TJQActionStatus Status;
    };
    // Trace shows the way taken: c means the try block failed, z that the run went on.
    // ActionResult False with Continue False is an error that reaches the catch; with Continue
    // True it is ignored and c is left out. A Condition that raises ends the run past the catch,
    // with the action still ready.
    const TCase cases[] = {
        {"a", "BeforeAction", "SkipAction = True", "z", bsSkipped},
        {"a", "BeforeAction", "nonsense(", "c z", bsError},
        {"a", "AfterAction", "ActionResult = False : Continue = False", "a c z", bsError},
        {"a", "AfterAction", "ActionResult = False : Continue = True", "a z", bsErrorIgnored},
        {"a", "AfterAction", "Continue = \"perhaps\"", "a c z", bsError},
        {"a", "AfterAction", "nonsense(", "a c z", bsError},
        {"fail", "AfterAction", "ActionResult = True : Continue = True", "fail z", bsCompleted},
        {"a", "Condition", "nonsense(", "", bsReady},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Script);
        Default("try{" + QString(item.Action) + "} catch{c} end z");
        Find(item.Action)->SetDefaultScriptLang("VBScript");
        Find(item.Action)->GetScriptByName(item.Event)->SetScript(item.Script);
        EXPECT_EQ(Run(), item.Status != bsReady);
        EXPECT_EQ(Host.Steps(), item.Trace);
        EXPECT_EQ(Find(item.Action)->GetActionStatus(), item.Status);
    }
}

TEST_F(Scripts, ThatFailAfterACallSpoilTheSuccessOfItsStop)
{
    List("Stopping", "stopok");
    Default("try{call:Stopping x} catch{c} finally{f} end");
    Find("call:Stopping")->SetDefaultScriptLang("VBScript");
    Find("call:Stopping")->GetScriptByName("AfterAction")->SetScript("nonsense(");
    // The script's failure does not undo the stop, so finally runs but neither x nor the catch
    // does; it only turns the result of that stop to false.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Host.Steps(), "f");
}

TEST_F(Scripts, ThatNeverEndCanBeTerminated)
{
    Define("Spinning", "no");
    Default("a x");
    Find("a")->GetScriptByName("AfterAction")->SetScript("JQVariables.Spinning = 'yes'; while (true) {}");
    Start();
    // Once the script has changed the variable, its engine is running and can hear the request.
    Host.Await([&] { return Host["Spinning"] == "yes"; });
    Runner.Pump();
    EXPECT_TRUE(Runner.GetState().CanTerminateAction());
    // The action has finished its own work by now and the endless loop is in its AfterAction
    // script, which termination has to break off. The run then fails and x is not reached.
    Runner.TerminateAction();
    EXPECT_FALSE(Finish());
    EXPECT_EQ(Host.Steps(), "a");
}

} // namespace Quillax::Test
