/*
 * Checks where control goes when an action inside try, catch and finally blocks fails, stops the
 * run, exits its list or breaks a loop, and how loops count and reset their variables. Many cases
 * go through ExpectInLoop, which runs a looped program twice, so state left over from one pass or
 * run shows in the next. The trace holds the steps that ran, in order, and a missing n or z tells
 * how far control jumped. Other tests build one list and read its lines, records or variables
 * after the run.
 */
#include "Core/Actions/FlowControl/ForLoopAction.h"
#include "Core/Actions/FlowControl/GroupAction.h"
#include "Core/Actions/FlowControl/TryActions.h"
#include "Core/Stepping/Engine.h"

namespace Quillax::Test {

using namespace testing;
using Unwinding = TEngineTest;
using Loops = TEngineTest;

namespace {

// The order counts: ExpectInLoop takes StopsWell and everything after it as a stopped run.
enum TEnding { EndsWell, EndsBadly, StopsWell, StopsBadly };

struct TCase {
    const char* Program;
    const char* Trace;
    TEnding Ending;
};

/// Each program runs twice in a loop, followed by "n" inside the loop and "z" after it. The whole is run twice.
void ExpectInLoop(TEngineTest& test, std::initializer_list<TCase> cases)
{
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Program);
        // Reading the trace of a program that runs f: "f n f n z" means both passes were
        // completed, "f z" that the loop was left in the first pass, and "f" alone that the whole
        // list ended there.
        test.Default("for2{" + QString(item.Program) + " n} z");
        for (int run = 0; run < 2; ++run) {
            const bool succeeds = item.Ending == EndsWell || item.Ending == StopsWell;
            EXPECT_EQ(test.Run(), succeeds);
            EXPECT_EQ(test.Host.Steps(), item.Trace);
            const auto end = test.Host.Records<TCoreBuildEndMessage>().at(0);
            EXPECT_EQ(end.BuildResult, succeeds);
            EXPECT_EQ(end.BuildStopped, item.Ending >= StopsWell);
            EXPECT_EQ(test.Host.Records<TCoreActionListEndMessage>().back().ActionListResult, succeeds);
        }
    }
}

} // namespace

TEST_F(Unwinding, OutOfATryBlock)
{
    // An exit, a break and a stop pass by catch but run finally. A break is used up by the nearest
    // loop: with for3 inside the try, b and n still run. An action left out between the parts,
    // such as x#, does not separate them.
    ExpectInLoop(*this, {
                            {"try{a} catch{c} finally{f} end", "a f n a f n z", EndsWell},
                            {"try{fail b} catch{c} finally{f} end", "fail c f n fail c f n z", EndsWell},
                            {"try{fail b} x# catch{c} y# end", "fail c n fail c n z", EndsWell},
                            {"try{fail! b} catch{c} end", "fail b n fail b n z", EndsWell},
                            {"try{raise b} finally{f} end", "f", EndsBadly},
                            {"try{stopok b} catch{c} finally{f} end", "f", StopsWell},
                            {"try{stopbad b} catch{c} finally{f} end", "f", StopsBadly},
                            {"try{exit b} catch{c} finally{f} end", "f", EndsWell},
                            {"try{break b} catch{c} finally{f} end", "f z", EndsWell},
                            {"try{break} catch{c} end", "z", EndsWell},
                            {"try{for3{a break} b} finally{f} end", "a b f n a b f n z", EndsWell},
                            {"try{for3{a fail}} catch{c} end", "a fail c n a fail c n z", EndsWell},
                        });
}

TEST_F(Unwinding, Retries)
{
    // try1 allows one retry, and catch and finally wait for the last attempt. A failure inside
    // catch or finally is not retried, nor is a stop. In the nested case the outer retry runs the
    // inner block afresh with its finally, hence "flaky f flaky f".
    ExpectInLoop(
        *this, {
                   {"try1{flaky} finally{f} end", "flaky flaky f n flaky flaky f n z", EndsWell},
                   {"try1{fail} catch{c} end", "fail fail c n fail fail c n z", EndsWell},
                   {"try1{a} finally{fail} end", "a fail", EndsBadly},
                   {"try1{fail} catch{c fail} end", "fail fail c fail", EndsBadly},
                   {"try1{try{flaky} finally{f} end} catch{c} end", "flaky f flaky f n flaky f flaky f n z", EndsWell},
                   {"try1{stopbad} finally{f} end", "f", StopsBadly},
               });

    Default("try2{fail} catch{} end");
    Run();
    EXPECT_THAT(Host.Lines(), ElementsAre("It failed", "Retrying Try block (try 2 of 3)...", "It failed",
                                          "Retrying Try block (try 3 of 3)...", "It failed"));
}

TEST_F(Unwinding, OutOfCatchAndFinallyBlocks)
{
    // A failure in catch does not come back to the same catch, and finally still runs. A jump out
    // of finally itself skips the rest of that block, here b.
    ExpectInLoop(*this, {
                            {"try{fail} catch{fail b} finally{f} end", "fail fail f", EndsBadly},
                            {"try{fail} catch{stopok b} finally{f} end", "fail f", StopsWell},
                            {"try{fail} catch{exit b} finally{f} end", "fail f", EndsWell},
                            {"try{fail} catch{break b} finally{f} end", "fail f z", EndsWell},
                            {"try{a} catch{c} finally{fail b} end", "a fail", EndsBadly},
                            {"try{a} finally{stopbad b} end", "a", StopsBadly},
                            {"try{a} finally{exit b} end", "a", EndsWell},
                            {"try{a} finally{break b} end", "a z", EndsWell},
                        });
}

TEST_F(Unwinding, WhenTwoMeetInAFinallyBlock)
{
    // A stop outranks a failure, and a failure outranks exit and break, whichever came first; a
    // failure after stopok still turns its result bad. A failure that is handled within finally
    // leaves the pending exit alone, so "fail c f" ends without n.
    ExpectInLoop(*this, {
                            {"try{exit} finally{fail} end", "fail", EndsBadly},
                            {"try{fail} finally{exit} end", "fail", EndsBadly},
                            {"try{fail} finally{break} end", "fail", EndsBadly},
                            {"try{fail} finally{stopok} end", "fail", StopsWell},
                            {"try{stopok} finally{fail} end", "fail", StopsBadly},
                            {"try{break} finally{exit} end", "", EndsWell},
                            {"try{try{exit} finally{fail} end} catch{c} end", "fail c n fail c n z", EndsWell},
                            {"try{try{break} finally{fail} end} catch{c} end", "fail c n fail c n z", EndsWell},
                            {"try{exit} finally{try{fail} catch{c} end f} end", "fail c f", EndsWell},
                            {"try{fail} finally{try{a} catch{c} end for2{f break}} end", "fail a f", EndsBadly},
                        });
}

TEST_F(Unwinding, ThroughNestedConstructsAndCalls)
{
    List("Failing", "try{fail} finally{g} end");
    List("Stopping", "try{stopok} finally{g} end");
    List("Aborting", "stopbad");
    List("Leaving", "exit x");
    List("Flaky", "try{flaky} finally{f} end");
    // A called list passes its failure or stop on to the caller, whereas exit leaves only the list
    // it stands in: after call:Leaving, f still runs. flaky fails and succeeds by turns, so only
    // the first pass reaches c, and two executions a run let the next run begin with a failure
    // again.
    ExpectInLoop(
        *this, {
                   {"try{try{fail} finally{f} end b} catch{c} finally{g} end", "fail f c g n fail f c g n z", EndsWell},
                   {"try{try{stopbad} finally{f} end b} catch{c} finally{g} end", "f g", StopsBadly},
                   {"try{try{exit} catch{x} end b} catch{c} finally{g} end", "g", EndsWell},
                   {"try{try{break} finally{f} end b} catch{c} finally{g} end", "f g z", EndsWell},
                   {"while{try{group{break}} finally{f} end b} fail", "f fail", EndsBadly},
                   {"try{call:Failing b} catch{c} end", "fail g c n fail g c n z", EndsWell},
                   {"try{call:Stopping b} catch{c} finally{f} end", "g f", StopsWell},
                   {"try{call:Aborting b} catch{c} finally{call:Leaving f} end", "f", StopsBadly},
                   {"try{async{stopok} b} finally{f} end", "f", StopsWell},
                   {"try{async{call:Aborting} b} finally{f} end", "f", StopsBadly},
                   {"try{async{fail} b} catch{c} end", "fail c n fail c n z", EndsWell},
                   {"try{call:Flaky} catch{c} end", "flaky f c n flaky f n z", EndsWell},
                   {"try{for2{try{break} finally{f} end x} y} finally{g} end", "f y g n f y g n z", EndsWell},
                   {"try{fail} catch{try{break} finally{f} end c} finally{g} end", "fail f g z", EndsWell},
               });
}

TEST(IncludedProjects, StopTheCallerWithTheResultOfTheirStopRun)
{
    const TScratchFolder folder;
    Prepare(Action("action.build.stop", {{"BuildResult", false}})).SaveAs(folder / "Stops.ovp5");
    const TNode include = Action("action.project.include", {{"ProjectFile", folder / "Stops.ovp5"}});

    // The stop inside the included project acts on the caller as its own would: finally runs, but
    // the step after the block does not.
    auto stopped = RunActions(Action("action.try", {}, include), Action("action.finally", {}, Step("f")),
                              Action("action.end"), Step("no"));
    EXPECT_FALSE(stopped.Runner().GetRunResult());
    EXPECT_EQ(stopped.Steps(), "f");
    EXPECT_TRUE(stopped.Records<TCoreBuildEndMessage>().at(0).BuildStopped);

    // Ignoring the failure of the include also keeps its stop from the caller, so the next step
    // runs.
    auto ignored = RunActions(include.IgnoringFailure(), Step("yes"));
    EXPECT_TRUE(ignored.Runner().GetRunResult());
    EXPECT_EQ(ignored.Steps(), "yes");
}

TEST_F(Unwinding, SkippedExitsDoNothing)
{
    // A skipped action in finally does not cancel the exit that is pending, so the second program
    // ends after f without n.
    ExpectInLoop(*this, {
                            {"try{exit? break? stopbad? b} catch{c} finally{f} end", "b f n b f n z", EndsWell},
                            {"try{exit} finally{x? f} end", "f", EndsWell},
                            {"while?{x} group?{y}", "n n z", EndsWell},
                        });
    EXPECT_THAT(Host.Records<TCoreActionEndMessage>(), Each(Field(&TCoreActionEndMessage::ActionResult, true)));
}

TEST_F(Unwinding, CatchGetsTheErrorsOfTheActionThatFailed)
{
    Define("Errors", "");
    Define("Culprit", "");
    // The raise is handled inside the finally block, so it must not displace fail as the error
    // that the outer catch receives.
    List("Sub", "try{fail} finally{try{raise} catch{} end} end");
    Default("for2{try{call:Sub} catch2{} end}");
    auto& handler = Find<TJQExceptAction>("catch2");
    handler.ErrorsVariableName = "Errors";
    handler.ErrorActionVariableName = "Culprit";
    handler.AppendErrors = true;

    EXPECT_TRUE(Run());
    EXPECT_EQ(Host["Errors"], "It failed\r\nIt failed");
    EXPECT_EQ(Host["Culprit"], "fail");
    // Three for each of two passes: fail, raise and the call that fails with its list.
    EXPECT_EQ(Host["ERRORCOUNT"], "6");
}

TEST_F(Unwinding, AMisplacedPartFailsValidationAndEndsTheListPastAllFrames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"try{a} end", "Next Sibling Action not Catch or Finally"},
        {"try{a} finally{} catch{} end", "Catch Action must be before Finally Action"},
        {"try{a} catch{} x", "No Matching End Action Found"},
        {"catch{}", "Previous Sibling not Try Action"},
        {"finally{}", "Previous Sibling not Try or Except Action"},
        {"end", "Previous Sibling not Catch or Finally Action"},
    };
    for (const auto& [program, problem] : cases) {
        Default("try{" + QString(program) + "} catch{c} finally{f} end");
        // The parts are checked before a block runs, so not even a is a step. The problem also
        // bypasses the outer catch and finally, and validation reports the same text with a
        // prefix.
        EXPECT_FALSE(Run()) << program;
        EXPECT_EQ(Host.Steps(), "");
        EXPECT_THAT(Host.Lines(), ElementsAre(problem));
        EXPECT_THAT(Host.Validate(), Contains("Project Structure=" + QString(problem)));
    }
}

TEST_F(Unwinding, ARunThatStartsInsideATryBlockFailsAtItsFinally)
{
    const auto list = Default("try{a b} finally{f} end z");
    // The try itself has not run, so no block is open when control comes to finally, which fails;
    // f and z are left out.
    Runner.GetTask()->SetupForRunFrom(list, Find("b"));
    EXPECT_FALSE(Run());
    EXPECT_EQ(Host.Steps(), "b");
}

TEST_F(Loops, ForCountsInItsVariable)
{
    Define("I", "0");
    Define("Limit", "5000000002");
    Define("Start", "5000000000");
    QStringList values;
    Behaviours["note"] = [&](TJQAction& probe) { return values.append(probe.GetVariableAsString("I")), true; };
    Behaviours["jump"] = [&](TJQAction& probe) { return probe.SetVariable("I", 100), true; };
    // Returns the values seen on each pass, or the last log line if the run fails. setUp has to
    // follow Default, which creates the loop that it changes.
    const auto count = [&](const QString& body, const std::function<void(TJQForLoop&)>& setUp) {
        Default("for{" + body + "}");
        Find<TJQForLoop>("for").SetJQVariable("I");
        setUp(Find<TJQForLoop>("for"));
        values.clear();
        return Run() ? values.join(' ') : Host.Lines().last();
    };
    const auto range = [](int from, int to, int step) {
        return [=](TJQForLoop& loop) { loop.FromValue = from, loop.ToValue = to, loop.StepValue = step; };
    };

    EXPECT_EQ(count("note", range(1, 10, 3)), "1 4 7 10");
    EXPECT_EQ(Host.Records<TCoreActionSetLogTitleMessage>().back().LogTitle,
              "For [ I ] = [ 1 ] To [ 10 ] Step [ 3 ]  [ I = 10 ]");
    EXPECT_EQ(count("note", range(10, 1, -3)), "10 7 4 1");
    EXPECT_EQ(count("note", range(5, 1, 1)), "");
    EXPECT_EQ(count("note jump", range(1, 10, 0)), "1");
    EXPECT_EQ(count("note", range(INT_MAX - 1, INT_MAX, 1)), "2147483646 2147483647");
    EXPECT_EQ(count("note",
                    [](TJQForLoop& loop) {
                        // The limit is reduced by one, from 5000000002 to 5000000001, and the
                        // start is left as it is. Both exceed 32 bits.
                        loop.UseFromVariable = loop.UseToVariable = loop.SubtractOneFromVar = true;
                        loop.FromVariable = "Start";
                        loop.ToVariable = "Limit";
                    }),
              "5000000000 5000000001");
    EXPECT_THAT(count("note", [](TJQForLoop& loop) { loop.UseStepVariable = true, loop.StepVariable = "Nope"; }),
                HasText("Variable not defined : Nope"));
}

TEST_F(Loops, WhileRunsUntilItsConditionIsFalseAndAGroupResetsItsLocalsOnEachPass)
{
    Define("Passes", "0", TVariableType::btInteger);
    Define("Local", "outer");
    Default("while{group{touch}} z");
    Find("while")->GetCondition()->SetScript("Passes < 3");
    // The default is expanded anew on each pass: touch sets Passes to 1, 2 and 3 after reading
    // Local, so it sees "pass 0", "pass 1" and "pass 2". Its change to Local reaches neither the
    // next pass nor the outer variable.
    Find<TGroupAction>("group").LocalVariables->AddVariable("Local", {}, TVariableType::btString, {}, "pass %Passes%");
    QStringList seen;
    Behaviours["touch"] = [&](TJQAction& probe) {
        seen.append(probe.GetVariableAsString("Local"));
        probe.SetVariable("Local", "changed");
        probe.SetVariable("Passes", int(seen.size()));
        return true;
    };

    EXPECT_TRUE(Run());
    EXPECT_THAT(seen, ElementsAre("pass 0", "pass 1", "pass 2"));
    EXPECT_EQ(Host["Local"], "outer");
    EXPECT_EQ(Find("while")->GetStatusText(), "3 Iterations");
    EXPECT_EQ(Find("while")->GetDescription(), "While Loop [ Passes < 3 ]");
}

TEST_F(Loops, ALocalThatCannotBeResetEndsTheListAndExitLoopNeedsALoop)
{
    Default("try{group{a}} catch{c} end");
    Find<TGroupAction>("group").LocalVariables->AddVariable("Local", {}, TVariableType::btString, {}, "%Nope%");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Host.Steps(), "");
    EXPECT_THAT(Host.Lines().at(0), HasText("Error in Action Local variables : "));

    // The first break fails but is ignored, so a runs; the second ends the run, and both log the
    // same line.
    Default("break! a break b");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Host.Steps(), "a");
    EXPECT_THAT(Host.Lines(), Each("No loop found.. the Exit Loop action must be inside a loop or iterator."));
}

} // namespace Quillax::Test
