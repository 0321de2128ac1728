/*
 * Checks loops and waits step by step and compares the reports they leave with exact lists. A
 * counting iterator uses its pass number as the value, and a file wait polls until a file exists.
 * The waits run on a manual clock, so minutes cost no real time and a second thread can decide
 * when time passes or a stop arrives. That thread is declared last, so it is joined before the
 * objects it uses are destroyed.
 */
#include "Fixture.h"

#include "Core/ActionBase/BaseIterator.h"
#include "Core/ActionBase/BaseWaitAction.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Threads/ManualClock.h"

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class TCountingLoop : public TJQBaseIterator {
public:
    int Passes = 0;
    int PassThatFailsOnce = 0;

protected:
    // The start succeeds even with 0 passes; whether that is an error is left to
    // FailIfNoIterations.
    bool BeforeFirstIteration() override { return SetIterationCount(Passes), true; }
    TVariant GetCurrentValue() override
    {
        if (GetCurrentIteration() == PassThatFailsOnce) {
            // Cleared before the throw, so that a retry of the same pass gets its value. The
            // default 0 matches no pass, as they count from 1.
            PassThatFailsOnce = 0;
            throw EIteratorException("Not yet");
        }
        return GetCurrentIteration();
    }
};

class Loop : public TActionTest {
protected:
    TRef<TCountingLoop> AddLoop(const QString& variable, int passes, const TRef<TJQAction>& parent = {})
    {
        Define(variable);
        const auto loop = Add<TCountingLoop>(parent);
        loop->SetJQVariable(variable);
        loop->Passes = passes;
        return loop;
    }
};

TEST_F(Loop, AnInnerLoopRestartsForEachOuterPassAndEndsOnExitLoop)
{
    const auto outer = AddLoop("I", 2);
    const auto inner = AddLoop("J", 5, outer);
    const auto shown = Create<TCountingLoop>();
    // shown is not in the tree and takes no steps; from here on its status text follows that of
    // outer.
    outer->Inject(shown);
    Add([](auto&) { return false; }, inner)->Enabled = false;
    Add(
        [&](auto& self) {
            // Pass 2 of 5 is the last: the status reads "Completed x 2" as soon as ExitLoop
            // returns, and this exit writes no "No more items found" line. The outer loop's second
            // pass then starts J at 1 again.
            if (inner->GetCurrentIteration() == 2)
                inner->ExitLoop();
            return self.Succeed(shown->GetStatusText() + ", " + inner->GetStatusText());
        },
        inner);
    EXPECT_TRUE(RunAll());
    EXPECT_THAT(Lines(),
                ElementsAre("I Variable I set to 1", "I Variable J set to 1", "S Iteration 1 of 2, Iteration 1 of 5",
                            "I Variable J set to 2", "S Iteration 1 of 2, Completed x 2", "I Variable I set to 2",
                            "I Variable J set to 1", "S Iteration 2 of 2, Iteration 1 of 5", "I Variable J set to 2",
                            "S Iteration 2 of 2, Completed x 2", "S No more items found - iteration ended"));
    EXPECT_EQ(shown->GetStatusText(), "Completed x 2");
}

TEST_F(Loop, StepsThroughItsPassesWithoutRunnableChildren)
{
    Add(AddLoop("I", 2))->Enabled = false;
    // With 0 passes the failing child is not reached.
    Add([](auto&) { return false; }, AddLoop("Never", 0));
    EXPECT_TRUE(RunAll());
    EXPECT_THAT(Lines(), ElementsAre("I Variable I set to 1", "I Variable I set to 2",
                                     "S No more items found - iteration ended"));
}

TEST_F(Loop, AFailedStartFailsAgainWhenRetried)
{
    const auto loop = AddLoop("I", 0);
    loop->MaxRetryAttempts = 1;
    loop->RetryPauseInterval = 0;
    const auto failure = [&] {
        EXPECT_FALSE(RunAll());
        // One retry makes two attempts, so the last three lines are error, retry notice, error,
        // and the two errors must agree.
        EXPECT_EQ(Lines().last(), Lines().last(3).first());
        return Lines().last();
    };
    loop->FailIfNoIterations = true;
    EXPECT_EQ(failure(), "E Failing because there are no iterations to perform.");
    loop->Passes = 2;
    loop->SetJQVariable("Nope");
    EXPECT_EQ(failure(), "E Iterator variable Nope has not been defined.");
    loop->SetJQVariable({});
    EXPECT_EQ(failure(), "E No variable has been set for the iterator.");
}

TEST_F(Loop, ARetryTakesUpThePassWhoseValueFailed)
{
    const auto loop = AddLoop("I", 3);
    loop->PassThatFailsOnce = 2;
    loop->MaxRetryAttempts = 1;
    loop->RetryPauseInterval = 0;
    EXPECT_TRUE(RunAll());
    EXPECT_THAT(Lines(), ElementsAre("I Variable I set to 1", "E Not yet", "W Retrying action (1 of 1)...",
                                     "I Variable I set to 2", "I Variable I set to 3",
                                     "S No more items found - iteration ended"));
}

TEST_F(Loop, StartsAgainAfterTheRunLeftItInTheMiddle)
{
    Add([](auto& self) { return self.GetVariableAsString("I") != "2"; }, AddLoop("I", 3));
    EXPECT_FALSE(RunAll());
    EXPECT_FALSE(RunAll());
    EXPECT_THAT(Lines(), ElementsAre("I Variable I set to 1", "I Variable I set to 2", "I Variable I set to 1",
                                     "I Variable I set to 2"));
}

TEST_F(Loop, AFailingEventFailsTheNextStep)
{
    const auto loop = AddLoop("I", 3);
    // True for Iteration 1, false for 2. The pass whose event failed is included in "after 2
    // iterations".
    Context->SetScript(*loop, "OnBeforeEachIteration",
                       [](TScriptParams& params) { return params.GetParamByName("Iteration")->Value.ToInt32() < 2; });
    EXPECT_FALSE(RunAll());
    EXPECT_THAT(Lines().mid(2),
                ElementsAre("E " + ScriptErrorRule, "E Error in OnBeforeEachIteration : JavaScript",
                            "E Iterator stopped after 2 iterations", "E " + ScriptErrorRule, "E Script error : "));
}

class TFileWait : public TBaseWaitAction {
public:
    QString FileName;
    int Polls = 0;

protected:
    bool PollWaitCondition() override { return ++Polls, FileExists(FileName); }
};

using Wait = TActionTest;

TEST_F(Wait, ContinuesWhenAnotherProcessHasMadeTheFile)
{
    const TScratchFolder folder;
    TManualClock clock;
    const auto wait = Add<TFileWait>();
    wait->FileName = folder / "ready";
    wait->PollInterval = 120;
    // The order matters: the first poll has found nothing and the action is waiting, then the file
    // is made, and only then do the 120 seconds pass. Were the clock moved first, the next poll
    // could miss the file, and nothing would move the clock again.
    const std::jthread other([&] {
        clock.AwaitWaiters();
        ShellOutput("touch " + ShellWord(folder / "ready"));
        clock.Advance(2min);
    });
    EXPECT_TRUE(RunAll());
    EXPECT_THAT(Lines(), ElementsAre("I Continuing after 2 minutes"));
}

TEST_F(Wait, PollsNoMoreAfterAStop)
{
    const TManualClock clock;
    const auto wait = Add<TFileWait>();
    // The clock does not move, so the stop alone ends the wait: one poll, 0 seconds.
    const std::jthread host([&] {
        clock.AwaitWaiters();
        wait->StopSignalled();
    });
    EXPECT_FALSE(RunAll());
    EXPECT_EQ(wait->Polls, 1);
    EXPECT_THAT(Lines(), ElementsAre("E Stop signalled.", "I Stopped after 0 seconds"));
}

TEST_F(Wait, TimesOutAsTold)
{
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    const auto wait = Add<TFileWait>();
    Add([](auto&) { return false; }, wait);
    wait->EnableTimeout = true;
    wait->Timeout = 5;
    EXPECT_FALSE(RunAll());
    EXPECT_THAT(Lines(), ElementsAre("I Timed out after 5 seconds.", "E (Failing.)"));
    // Percent of the 5 seconds gone: 2 make 40, 4 make 80, and the last wait is cut to 1 second to
    // end at 100.
    EXPECT_THAT(Context->Progress,
                ElementsAre("Waiting... 0", "Waiting 40", "Waiting. 80", "Waiting.. 100", "Timed out 0"));

    wait->Timeout = 0;
    // The run succeeds although the child would fail it: a timeout that is no failure passes over
    // the children.
    wait->FailIfTimedOut = false;
    EXPECT_TRUE(RunAll());
    EXPECT_EQ(Lines().last(), "I (Skipping child actions.)");

    // The script itself succeeds, but the string "no" is refused rather than read as false.
    Context->SetScript(*wait, "OnTimedOut",
                       [](TScriptParams& params) { return params.GetParam(2)->Value = "no", true; });
    EXPECT_FALSE(RunAll());
    EXPECT_EQ(Lines().last(), "E Fail parameter must be set to a boolean value");
}

} // namespace
} // namespace Quillax::Test
