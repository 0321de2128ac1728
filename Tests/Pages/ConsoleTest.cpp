/*
 * Runs a one-action project under the dynamic loader's file trace and checks that no widget, GUI
 * or design library is among the files it opened.
 */
#include "Support/Program.h"
#include "Support/ScratchFolder.h"
#include "Support/Test.h"

namespace Quillax::Test {

TEST(ConsoleRun, LoadsNoWidgetLibrary)
{
    // An action of a package, so that the run loads the packages.
    const TScratchFolder folder;
    folder.Write("Make.ovp5", "project\nbegin\ntarget\nbegin\nname = \"Default\"\nrootaction\nbegin\n"
                              "action.directory.create\nbegin\nfileordirectory = \"" +
                                  (folder / "made").toStdString() + "\"\nend\nend\nend\nend\n");
    const TShellResult run = Shell("LD_DEBUG=files " + OrvantaCommand({folder / "Make.ovp5"}));
    EXPECT_EQ(run.ExitCode, 0);
    // Without this line, the checks below would also pass on a run that loaded no package.
    EXPECT_THAT(run.Output, HasText("JQFile.bpl"));
    for (const char* library : {"libQt6Widgets", "libQt6Gui", ".Design.so"})
        EXPECT_FALSE(run.Output.contains(library)) << library;
}

} // namespace Quillax::Test
