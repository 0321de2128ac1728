/*
 * Raises real signals in a sandbox and checks how many TInterrupts counts.
 */
#include "Platform/System/Interrupts.h"

#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <csignal>

namespace Quillax::Test {

TEST(Interrupts, AHangUpCountsOnceAndNotAtAllUnderNohup)
{
    for (const bool isIgnored : {false, true}) {
        RunSandboxed(TScratchFolder(), [&] {
            // Set before Catch, which has to respect a hang-up ignored from the start, as under
            // nohup. Three hang-ups count once and SIGTERM once: 2, or 1 when hang-ups are
            // ignored.
            signal(SIGHUP, isIgnored ? SIG_IGN : SIG_DFL);
            TInterrupts::Catch(3, 1);
            for (const int number : {SIGHUP, SIGHUP, SIGHUP, SIGTERM})
                raise(number);
            EXPECT_EQ(TInterrupts::Count(), isIgnored ? 1 : 2);
        });
    }
}

} // namespace Quillax::Test
