#include "Support/Program.h"
#include "Support/Test.h"

namespace Quillax::Test {

TEST(ConsoleRun, LoadsNoWidgetLibrary)
{
    const TShellResult run = Shell("LD_DEBUG=files " + OrvantaCommand({SourcePath("Examples/Hello.ovp5")}));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_THAT(run.Output, HasText("JQFile.bpl"));
    for (const char* library : {"libQt6Widgets", "libQt6Gui", ".Design.so"})
        EXPECT_FALSE(run.Output.contains(library)) << library;
}

} // namespace Quillax::Test
