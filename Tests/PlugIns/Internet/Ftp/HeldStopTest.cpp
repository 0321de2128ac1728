#include "PlugIns/Internet/Common/HeldStop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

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

} // namespace
} // namespace Quillax::Test
