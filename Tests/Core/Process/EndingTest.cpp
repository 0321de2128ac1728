/*
 * Tests how a run ends: by Terminate, by an event, by a timeout, by a failing callback, or by the
 * child itself while others hold its pipe. Each test works in a sandboxed process with a scratch
 * folder, starts real shell commands, and then looks in /proc for what is left of them. Listeners
 * react to output, which tells a test that its child has got far enough to be stopped. Open
 * descriptors are counted before and after to find leaks.
 */
#include "Core/Process/RunProcess.h"
#include "Platform/Threads/ManualClock.h"
#include "Platform/Threads/Thread.h"
#include "Platform/Threads/Wait.h"

#include "Runner.h"
#include "Support/Sandbox.h"

#include <csignal>
#include <fstream>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// The state letter of a process, or '-' when there is none.
char StateOf(int process)
{
    std::string status;
    std::getline(std::ifstream("/proc/" + std::to_string(process) + "/stat"), status);
    // The state follows the command name, which stands in brackets and may itself contain spaces
    // or brackets, hence the search for the last one. In "42 (sh) S 1" that bracket is at index 6
    // and the state S at index 8. A process that is gone has no file, which leaves the line empty.
    return status.empty() ? '-' : status.at(status.rfind(')') + 2);
}

bool IsAlive(int process)
{
    // A zombie (Z) and a dead process (X) still have a state but no longer run, so they count with
    // the missing ones.
    return !QString("-ZX").contains(StateOf(process));
}

auto OpenDescriptors()
{
    // The descriptor that the iterator itself holds is counted too. It is there in each count, so
    // comparisons are not affected.
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

/// Those open once a run has been waited for on this thread, which keeps the event that ends its waits for the next.
auto DescriptorsAfterARun()
{
    EXPECT_EQ(NewRunner("true")->Execute(), 0);
    return OpenDescriptors();
}

/// For what happens in the background, where nothing can be waited on.
bool Eventually(const std::function<bool()>& holds)
{
    // Waits up to 6000 times 10 ms, about a minute, and then asks once more for the answer.
    for (int attempt = 0; attempt < 6000 && !holds(); ++attempt)
        std::this_thread::sleep_for(10ms);
    return holds();
}

void InSandbox(const std::function<void(const TScratchFolder&)>& body)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] { body(folder); });
}

} // namespace

TEST(ProcessEnding, TerminatingLeavesNoDescendantZombieOrDescriptor)
{
    InSandbox([](const TScratchFolder&) {
        const auto descriptors = DescriptorsAfterARun();
        std::vector<int> family;
        {
            // The child, an orphan in its group, and a grandchild and its child in a session of their own.
            const auto process = NewShell("echo $$; (sleep 600 & echo $!); "
                                          "setsid sh -c 'sleep 600 & echo $$; echo $!; wait' & wait");
            TThread stopper;
            // Output may arrive in pieces of one or more lines, so the IDs are gathered until the
            // four processes have reported. Terminate is then called from another thread, while
            // Execute is still waiting on this one.
            const TListener listener(*process, [&](const QString& text) {
                for (const QString& line : text.split(CRLF))
                    family.push_back(line.toInt());
                if (family.size() == 4)
                    stopper = TThread("Stopper", [&] { process->Terminate(); });
            });
            EXPECT_EQ(process->Execute(), 1001);
            EXPECT_EQ(process->GetTerminateReturnCode(), 1001);
        }
        // The shell printed its ID first and is the direct child, so it must be reaped and gone.
        // For the others it is enough that they no longer run, as reaping them falls to whichever
        // process adopted them.
        EXPECT_EQ(StateOf(family.at(0)), '-');
        EXPECT_TRUE(std::ranges::none_of(family, IsAlive));
        EXPECT_EQ(OpenDescriptors(), descriptors);
    });
}

TEST(ProcessEnding, TheEventStopsAQuietChildWhoseBurstWasDeliveredAndAFloodingOne)
{
    InSandbox([](const TScratchFolder& folder) {
        TEvent stop;
        // The first command falls silent after its burst and the second never stops writing, so
        // the event has to be noticed both in an idle wait and amid constant output.
        for (const char* command : {"seq 3; sleep 600", "yes 3"}) {
            stop.Reset();
            const auto process = NewShell(command);
            process->TerminateEvent = &stop;
            const TListener listener(*process, [&](const QString& text) {
                if (text.endsWith('3'))
                    stop.Set();
            });
            EXPECT_EQ(process->Execute(), 1001) << command;
            EXPECT_FALSE(process->GetTimedOut());
        }
        // The event is still set from the last turn of the loop, so this run must end before touch
        // creates its file.
        const auto late = NewRunner("touch", QuoteArgument(folder / "started"));
        late->TerminateEvent = &stop;
        EXPECT_EQ(late->Execute(), 1001);
        EXPECT_FALSE(folder.Exists("started"));
    });
}

TEST(ProcessEnding, AStopEventThatOutlivesItsRunsKeepsNoDescriptorAndStopsFromAnotherThread)
{
    InSandbox([](const TScratchFolder&) {
        TEvent stop;
        const auto descriptors = DescriptorsAfterARun();
        // One event serves three runs, so a descriptor kept for it per run would show in the
        // count.
        for (int run = 0; run < 3; ++run) {
            const auto process = NewRunner("true");
            process->TerminateEvent = &stop;
            EXPECT_EQ(process->Execute(), 0);
        }
        EXPECT_EQ(OpenDescriptors(), descriptors);

        const auto process = NewShell("echo started; sleep 600");
        process->TerminateEvent = &stop;
        TThread stopper;
        const TListener listener(*process, [&](const QString&) { stopper = TThread("Stopper", [&] { stop.Set(); }); });
        EXPECT_EQ(process->Execute(), 1001);
        EXPECT_FALSE(process->GetTimedOut());
    });
}

TEST(ProcessEnding, RunsThatCaptureOutputLeaveNoDescriptorsToPileUp)
{
    InSandbox([](const TScratchFolder&) {
        // A run leaves the pipes of its ended output for the next start to close, and pipes made for that start.
        EXPECT_THAT(OutputOf(NewShell("echo out; echo err >&2")), ElementsAre("out", "err"));
        // The baseline is taken after a first capturing run, so what such a run leaves behind is
        // not mistaken for a leak. The final count also follows a plain run, to compare like with
        // like.
        const auto descriptors = DescriptorsAfterARun();
        for (int run = 0; run < 5; ++run) {
            EXPECT_THAT(OutputOf(NewShell("echo out; echo err >&2")), ElementsAre("out", "err"));
            EXPECT_THAT(OutputOf(NewRunner("true")), ElementsAre());
        }
        EXPECT_EQ(DescriptorsAfterARun(), descriptors);
    });
}

TEST(ProcessEnding, ATimeOutTerminatesTheChildOrLeavesItWorking)
{
    InSandbox([](const TScratchFolder& folder) {
        // The child idles until the file "go" appears. It then writes far more than a few lines,
        // and "finished" is made just when that writing succeeds, so a child left behind must
        // still be able to write its output.
        const auto process = NewShell("until test -e go; do sleep 0.01; done; seq 100000 && touch finished");
        process->StartDir = folder.Path();
        process->Timeout = 1h;
        const TListener listener(*process);
        for (const bool terminates : {true, false}) {
            TManualClock clock;
            const TThread time("Time", [&] {
                // The clock may move once the run is waiting on it; advanced earlier, the hour
                // would pass before the timeout had begun. No real hour is spent.
                clock.AwaitWaiters(1, 1h);
                clock.Advance(1h);
            });
            process->TerminateOnTimeout = terminates;
            // A terminated child gives 1001, and one left working after the timeout gives 259. The
            // same runner serves both turns, so its process ID afterwards is that of the survivor.
            EXPECT_EQ(process->Execute(), terminates ? 1001 : 259);
            EXPECT_TRUE(process->GetTimedOut());
            EXPECT_EQ(IsAlive(process->GetProcessID()), !terminates);
        }
        folder.Write("go", "");
        EXPECT_TRUE(Eventually([&] { return StateOf(process->GetProcessID()) == '-'; }));
        EXPECT_TRUE(folder.Exists("finished"));
    });
}

TEST(ProcessEnding, ADaemonThatKeepsThePipeNeitherDelaysTheRunNorDiesOfIt)
{
    InSandbox([](const TScratchFolder& folder) {
        // The background part inherits the output pipe and outlives the shell. The run must end
        // with the shell, and the late echo must still succeed, or "alive" would not be created.
        const auto process = NewShell("(until test -e go; do sleep 0.01; done; echo late && touch alive) & echo done");
        process->StartDir = folder.Path();
        EXPECT_THAT(OutputOf(process), ElementsAre("done"));
        folder.Write("go", "");
        EXPECT_TRUE(Eventually([&] { return folder.Exists("alive"); }));
    });
}

TEST(ProcessEnding, AChildThatIsNotWaitedForOutlivesItsRunnerAndLeavesNoZombie)
{
    InSandbox([](const TScratchFolder&) {
        auto process = NewRunner("sleep", "600");
        process->WaitForCompletion = false;
        EXPECT_EQ(process->Execute(), 259);
        const int child = process->GetProcessID();
        // Terminate does not touch a child that was not waited for, as the check after the runner
        // is gone shows.
        process->Terminate();
        process.reset();
        ASSERT_TRUE(IsAlive(child));
        kill(child, SIGKILL);
        // A zombie would still show Z here, so the child must be reaped although its runner no
        // longer exists.
        EXPECT_TRUE(Eventually([&] { return StateOf(child) == '-'; }));
    });
}

TEST(ProcessEnding, AFailingCallbackTakesTheChildWithIt)
{
    InSandbox([](const TScratchFolder&) {
        const auto process = NewShell("echo hello; sleep 600");
        const TListener listener(*process, [](const QString& text) { throw Exception(text); });
        // The exception thrown in the listener comes out of Execute, and by then the child has
        // been ended and reaped, though its sleep had ten minutes to go.
        EXPECT_EQ(RaisedBy([&] { process->Execute(); }), "hello");
        EXPECT_EQ(StateOf(process->GetProcessID()), '-');
    });
}

TEST(RunProcess, CanBeCancelled)
{
    InSandbox([](const TScratchFolder&) {
        // The event is set from the start, so the run is cancelled without waiting for the sleep.
        // A cancelled RunProcess returns 999, unlike the 1001 of a terminated runner, and puts its
        // message into the output.
        const TEvent cancel(TEvent::TReset::Manual, true);
        TStringList output;
        EXPECT_EQ(RunProcess("sleep", "600", true, true, {}, &output, &cancel), 999);
        EXPECT_THAT(output, ElementsAre("Process Terminated!"));
    });
}

} // namespace Quillax::Test
