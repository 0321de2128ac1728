/*
 * Runs the action that creates a folder and checks when it creates, passes over or fails, by its
 * result and messages.
 */
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

TNode CreateDirectory(const QString& folder)
{
    return Action("action.directory.create", {{"FileOrDirectory", folder}});
}

TEST(CreateDirectory, CreatesMissingParentsOnlyWhenForced)
{
    const TScratchFolder folder;
    // The backslash is taken as a separator, so the messages show "a/b" and the parent "a" is
    // missing at first.
    const TNode create = CreateDirectory(folder / "a\\b");

    EXPECT_THAT(RunActions(create), FailsWith("Unable to create directory: " + folder / "a/b\nNo such file"));
    EXPECT_THAT(RunActions(create.Set("Force", true)).Log(), HasText("Created directory: " + folder / "a/b"));
    // This relies on the forced run above having made the folder.
    EXPECT_THAT(RunActions(create).Log(), HasText("Directory already exists: "));
}

TEST(CreateDirectory, PassesOverABlankNameAndFailsOnOneThatCannotBeMade)
{
    EXPECT_THAT(RunActions(CreateDirectory(" ")), Succeeds());
    EXPECT_THAT(RunActions(CreateDirectory("%Missing%")), FailsWith("Error creating directory: "));
    EXPECT_THAT(RunActions(CreateDirectory("C:\\x").Set("Force", true)), FailsWith("Unable to create directory: "));
}

} // namespace
} // namespace Quillax::Test
