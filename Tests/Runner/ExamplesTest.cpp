/*
 * Runs example projects from a scratch copy of the Examples folder and checks the outcome: the
 * files a pipeline leaves beside its project, or the text that scripts hand on to one another.
 */
#include "Support/Program.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

/// Runs a copy, since a run writes its log beside the project.
TProgramResult RunExample(const TScratchFolder& folder, const QString& project)
{
    ShellOutput("cp -r " + ShellWord(SourcePath("Examples/.")) + ' ' + ShellWord(folder.Path()));
    return Orvanta({folder / project});
}

} // namespace

TEST(Examples, ThePipelineLeavesArchivesChecksumsAndItsLog)
{
    const TScratchFolder folder;
    const TProgramResult run = RunExample(folder, "Pipeline/Release.ovp5");
    ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    // The checksum files name their archives without a folder, so sha256sum has to run inside Out.
    // Sorting makes the listing independent of the order in which the files were packed.
    EXPECT_EQ(ShellOutput("cd " + ShellWord(folder / "Pipeline/Out") +
                          " && sha256sum -c SHA256-*.tar.txt SHA256-*.gz.txt && tar -tf site-1.4.tar.gz | sort"),
              "site-1.4.tar: OK\nsite-1.4.tar.gz: OK\nsite-1.4/\nsite-1.4/index.html\nsite-1.4/site.css\n");
    EXPECT_FALSE(folder.Exists("Pipeline/Out/site-1.4"));
    EXPECT_THAT(folder.Read("Pipeline/Out/Log.html"), testing::HasSubstr("Pack with gzip"));
}

TEST(Examples, TheScriptsHandAVariableFromLanguageToLanguage)
{
    const TScratchFolder folder;
    const TProgramResult run = RunExample(folder, "Scripts.ovp5");
    EXPECT_THAT(run.Output, HasText("3 words, from Apple to Quince")) << run.Errors;
}

} // namespace Quillax::Test
