/*
 * Posts messages to a channel and checks their order, their delivery, the limit on the queue and
 * the lifetime of everyone involved. A receiver takes them through a dispatcher, which runs the
 * handler either on its own thread or on the main thread when that is pumped or waits for
 * delivery. Undelivered messages count towards one global depth; a gate holds worker threads that
 * post when it gets too high, but lets the main thread pass. Tests read what a threaded receiver
 * collected only after a wait, a cleared target or a disconnect, since the list has no lock.
 */
#include "FailingAllocation.h"

#include "Core/Messaging/ChannelProxy.h"
#include "Core/Messaging/Messages.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Messaging/MessagingControl.h"
#include "Platform/Threads/MainThread.h"
#include "Platform/Threads/ManualClock.h"
#include "Platform/Threads/Thread.h"

#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <csignal>
#include <ctime>
#include <pthread.h>

#include <array>
#include <new>
#include <numeric>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

struct TNumber {
    static constexpr std::uint32_t MsgID = 1;
    int Value = 0;
};

// Does not declare that it holds values only, so the count of the shared pointer shows whether it
// is released right after delivery.
struct TKeeper {
    static constexpr std::uint32_t MsgID = 2;
    std::shared_ptr<int> Object;
};

// Claims to hold values only and yet carries a shared pointer, whose count reveals when the
// message is really destroyed.
struct TPlain {
    static constexpr std::uint32_t MsgID = 3;
    static constexpr bool HoldsValuesOnly = true;
    std::shared_ptr<int> Witness;
};

/// Keeps the numbers that it receives, after showing each to `Hook`.
struct TReceiver : TMessageTarget {
    TReceiver(const TRef<IMessageChannel>& channel, TRef<IMessageDispatcher> dispatcher)
        : Dispatcher(std::move(dispatcher))
    {
        // The handler is registered and the target set before the channel is attached, because
        // messages may arrive on another thread from that moment on.
        On(this, &TReceiver::Receive);
        Dispatcher->SetTarget(this);
        Dispatcher->SetChannel(channel);
    }

    // The dispatcher must let go first: members end in reverse order, so Received and Hook would
    // otherwise be gone while it could still call this object.
    ~TReceiver() override { Disconnect(); }

    void Disconnect()
    {
        // The exchange makes a second call do nothing, so a test may disconnect early and still
        // leave the scope normally.
        if (const auto dispatcher = std::exchange(Dispatcher, nullptr))
            dispatcher->SetChannel(nullptr);
    }

    void Receive(const TNumber& number)
    {
        // The hook runs before the number is kept, so a number whose hook throws never appears in
        // Received.
        Hook(number.Value);
        Received.push_back(number.Value);
    }

    TRef<IMessageDispatcher> Dispatcher;
    std::function<void(int)> Hook = [](int) {};
    std::vector<int> Received;
};

class Messaging : public testing::Test {
protected:
    // The braces build the receiver directly in the caller's variable. A copy or move would leave
    // the dispatcher pointing at another object.
    TReceiver Threaded() { return {Channel, TMessageDispatcherFactory::CreateDispatcher()}; }
    TReceiver OnMainThread() { return {Channel, TMessageDispatcherFactory::CreateUIDispatcher()}; }
    static int Depth() { return TMessagingControl::GetGlobalQueueDepth(); }
    /// What `Post(count)` posts, in its order.
    static std::vector<int> Numbers(int count)
    {
        std::vector<int> numbers(static_cast<std::size_t>(count));
        std::iota(numbers.begin(), numbers.end(), 0);
        return numbers;
    }

    void Post(int count, int first = 0)
    {
        for (int value = first; value < first + count; ++value)
            Channel->GetQueue().PostMessage(TNumber{value});
    }

    // The test's receivers are gone by now, so whatever they left undelivered must have been taken
    // off the global depth too.
    void TearDown() override { EXPECT_EQ(Depth(), 0); }

    TRef<IMessageChannel> Channel = TMessageChannelFactory::CreateChannel();
};

} // namespace

TEST_F(Messaging, EachEnabledDispatcherGetsEachMessageThatItHandlesOnce)
{
    auto first = Threaded();
    auto second = Threaded();
    // The receiver is already attached through SetChannel; subscribing it again must not double
    // its messages.
    Channel->Subscribe(first.Dispatcher);
    Post(1, 1);
    Channel->GetQueue().PostMessage(TCoreBuildPauseMessage{});
    // Only later posts are missed: the 1 posted before this still arrives, the 2 does not.
    // Disabling the channel below then drops the 3 for both.
    second.Dispatcher->SetEnabled(false);
    Post(1, 2);
    Channel->SetEnabled(false);
    Post(1, 3);

    EXPECT_TRUE(first.Dispatcher->WaitUntilDelivered());
    EXPECT_TRUE(second.Dispatcher->WaitUntilDelivered());
    EXPECT_THAT(first.Received, ElementsAre(1, 2));
    EXPECT_THAT(second.Received, ElementsAre(1));
}

TEST_F(Messaging, ASlowConsumerGetsEverythingInOrderWhileTheGateBoundsTheQueue)
{
    auto receiver = Threaded();
    int deepest = 0;
    receiver.Hook = [&](int value) {
        // A short sleep at every thousandth message lets the producer run ahead, so that the gate
        // has something to hold back.
        if (value % 1000 == 0)
            std::this_thread::sleep_for(1ms);
        deepest = std::max(deepest, Depth());
    };
    // The posts must come from a worker, since the main thread would pass the gate and the depth
    // could go beyond 100.
    TThread("Producer", [&] { Post(100000); }).Join();
    ASSERT_TRUE(receiver.Dispatcher->WaitUntilDelivered());

    EXPECT_TRUE(receiver.Received == Numbers(100000));
    EXPECT_LE(deepest, 100);
}

// The main thread passes the gate, so its queue may grow long while the handler is held, and shrink again from the
// front in batches.
TEST_F(Messaging, ALongQueueOfTheMainThreadComesInOrderWhileItIsTakenAndPostedTo)
{
    auto receiver = Threaded();
    TEvent released(TEvent::TReset::Manual, false);
    receiver.Hook = [&](int value) {
        // Holds the handler at the first message while the other posts pile up. The time limit
        // keeps a failure from hanging the run.
        if (value == 0)
            released.WaitFor(10s);
    };
    Post(5000);
    released.Set();
    Post(5000, 5000);
    ASSERT_TRUE(receiver.Dispatcher->WaitUntilDelivered());

    EXPECT_TRUE(receiver.Received == Numbers(10000));
}

// A take that finds no room for what it took keeps it for the next take, ahead of what was posted meanwhile.
TEST_F(Messaging, ATakeThatFailsToMakeRoomKeepsTheOrderOfThePosts)
{
    auto receiver = OnMainThread();
    Post(3);
    // The function is built before the failure is armed, so that no allocation of its own can use
    // the failure up. It posts 3 at the moment when memory runs out.
    std::function<void()> postMeanwhile = [&] { Post(1, 3); };
    BeforeFailedAllocation = &postMeanwhile;
    EXPECT_THROW(receiver.Dispatcher->WaitUntilDelivered(), std::bad_alloc);
    // The failing allocation clears the pointer before it runs the function, so null here proves
    // that the failure happened during the take, and the post inside could allocate normally.
    EXPECT_EQ(BeforeFailedAllocation, nullptr);
    EXPECT_TRUE(receiver.Dispatcher->WaitUntilDelivered());
    EXPECT_THAT(receiver.Received, ElementsAre(0, 1, 2, 3));
}

// Posts take no lock, so each poster's messages must still come in its order, none lost or twice, and a wait from
// any poster must cover what it posted before.
TEST_F(Messaging, SeveralPostersReachASlowHandlerInTheirOrderAndEachWaitCoversItsOwnPosts)
{
    constexpr int Posters = 4;
    constexpr int PerPoster = 5000;
    auto receiver = Threaded();
    std::array<std::atomic<int>, Posters> lastDelivered{};
    receiver.Hook = [&](int value) {
        // The quotient names the poster and the remainder its own count: 12345 is number 2345 of
        // poster 2.
        lastDelivered[value / PerPoster] = value;
        if (value % 97 == 0)
            std::this_thread::sleep_for(20us);
    };
    std::vector<TThread> posters;
    std::atomic<int> uncovered = 0;
    for (int poster = 0; poster < Posters; ++poster) {
        posters.emplace_back("Poster", [&, poster] {
            for (int round = 0; round < 10; ++round) {
                // Each round posts 500 numbers: poster 2 starts round 3 at 10000 + 1500 = 11500
                // and must see 11999 delivered after its wait.
                const int first = poster * PerPoster + round * PerPoster / 10;
                Post(PerPoster / 10, first);
                if (!receiver.Dispatcher->WaitUntilDelivered() || lastDelivered[poster] != first + PerPoster / 10 - 1)
                    ++uncovered;
            }
        });
    }
    for (TThread& poster : posters)
        poster.Join();
    ASSERT_TRUE(receiver.Dispatcher->WaitUntilDelivered());

    EXPECT_EQ(uncovered, 0);
    ASSERT_EQ(receiver.Received.size(), std::size_t(Posters * PerPoster));
    std::vector<std::vector<int>> byPoster(Posters);
    for (const int value : receiver.Received)
        byPoster[value / PerPoster].push_back(value % PerPoster);
    const std::vector<int> expected = Numbers(PerPoster);
    for (const auto& received : byPoster)
        EXPECT_TRUE(received == expected);
}

// A poster that is stopped right after pushing its message, before it counts the post, must not let another's wait
// end before that other's own message is delivered. Signals stop the first poster at random points of its posts.
TEST_F(Messaging, AWaitCoversItsOwnPostWhileAnotherPosterIsStoppedInTheMiddleOfOne)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        struct sigaction pause {};
        // Sleeps 0.3 milliseconds inside the signal handler, which freezes the poster wherever the
        // signal met it. nanosleep is among the calls that POSIX allows there.
        pause.sa_handler = [](int) {
            const timespec pauseTime{.tv_sec = 0, .tv_nsec = 300'000};
            nanosleep(&pauseTime, nullptr);
        };
        ASSERT_EQ(sigaction(SIGUSR1, &pause, nullptr), 0);
        // Keeps this thread's values apart from the zeros of the other poster, so lastOwn follows
        // only the posts that are waited for.
        constexpr int Own = 1'000'000;
        auto receiver = Threaded();
        std::atomic<int> lastOwn = -1;
        receiver.Hook = [&](int value) {
            if (value >= Own)
                lastOwn = value;
        };
        std::atomic<bool> isDone = false;
        std::atomic<pthread_t> stopped{};
        std::jthread poster([&] {
            stopped = pthread_self();
            while (!isDone)
                Post(1);
        });
        // The stopper needs a valid thread to signal, so it starts only after the poster has
        // published its identity.
        while (stopped.load() == pthread_t{})
            std::this_thread::yield();
        std::jthread stopper([&] {
            while (!isDone) {
                pthread_kill(stopped, SIGUSR1);
                std::this_thread::sleep_for(50us);
            }
        });
        int uncovered = 0;
        // The signals land at random points, so many rounds are needed to meet the short gap
        // between pushing and counting.
        for (int round = 0; round < 20000; ++round) {
            Post(1, Own + round);
            if (receiver.Dispatcher->WaitUntilDelivered() && lastOwn != Own + round)
                ++uncovered;
        }
        isDone = true;
        // The stopper must end before the poster is joined, as a signal sent to a joined thread
        // has undefined behaviour.
        stopper.join();
        poster.join();
        EXPECT_TRUE(receiver.Dispatcher->WaitUntilDelivered());
        EXPECT_EQ(uncovered, 0);
    });
}

TEST_F(Messaging, TheGateHoldsWorkersFrom100DownTo50AndNeverTheMainThread)
{
    const TManualClock clock;
    auto receiver = OnMainThread();
    Post(110);
    TThread worker("Producer", [&] { Post(1); });
    // Returns once the worker waits at the gate, so the pumps below cannot run before it is held.
    clock.AwaitWaiters();
    TMainThreadQueue::Pump();
    TMainThreadQueue::Pump();
    // Each pump delivers 20 here: 110, 90, 70. The worker stays held although the depth is below
    // 100 again; the third pump reaches 50 and opens the gate, and its one message makes 51.
    EXPECT_EQ(Depth(), 70);
    TMainThreadQueue::Pump();
    worker.Join();
    EXPECT_EQ(Depth(), 51);
}

TEST_F(Messaging, TheGateGivesWayAfterTenMinutes)
{
    TManualClock clock;
    auto receiver = OnMainThread();
    TThread worker("Producer", [&] { Post(150); });
    clock.AwaitWaiters();
    EXPECT_EQ(Depth(), 100);
    // The wait runs on the manual clock, so no real time passes. The remaining 50 messages then go
    // through without another advance.
    clock.Advance(10min);
    worker.Join();
    EXPECT_EQ(Depth(), 150);
}

TEST_F(Messaging, AHandlerThatPostsIsNotHeldAtTheGateThatOnlyItCanOpen)
{
    auto receiver = Threaded();
    // The handler of 0 posts 200 numbers, twice what the gate allows. If it were held there,
    // nobody would be left to empty the queue.
    receiver.Hook = [&](int value) { Post(value == 0 ? 200 : 0, 1); };
    Post(1);
    receiver.Dispatcher->WaitUntilDelivered();
    // The first wait covers the 0, whose handler adds the other posts; the second covers those.
    receiver.Dispatcher->WaitUntilDelivered();
    EXPECT_EQ(receiver.Received.size(), 201u);
}

TEST_F(Messaging, OnlyAThreadedDispatcherReportsAFailingHandlerAndBothCarryOn)
{
    QStringList errors;
    Channel->SetOnError([&](const QString& message) { errors.append(message); });
    auto threaded = Threaded();
    auto view = OnMainThread();
    // Both hooks throw at 1, before the number is kept, so both receivers end up with 0 and 2.
    // Only the threaded one adds to the error list.
    threaded.Hook = view.Hook = [](int value) { Assert(value != 1, "not one"); };
    Post(3);
    for (TReceiver* receiver : {&threaded, &view}) {
        EXPECT_TRUE(receiver->Dispatcher->WaitUntilDelivered());
        EXPECT_THAT(receiver->Received, ElementsAre(0, 2));
    }
    EXPECT_THAT(errors, ElementsAre("not one"));
}

TEST_F(Messaging, ADisabledViewHoldsItsMessagesBack)
{
    auto view = OnMainThread();
    // The view disables itself inside the handler of 1. That message is still completed, while 2
    // and 3 stay queued until it is enabled again.
    view.Hook = [&](int value) { view.Dispatcher->SetEnabled(value != 1); };
    Post(4);
    TMainThreadQueue::Pump();
    EXPECT_THAT(view.Received, ElementsAre(0, 1));
    EXPECT_FALSE(view.Dispatcher->WaitUntilDelivered());

    view.Dispatcher->SetEnabled(true);
    TEvent delivered;
    const TThread waiter("Waiter", [&] {
        EXPECT_TRUE(view.Dispatcher->WaitUntilDelivered());
        delivered.Set();
    });
    // The handler has to run on the main thread, so the main thread must keep pumping while
    // another thread waits for the delivery.
    TMainThreadQueue::PumpUntil(delivered);
    EXPECT_THAT(view.Received, ElementsAre(0, 1, 2, 3));
}

TEST_F(Messaging, ADispatcherMayBeDestroyedByItsOwnHandlerOrWithWorkPending)
{
    auto view = OnMainThread();
    auto threaded = Threaded();
    TEvent posted;
    TEvent gone;
    TMessageTarget quitter;
    quitter.On<TNumber>([&](const TNumber&) {
        posted.WaitFor();
        // A handler cannot wait for its own end, so the wait gives up and returns false instead of
        // blocking forever.
        EXPECT_FALSE(threaded.Dispatcher->WaitUntilDelivered());
        threaded.Disconnect();
        gone.Set();
    });
    threaded.Dispatcher->SetTarget(&quitter);
    Post(300);
    posted.Set();
    gone.WaitFor();
    // The threaded dispatcher has given up its pending messages; the 300 left belong to the view,
    // which has not been pumped. Disconnecting the view must drop those as well, so the next pump
    // delivers nothing.
    EXPECT_EQ(Depth(), 300);
    view.Disconnect();
    TMainThreadQueue::Pump();
    EXPECT_TRUE(view.Received.empty());
}

TEST_F(Messaging, AChannelAndItsProxiesKnowWhetherADispatcherHearsThem)
{
    const auto proxy = TQuillaxMessageChannelProxy::CreateProxy(Channel);
    EXPECT_FALSE(proxy->HasSubscribers());
    auto receiver = Threaded();
    EXPECT_TRUE(Channel->HasSubscribers());
    EXPECT_TRUE(proxy->HasSubscribers());
    receiver.Disconnect();
    EXPECT_FALSE(Channel->HasSubscribers());
}

// A post reads the list of dispatchers without a lock, so one that leaves must not be posted to once it has gone.
TEST_F(Messaging, DispatchersComeAndGoWhileAnotherThreadPosts)
{
    auto steady = Threaded();
    std::atomic<bool> done = false;
    std::atomic<int> posted = 0;
    TThread poster("Poster", [&] {
        // Runs until told to stop, but for at least 2000 posts. The counter rises only after a
        // post has returned, so at the end it is the exact number of messages.
        for (int value = 0; !done || value < 2000; ++value, ++posted)
            Channel->GetQueue().PostMessage(TNumber{value});
    });
    for (int round = 0; round < 50; ++round) {
        auto passing = Threaded();
        const int from = posted;
        // Lets at least 20 posts complete while the passing receiver is attached. It joins in the
        // middle of the stream, so its numbers can be checked for order but not for a fixed
        // content.
        while (posted < from + 20)
            std::this_thread::yield();
        passing.Disconnect();
        EXPECT_TRUE(std::ranges::is_sorted(passing.Received));
    }
    done = true;
    poster.Join();
    ASSERT_TRUE(steady.Dispatcher->WaitUntilDelivered());
    EXPECT_EQ(steady.Received, Numbers(posted.load()));
}

TEST_F(Messaging, ClearingTheTargetWaitsForItsHandler)
{
    auto receiver = Threaded();
    TEvent entered;
    receiver.Hook = [&](int) {
        entered.Set();
        // The handler ends only when it sees the target gone, while the clearing thread waits for
        // the handler. The target must therefore be cleared before that wait begins, or both would
        // hang.
        while (receiver.Dispatcher->GetTarget())
            std::this_thread::yield();
    };
    Post(5);
    entered.WaitFor();
    receiver.Dispatcher->SetTarget(nullptr);
    // The four messages behind the running one find no target and are not delivered.
    EXPECT_THAT(receiver.Received, ElementsAre(0));

    // The fixture held the last reference: a dispatcher does not keep its channel alive and
    // reports null once it is gone.
    Channel.reset();
    EXPECT_EQ(receiver.Dispatcher->GetChannel(), nullptr);
}

TEST_F(Messaging, AThreadedTargetHearsOfEachPauseAndIsNotClearedInTheMiddleOfIt)
{
    auto receiver = Threaded();
    TEvent allPosted;
    TEvent paused;
    TEvent resume;
    receiver.Hook = [&](int value) {
        // Holds the first message until all 50 are posted, so the queue runs empty just once and
        // only one pause is recorded.
        if (value == 0)
            allPosted.WaitFor();
    };
    std::vector<std::size_t> receivedAtPauses;
    receiver.OnIdle([&] {
        receivedAtPauses.push_back(receiver.Received.size());
        paused.Set();
        resume.WaitFor();
    });
    Post(50);
    allPosted.Set();
    ASSERT_TRUE(paused.WaitFor(10s));

    std::atomic<bool> isCleared = false;
    std::jthread clearing([&] {
        receiver.Dispatcher->SetTarget(nullptr);
        isCleared = true;
    });
    // Gives the clearing thread time to finish wrongly. It has to stay blocked while the idle
    // callback waits for resume.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(isCleared);
    resume.Set();
    clearing.join();
    EXPECT_THAT(receivedAtPauses, ElementsAre(50));
}

// A delivered message ends on the next poster's thread when it holds values only, and at once when it may hold an
// object whose end matters.
TEST_F(Messaging, ADeliveredMessageLetsGoOfAnObjectAtOnceAndOfPlainValuesAtTheNextPost)
{
    auto receiver = Threaded();
    const auto object = std::make_shared<int>(1);
    const auto witness = std::make_shared<int>(2);
    Channel->GetQueue().PostMessage(TKeeper{object});
    Channel->GetQueue().PostMessage(TPlain{witness});
    ASSERT_TRUE(receiver.Dispatcher->WaitUntilDelivered());
    EXPECT_EQ(object.use_count(), 1);

    // This post has no interest in its own number: it makes the posting thread destroy the
    // delivered plain message, which returns the witness count to 1.
    Post(1);
    EXPECT_EQ(witness.use_count(), 1);
    ASSERT_TRUE(receiver.Dispatcher->WaitUntilDelivered());
    EXPECT_THAT(receiver.Received, ElementsAre(0));
}

TEST(RunMessages, AreStampedAndBuildTheirKeys)
{
    const TCoreActionStartMessage start{.ActionID = "X", .ActionInstance = 12, .TargetCurrentID = "L"};
    EXPECT_EQ(start.ActionInstanceID(), "X12");
    // The list's instance was not set and counts as 0, so the key is "L0".
    EXPECT_EQ(start.ActionListInstanceID(), "L0");
    EXPECT_GT(start.MessageDateTime, TDateTime{});
}

} // namespace Quillax::Test
