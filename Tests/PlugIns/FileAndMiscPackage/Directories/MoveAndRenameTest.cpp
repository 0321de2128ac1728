/*
 * Runs the actions that move and rename folders and files in scratch folders, then checks the
 * reported error and what is left on disk. The factories only build a node; RunActions executes it
 * and Listing reads the tree back. In each test the refused cases come before those that succeed,
 * because they must leave the tree as it was for the next step.
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"

#include <filesystem>

namespace Quillax::Test {
namespace {

TNode MoveDirectory(const QString& source, const QString& target)
{
    return Action("action.directory.move", {{"Directory", source}, {"DestinationDirectory", target}});
}

TNode RenameFolder(const QString& source, const QString& name)
{
    return Action("action.file.rename", {{"SourceDirectory", source}, {"NewDirName", name}});
}

TNode RenameFile(const QString& source, const QString& name)
{
    return Action("action.file.rename", {{"RenameDir", false}, {"SourceFile", source}, {"NewDirName", name}});
}

TEST(MoveDirectory, ReplacesNothingAndStaysOnItsDevice)
{
    const TScratchFolder folder{{"a/file", ""}, {"empty/", ""}};
    RunSandboxed(folder, [&] {
        ASSERT_TRUE(IsSandboxed());
        // The mount puts "disk" on another device, so moving "a" there cannot be done by a rename.
        MountSmallDisk(folder / "disk", 1 << 20);
        EXPECT_THAT(RunActions(MoveDirectory(folder / "a", folder / "empty")), FailsWith("Error : File exists"));
        EXPECT_THAT(RunActions(MoveDirectory(folder / "a", folder / "disk/a")), FailsWith("cross-device"));
        // The source's trailing slash is ignored and the target's backslash is read as a
        // separator: "a" ends up as "empty/b".
        EXPECT_THAT(RunActions(MoveDirectory(folder / "a/", folder / "empty\\b")), Succeeds());
        EXPECT_EQ(Listing(folder), "disk empty empty/b empty/b/file");
    });
}

TEST(Rename, KeepsAFolderInsideItsParent)
{
    const TScratchFolder folder{{"a/file", ""}, {"empty/", ""}};
    RunSandboxed(folder, [&] {
        std::filesystem::current_path(folder.Path().toStdString());
        for (const char* name : {"empty/b", "empty\\b", "C:", ".", ".."})
            EXPECT_THAT(RunActions(RenameFolder("a", name)), FailsWith("New name contains illegal characters"));
        EXPECT_THAT(RunActions(RenameFolder("a", "empty").Set("OverWriteExisting", true)), FailsWith("File exists"));
        EXPECT_THAT(RunActions(RenameFolder("none", "b")), FailsWith("Directory \"none\" doesn't exist"));
        EXPECT_THAT(RunActions(RenameFolder("a", "b")).Log(), HasText("Directory \"a\" renamed to \"b\""));
        EXPECT_EQ(Listing(folder), "b b/file empty");
    });
}

TEST(Rename, ReplacesAFileOnlyWhenAsked)
{
    const TScratchFolder folder{{"sub/a", "new"}, {"sub/b", "old"}};
    RunSandboxed(folder, [&] {
        const TNode rename = RenameFile(folder / "sub/a", "b");
        EXPECT_THAT(RunActions(rename), FailsWith("Unable to rename File "));
        // Unlike a folder, a file may leave its parent, as its new name can be a full path. "new"
        // goes from sub/a over sub/b and on to "c", which leaves "sub" empty.
        EXPECT_THAT(RunActions(rename.Set("OverWriteExisting", true), RenameFile(folder / "sub/b", folder / "c")),
                    Succeeds());
        EXPECT_EQ(Listing(folder), "c sub");
        EXPECT_EQ(folder.Read("c"), "new");
    });
}

} // namespace
} // namespace Quillax::Test
