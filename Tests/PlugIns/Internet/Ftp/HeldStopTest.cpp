#include "PlugIns/Internet/Common/HeldStop.h"

#include "Platform/Network/NetStream.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Quillax::Test {
namespace {

/// The threads of this process that watch a held stop.
int Watchers()
{
    int count = 0;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name("/proc/self/task/" + task + "/comm");
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "held stop")
            ++count;
    }
    return count;
}

constexpr TMilliseconds Grace = std::chrono::milliseconds(300);

TEST(HeldStops, AFileThatNoStopMeetsCostsNoThread)
{
    // A mirror holds the stop off for each of its many files.
    const TEvent stop;
    const THeldStop held(stop, Grace);
    EXPECT_EQ(Watchers(), 0);
    EXPECT_FALSE(held.GivenUp().WaitFor(TClock::Now() + 2 * Grace));
}

TEST(HeldStops, AStopWithNothingMovingIsGivenUpOnAfterTheGrace)
{
    for (const bool stoppedBefore : {false, true}) {
        QElapsedTimer watch;
        watch.start();
        TEvent stop;
        if (stoppedBefore)
            stop.Set();
        const THeldStop held(stop, Grace);
        stop.Set();
        EXPECT_TRUE(held.GivenUp().WaitFor(TClock::Now() + std::chrono::seconds(60))) << stoppedBefore;
        EXPECT_GE(watch.elapsed(), Grace.count()) << stoppedBefore;
        EXPECT_TRUE(held.HasGivenUp());
    }
    EXPECT_EQ(Watchers(), 0);
}

/// Longer than the loopback's coarse acknowledgements of a reader that takes a little at a time, on a busy machine.
constexpr TMilliseconds LinkGrace = std::chrono::seconds(1);

/// `Sender`, connected on loopback to `Peer`, whose stop is held by `Held`, which measures it.
struct TMeasuredLink {
    TMeasuredLink()
    {
        Listener.Listen("127.0.0.1");
        Sender.Connect("127.0.0.1", Listener.Port(), std::chrono::seconds(10));
        Listener.Accept(Peer, std::chrono::seconds(10));
        Sender.SetStopEvents(&Held.GivenUp());
        Held.Measure(&Sender);
    }
    ~TMeasuredLink() { Held.Measure(nullptr); }
    TNetListener Listener;
    TNetStream Sender;
    TNetStream Peer;
    TEvent Stop;
    /// What the held stop told, from its watcher.
    std::atomic<int> Notices = 0;
    THeldStop Held{Stop, LinkGrace, [this](const QString& text) {
                       EXPECT_EQ(text, THeldStop::HeldForPeerText());
                       ++Notices;
                   }};
};

TEST(HeldStops, APeerThatTakesBytesHoldsTheStopOffWhileTheWriterWaitsOnFullBuffers)
{
    const QByteArray more(64 << 20, 'x');
    TMeasuredLink link;
    QElapsedTimer watch;
    watch.start();
    // The peer takes 64 KiB at a time, a little more than the loopback's segment, for four graces; then nothing.
    std::thread reader([&] {
        std::vector<char> chunk(65536);
        while (watch.elapsed() < 4 * LinkGrace.count() &&
               link.Peer.Read(chunk.data(), chunk.size(), std::chrono::seconds(60)) > 0)
            std::this_thread::sleep_for(LinkGrace / 30);
    });
    link.Stop.Set();
    EXPECT_THROW(link.Sender.Write(more, std::chrono::seconds(60)), ENetAborted);
    // Held while the peer takes, given up a grace after it stopped.
    EXPECT_GE(watch.elapsed(), 4 * LinkGrace.count());
    EXPECT_LT(watch.elapsed(), 10 * LinkGrace.count());
    reader.join();
    // The peer never held all that was sent.
    EXPECT_EQ(link.Notices, 0);
}

TEST(HeldStops, APeerThatHoldsAllThatWasSentWithItsSideOpenHoldsTheStopOffUntilItEndsItsSide)
{
    TMeasuredLink link;
    link.Sender.Write("the whole file", std::chrono::seconds(10));
    link.Sender.FinishSending(std::chrono::seconds(10));
    link.Stop.Set();
    // Nothing can cut the file any more: the peer has every byte and is still at them.
    EXPECT_FALSE(link.Held.GivenUp().WaitFor(TClock::Now() + 4 * LinkGrace));
    // Told once, though the watcher found the peer holding it all at each of its graces.
    EXPECT_EQ(link.Notices, 1);
    link.Peer.Close();
    EXPECT_TRUE(link.Held.GivenUp().WaitFor(TClock::Now() + 3 * LinkGrace));
}

} // namespace
} // namespace Quillax::Test
