/*
 * Runs real threads against each other to pin down how events, cancellation tokens, timed waits,
 * the main thread queue and the work pool hand over control. Shared state is declared before the
 * threads that capture it, and a thread going out of scope is joined, so counters can be read
 * right after the block that holds it. Where time matters, a manual clock stands in for the real
 * one, and a test first waits until its threads are blocked before it moves time or sets an event.
 * Results come back through captured counters, return values or exceptions rethrown in the caller.
 */
#include "Platform/Threads/CancellationToken.h"
#include "Platform/Threads/MainThread.h"
#include "Platform/Threads/ManualClock.h"
#include "Platform/Threads/Thread.h"
#include "Platform/Threads/Wait.h"
#include "Platform/Threads/WorkPool.h"

#include "Support/Test.h"

#include <poll.h>

namespace Quillax::Test {

using namespace std::chrono_literals;

TEST(Event, AnAutomaticOneEndsOneWaitAndAManualOneAll)
{
    TEvent automatic(TEvent::TReset::Auto);
    TEvent manual;
    // Nothing is set yet, so the 5 ms run out and there is no index to give.
    EXPECT_EQ(WaitForAny({&automatic, nullptr, &manual}, 5ms), std::nullopt);
    automatic.Set();
    manual.Set();
    // Both events are set and the lower index is reported. That wait uses up the automatic event,
    // so the next one gives 2: the null entry is skipped but still counts as index 1.
    EXPECT_EQ(WaitForAny({&automatic, nullptr, &manual}), 0);
    EXPECT_EQ(WaitForAny({&automatic, nullptr, &manual}), 2);
    EXPECT_TRUE(manual.WaitFor(0ms));
}

TEST(Event, LosesNoWakeUpBetweenTwoThreads)
{
    // Each Set must end exactly one wait, 2000 times in each direction. The waits have no limit,
    // so a lost wake-up shows as a hang and not as a failed check.
    TEvent ping(TEvent::TReset::Auto);
    TEvent pong(TEvent::TReset::Auto);
    const TThread partner("Partner", [&] {
        for (int round = 0; round < 2000; ++round) {
            ping.WaitFor();
            pong.Set();
        }
    });
    for (int round = 0; round < 2000; ++round) {
        ping.Set();
        ASSERT_TRUE(pong.WaitFor());
    }
}

TEST(CancellationToken, ReachesCallbacksAndPollsUntilItIsReset)
{
    const auto token = Create<TCancellationToken>();
    // The descriptor is fetched once and polled again after the reset, so the token has to keep
    // the same one throughout.
    pollfd descriptor[] = {{token->GetHandle().Descriptor(), POLLIN}};
    int calls = 0;
    TSubscription early = token->GetHandle().Subscribe([&] { ++calls; });
    {
        const TThread stopper("Stopper", [&] { token->Cancel(); });
        // Returns once the other thread has cancelled. The end of the block joins that thread, so
        // its callback is over before the count is read.
        EXPECT_TRUE(WaitForDescriptors(descriptor));
    }
    // Cancelling a token that is already cancelled calls nobody again, so the count stays at 1.
    token->Cancel();
    EXPECT_EQ(calls, 1);
    // Subscribing to a cancelled token runs the callback at once: 1 + 10 = 11.
    const TSubscription late = token->GetHandle().Subscribe([&] { calls += 10; });
    EXPECT_EQ(calls, 11);

    token->Reset();
    EXPECT_FALSE(token->IsCancelled());
    EXPECT_FALSE(WaitForDescriptors(descriptor, 0ms));
    // Ends the first subscription. The second outlives the reset, so the next cancel adds only its
    // 10: 11 + 10 = 21, where 22 would mean that the first was still called.
    early = {};
    token->Cancel();
    EXPECT_EQ(calls, 21);
}

TEST(ManualClock, GovernsEveryKindOfTimedWait)
{
    // The clock is passed to none of the waits below; it governs them by being alive.
    TManualClock clock;
    const TEvent never;
    std::atomic<int> ended = 0;
    {
        // This wait returns true when its full time has passed, while the other two return false
        // on a timeout and are negated. Each thread therefore adds 1 when its hour is over.
        const TThread delay("Delay", [&] { ended += InterruptibleWait(1h, {&never}); });
        const TThread poller("Poller", [&] {
            pollfd descriptor[] = {{never.Descriptor(), POLLIN}};
            ended += !WaitForDescriptors(descriptor, 1h);
        });
        const TThread waiter("Waiter", [&] {
            std::mutex mutex;
            std::unique_lock lock(mutex);
            ended += !TCondition().Wait(
                lock, [] { return false; }, 1h);
        });
        // A thread that began its wait after the clock had moved would count its hour from the
        // later time and not end below.
        clock.AwaitWaiters(3);
        // One millisecond short of the hour must end no wait; the last millisecond ends all three.
        clock.Advance(1h - 1ms);
        EXPECT_EQ(ended, 0);
        clock.Advance(1ms);
    }
    EXPECT_EQ(ended, 3);
}

TEST(Clock, TheCoarseTimeFollowsAManualClockAndOtherwiseLagsTheFineOneALittle)
{
    // The coarse time is read first. Read second, it could have ticked past the fine one and
    // broken the order checked here.
    const TInstant coarse = TClock::CoarseNow();
    const TInstant fine = TClock::Now();
    EXPECT_LE(coarse, fine);
    EXPECT_LT(fine - coarse, 1s);
    TManualClock clock;
    clock.Advance(5s);
    EXPECT_EQ(TClock::CoarseNow(), TClock::Now());
}

TEST(InterruptibleWait, EndsAtOnceOnAStopHoweverLongItIs)
{
    TManualClock clock;
    TEvent stop;
    // The clock is not advanced here, so only the stop can end this wait, and false says that it
    // was cut short.
    const TThread delay("Delay", [&] { EXPECT_FALSE(InterruptibleWait(24h * 365, {&stop})); });
    clock.AwaitWaiters();
    stop.Set();
    // Adding a nearly infinite span to the present must not overflow into a moment already past.
    EXPECT_FALSE(TDeadline(Infinite - 1ms).HasPassed());
}

TEST(InterruptibleWait, TakesNoTimeUnderAClockThatSkipsWaits)
{
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    TEvent stop;
    // The wait returns at once and moves the clock on by its length. The second one finds the stop
    // set and adds nothing, which leaves 10 minutes and not 20.
    EXPECT_TRUE(InterruptibleWait(10min, {&stop}));
    stop.Set();
    EXPECT_FALSE(InterruptibleWait(10min, {&stop}));
    EXPECT_EQ(clock.Elapsed(), 10min);
}

TEST(Condition, WakesForANotificationOrACancel)
{
    TManualClock clock;
    std::mutex mutex;
    TCondition changed;
    TEvent cancel;
    int value = 0;
    // Returns whether the value was reached. The predicate reads the value under the mutex, which
    // is why the writer below takes the same mutex.
    const auto await = [&](int wanted) {
        std::unique_lock lock(mutex);
        return changed.Wait(
            lock, [&] { return value == wanted; }, 1h, &cancel);
    };
    TThread satisfied("Satisfied", [&] { EXPECT_TRUE(await(1)); });
    const TThread cancelled("Cancelled", [&] { EXPECT_FALSE(await(2)); });
    // Without this a thread could find the value already 1 on its first look, and the notification
    // would go untested.
    clock.AwaitWaiters(2);
    {
        const std::lock_guard lock(mutex);
        value = 1;
    }
    changed.NotifyAll();
    // Joined before the cancel, so that it can only have ended through the notification. The other
    // thread was woken too, but it wants 2 and goes on waiting until the cancel.
    satisfied.Join();
    cancel.Set();
}

TEST(Thread, HasItsNameAndStackAndHandsItsFailureToJoin)
{
    TThread thread(
        "CentralProcessing",
        [] {
            // Linux keeps 15 characters of a thread's name and a terminator, so the 17 of
            // "CentralProcessing" are cut to "CentralProcessi".
            char name[16];
            pthread_getname_np(pthread_self(), name, sizeof name);
            pthread_attr_t attributes;
            std::size_t stackSize = 0;
            pthread_getattr_np(pthread_self(), &attributes);
            pthread_attr_getstacksize(&attributes, &stackSize);
            pthread_attr_destroy(&attributes);
            EXPECT_GE(stackSize, 64u << 20);
            // Throwing the name lets one check in the caller cover both the name and the
            // exception's way through Join.
            throw Exception(name);
        },
        64 << 20);
    EXPECT_EQ(RaisedBy([&] { thread.Join(); }), "CentralProcessi");
    EXPECT_FALSE(thread.IsJoinable());
}

TEST(MainThreadQueue, RunsWorkOnTheMainThreadAndCarriesFailuresBack)
{
    TEvent done;
    const TThread worker("Worker", [&] {
        EXPECT_FALSE(IsMainThread());
        EXPECT_TRUE(TMainThreadQueue::Synchronize([] { EXPECT_TRUE(IsMainThread()); }));
        EXPECT_EQ(RaisedBy([] { TMainThreadQueue::Synchronize([] { throw Exception("bad"); }); }), "bad");
        TMainThreadQueue::Post([&] { done.Set(); });
    });
    // Synchronize blocks the worker until this thread runs its work, so the pump must come before
    // the worker is joined at the end of the test. The posted work comes last and ends the pump.
    EXPECT_TRUE(TMainThreadQueue::PumpUntil(done));
    EXPECT_FALSE(TMainThreadQueue::PumpUntil(TEvent(), 1ms));
}

TEST(MainThreadQueue, NeverRunsWorkWhoseCallerWasCancelled)
{
    TEvent cancel;
    TThread worker("Worker", [&] { EXPECT_FALSE(TMainThreadQueue::Synchronize([] { ADD_FAILURE(); }, &cancel)); });
    // Waits until the work is queued without running it, so that the cancel meets a caller that is
    // already blocked. The worker can then be joined although nothing has been pumped.
    TMainThreadQueue::Pending().WaitFor();
    cancel.Set();
    worker.Join();
    EXPECT_TRUE(TMainThreadQueue::Pump());
    EXPECT_FALSE(TMainThreadQueue::Pending().IsSet());
}

TEST(WorkPool, WorkAheadIsDoneOnceByWhoeverComesFirstAndCarriesItsFailure)
{
    TWorkPool pool(2);
    TEvent release;
    std::atomic<int> runs = 0;
    // Two that hold both threads, so that the third is still queued when it is needed, and done by the caller.
    std::vector<TAhead<int>> busy;
    for (int n = 0; n < 2; ++n)
        busy.emplace_back(pool, [&, n] {
            // The limit keeps the test from hanging should the third piece of work wait for a pool
            // thread after all.
            release.WaitFor(5s);
            ++runs;
            return n;
        });
    TAhead<int> queued(pool, [&] {
        ++runs;
        return 7;
    });
    EXPECT_EQ(queued.Take(), 7);
    release.Set();
    EXPECT_EQ(busy[0].Take() + busy[1].Take(), 1);

    TAhead<int> failing(pool, []() -> int { throw Exception("no"); });
    EXPECT_THROW(failing.Take(), Exception);
    {
        // One that is never taken is dropped, or waited for when a thread has begun it.
        TAhead<int> dropped(pool, [&] {
            ++runs;
            return 0;
        });
    }
    // The two busy ones and the queued one make 3 runs. The dropped one adds a fourth only if a
    // thread had begun it.
    EXPECT_LE(runs, 4);
    EXPECT_GE(runs, 3);
}

TEST(WorkPool, WhatWorkAheadMadeIsLetGoByTheOneThatDropsIt)
{
    // What a walk reads ahead holds descriptors, which must be closed by the time the walk that stopped is over.
    struct TMade {
        std::atomic<int>& FreedElsewhere;
        std::thread::id Owner;
        // Counts a release on any thread but the owner's.
        ~TMade()
        {
            if (std::this_thread::get_id() != Owner)
                ++FreedElsewhere;
        }
    };
    TWorkPool pool(1);
    std::atomic<int> freedElsewhere = 0;
    const std::thread::id caller = std::this_thread::get_id();
    // Repeated because the moment of interest, between making the result and handing it over, is
    // short and seldom hit by one try.
    for (int n = 0; n < 1000; ++n) {
        std::atomic<bool> finishing = false;
        std::optional<TAhead<std::shared_ptr<TMade>>> ahead;
        ahead.emplace(pool, [&] {
            finishing = true;
            return std::make_shared<TMade>(freedElsewhere, caller);
        });
        // Dropped just as the thread finishes it.
        while (!finishing)
            std::this_thread::yield();
        // The pool thread must have let go of its own reference before this returns. Otherwise the
        // last one could be dropped over there and be counted.
        ahead.reset();
    }
    EXPECT_EQ(freedElsewhere, 0);
}

} // namespace Quillax::Test
