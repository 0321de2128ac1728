#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// A project of one action that runs `command` in the project's folder.
std::string ProjectRunning(const std::string& command)
{
    return "project\nbegin\n  target\n  begin\n    name = Default\n    rootaction\n    begin\n"
           "      action.command.execute\n      begin\n        command = \"" +
           command + "\"\n      end\n    end\n  end\nend\n";
}

// The outline in the guide to embedding is built from the page itself; here it runs a project in a folder of its own.
TEST(Embedding, TheGuidesOutlineRunsAProjectAndTellsHowItWent)
{
    const struct {
        std::string Command;
        int ExitCode;
    } cases[] = {{"echo ran> ran.txt", 0}, {"echo ran> ran.txt; exit 3", 1}};
    for (const auto& [command, exitCode] : cases) {
        SCOPED_TRACE(command);
        const TScratchFolder folder{{"Build.ovp5", ProjectRunning(command)}};
        const TShellResult ended =
            Shell("cd " + ShellWord(folder.Path()) + " && " + ShellWord(BuildPath("tests/EmbeddingOutline")));
        EXPECT_EQ(ended.ExitCode, exitCode) << ended.Output;
        EXPECT_EQ(folder.Read("ran.txt"), "ran\n");
        EXPECT_TRUE(folder.Exists("Build.log5"));
    }
}

} // namespace
} // namespace Quillax::Test
