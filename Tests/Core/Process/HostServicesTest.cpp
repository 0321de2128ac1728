#include "Core/Process/InstanceMessages.h"
#include "Core/Process/ReturnCodes.h"
#include "Core/Process/TimeoutMonitorThread.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Threads/ManualClock.h"

#include "Support/Test.h"

#include <unistd.h>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

struct TTimedAction : TObject, IJQTimeoutTarget {
    explicit TTimedAction(int minutes) : Minutes(minutes) {}
    int GetTimeoutLength() const override { return Minutes; }
    void DoTimeout() override { TimedOut.Set(); }

    int Minutes;
    TEvent TimedOut;
};

} // namespace

TEST(TimeoutMonitor, CallsBackWhenTheTimeIsUpAndNotWhenStoppedBefore)
{
    TManualClock clock;
    // In 32 bits, this many minutes would wrap to less than one.
    const auto patient = Create<TTimedAction>(71583);
    const auto hasty = Create<TTimedAction>(2);
    {
        const TTimeoutMonitorThread first(patient);
        const TTimeoutMonitorThread second(hasty);
        clock.Advance(2min);
        hasty->TimedOut.WaitFor();
    }
    EXPECT_FALSE(patient->TimedOut.IsSet());
    EXPECT_EQ(patient.use_count(), 1);
}

TEST(InstanceMessages, ReachAnotherProcess)
{
    TInstanceListener listener;
    const QString project = CurrentFolder() + "/Build.ovp5";
    EXPECT_EXIT(
        {
            const TInstanceListener killedHost;
            JQSendBroadcastCloseRequest("BUILD.ovp5", false, 7);
            JQSendBroadcastCloseRequest(project, true, 7);
            _exit(0);
        },
        testing::ExitedWithCode(0), "");

    const TInstanceMessage quiet = listener.Receive().value();
    EXPECT_EQ(JQCheckForCloseQuellbrookRequest(quiet, project, 1), TCloseRequest::Quiet);
    EXPECT_EQ(JQCheckForCloseQuellbrookRequest(quiet, project, 7), TCloseRequest::None);
    EXPECT_EQ(JQCheckForCloseQuellbrookRequest(quiet, "Other.ovp5", 1), TCloseRequest::None);
    EXPECT_FALSE(JQMessageIsPackageReloadRequest(quiet));
    EXPECT_EQ(JQCheckForCloseQuellbrookRequest(listener.Receive().value(), project, 1), TCloseRequest::Forced);

    JQSendReloadPackagesMessage();
    EXPECT_TRUE(JQMessageIsPackageReloadRequest(listener.Receive().value()));
    EXPECT_FALSE(listener.Receive());
    EXPECT_EQ(ShellOutput("ls " + ShellWord(RuntimeFolder())).count(".instance"), 1);
}

TEST(InstanceMessages, HashPathsWithTheElfHash)
{
    EXPECT_EQ(ProjectPathHash(u"ab"), 1650u);
    EXPECT_EQ(ProjectPathHash(u"/projects/build.ovp5"), 248053365u);
}

TEST(ReturnCodes, HaveNames)
{
    EXPECT_EQ(ReturnCodeToText(13), "REQUIREDPACKAGENOTLOADED");
    EXPECT_EQ(ReturnCodeToText(18), "Unknown Error Code");
}

} // namespace Quillax::Test
