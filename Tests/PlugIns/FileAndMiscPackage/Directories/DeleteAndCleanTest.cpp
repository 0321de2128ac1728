/*
 * Deleting, cleaning, moving and writing actions are run against real folder trees to check what
 * they remove and, above all, what they leave alone. One helper plants a tree full of links and
 * locked entries and another verifies the folder those links lead to. Tests that aim at the root
 * or at doubtful paths first assert that they run in a sandbox. The expected outcome is read from
 * the folder itself as well as from the log.
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"

#include <filesystem>

namespace Quillax::Test {
namespace {

TNode DeleteTree(const QString& folder)
{
    return Action("action.directory.delete", {{"FileOrDirectory", folder}, {"DeleteTree", true}});
}

TNode Clean(const QString& folder)
{
    return Action("action.directory.clean", {{"Directory", folder}});
}

void PlantTree(const TScratchFolder& folder)
{
    // The links lead to a folder outside, a file outside, the tree itself and nowhere, so
    // following one would reach the sentinel, loop or fail. Mode 555 on "locked" keeps an ordinary
    // user from removing its entries until the mode is changed. The FIFO and the name containing a
    // backslash are entries that must be deleted without being opened or split.
    In(folder, "mkdir -p outside tree/locked/deep && echo kept > outside/sentinel && cd tree"
               " && touch Makefile .dot 'back\\slash' locked/deep/file && mkfifo fifo"
               " && ln -s ../outside out && ln -s ../outside/sentinel file && ln -s . loop && ln -s nowhere dangling"
               " && chmod 444 locked/deep/file ../outside/sentinel && chmod 555 locked ../outside");
}

void ExpectOutsideUntouched(const TScratchFolder& folder)
{
    // The modes are compared along with the text, so a chmod that went through a link would show
    // too.
    EXPECT_EQ(In(folder, "cat outside/sentinel && stat -c %a outside outside/sentinel"), "kept\n555\n444");
    // Without write permission on the folder, an ordinary user could not remove the sentinel
    // afterwards.
    In(folder, "chmod u+w outside");
}

TEST(DeleteDirectory, RemovesATreeWithoutFollowingItsLinks)
{
    // Mode bits stop an ordinary user but not root, so the same tree tests different conditions
    // for each.
    AsEitherUser([](const TScratchFolder& folder) {
        PlantTree(folder);
        // A trailing slash normally makes the system resolve a link to its target; here the link
        // itself must go.
        EXPECT_THAT(RunActions(DeleteTree(folder / "tree/out/").Set("DeleteReadOnly", true)), Succeeds());
        EXPECT_FALSE(folder.Exists("tree/out"));

        In(folder, "ln -s ../outside tree/out");
        const auto run =
            RunActions(DeleteTree(folder / "tree").Set("DeleteReadOnly", true).Set("LogDeletedFiles", true));
        // The link "out" is logged as deleted like a file, while "locked" is recursed into. The
        // order of these lines is not checked.
        EXPECT_THAT(run.Lines(),
                    testing::IsSupersetOf<QString>(
                        {"Deleting " + folder / "tree/out...", "Recursing directory " + folder / "tree/locked/*.*...",
                         "Removing directory " + folder / "tree/locked", "Directory deleted: " + folder / "tree"}));
        EXPECT_FALSE(folder.Exists("tree"));
        ExpectOutsideUntouched(folder);
    });
}

TEST(CleanDirectory, EmptiesATreeWithoutFollowingItsLinks)
{
    AsEitherUser([](const TScratchFolder& folder) {
        PlantTree(folder);
        // No option for read-only entries is given, yet cleaning has to remove the locked ones as
        // well.
        EXPECT_THAT(RunActions(Clean(folder / "tree")), Succeeds());
        EXPECT_EQ(Listing(folder, "tree"), "");
        ExpectOutsideUntouched(folder);
    });
}

TEST(DeleteDirectory, FailsOnWhatItWasNotAskedToDelete)
{
    const TScratchFolder folder{{"tree/locked", ""}, {"tree/z", ""}};
    RunSandboxed(folder, [&] {
        In(folder, "chmod 444 tree/locked");
        EXPECT_THAT(RunActions(DeleteTree(folder / "tree")),
                    FailsWith("Error deleting file : [" + folder / "tree/locked] \r\nPermission denied"));
        // A path ending in "/." cannot be removed, and the failure must come before the contents
        // are touched: the listing at the end still expects both files.
        EXPECT_THAT(RunActions(DeleteTree(folder / "tree/.").Set("DeleteReadOnly", true)),
                    FailsWith("Failed to delete directory : "));

        const auto run = RunActions(DeleteTree(folder / "tree").Set("DeleteTree", false));
        EXPECT_EQ(run.Warnings(), "Directory not empty : Retrying..");
        EXPECT_THAT(run, FailsWith("Error deleting directory : [Directory not empty] \nFailed to delete directory : "));
        EXPECT_EQ(Listing(folder, "tree"), "locked z");
    });
}

TEST(CleanDirectory, FailsWhenASubfolderStays)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // ASSERT leaves the body at once, so nothing is mounted outside the sandbox.
        ASSERT_TRUE(IsSandboxed());
        // A folder that is a mount point cannot be removed while it is in use, which gives
        // cleaning a subfolder that stays.
        MountSmallDisk(folder / "mounted", 1 << 20);
        const auto run = RunActions(Clean(folder.Path()));
        EXPECT_THAT(run.Warnings(), HasText(" : Retrying.."));
        EXPECT_THAT(run, FailsWith("Unable to clean directory : "));
    });
}

TEST(Directories, AMissingFolderFailsOnlyWhenAsked)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // Both actions run with both settings, and failure must equal the flag: a missing folder
        // is an error only on request.
        for (const TNode& action : {DeleteTree(folder / "none"), Clean(folder / "none")})
            for (const bool fail : {false, true})
                EXPECT_EQ(RunActions(action.Set("FailIfNoDirectory", fail)).Failed(), fail);
    });
}

TEST(DestructiveActions, ChangeNothingForAPathThatIsNoPath)
{
    AsEitherUser([](const TScratchFolder& folder) {
        ASSERT_TRUE(IsSandboxed());
        In(folder, "mkdir dir && touch file dir/inner");
        // The working folder is the scratch folder, so a path wrongly taken as relative would hit
        // "dir" or "file" and show in the listing.
        std::filesystem::current_path(folder.Path().toStdString());
        const QString backslashed = QString(folder.Path()).replace(u'/', u'\\');

        // These paths are empty, blank, a lone separator after expansion, absolute but written
        // with backslashes, or on a drive. "%Empty%\" matters because dropping the empty part and
        // turning the backslash round would give the root.
        for (const QString& path :
             {u"%Empty%"_s, u" "_s, u"%Empty%\\"_s, backslashed, backslashed + "\\file", u"C:\\"_s, u"C:\\dir"_s}) {
            const TNodes actions{
                DeleteTree(path),
                Clean(path),
                Action("action.file.delete", {{"FileSpec", path}}),
                Action("action.file.delete", {{"FileSpec", path + "\\*"}}),
                Action("action.file.move", {{"FileSpec", "file"}, {"Target", path}, {"Force", true}}),
                Action("action.file.move", {{"FileSpec", path}, {"Target", "moved"}}),
                Action("action.file.copy", {{"FileSpec", path}, {"Target", "dir"}, {"Recurse", true}}),
                Action("action.directory.move", {{"Directory", "dir"}, {"DestinationDirectory", path}}),
                Action("action.directory.move", {{"Directory", path}, {"DestinationDirectory", "moved"}}),
                Action("action.file.rename", {{"RenameDir", false}, {"SourceFile", "file"}, {"NewDirName", path}}),
                Action("action.file.concat",
                       {{"SourceFile1", "file"}, {"SourceFile2", "file"}, {"DestinationFile", path}}),
                Action("action.text.create", {{"NewFileName", path}}),
                Action("action.fileset.copymove",
                       {{"FileSetName", "Set"}, {"DestinationFolder", path}, {"Move", true}}),
            };
            // The variable and the file set come first because the actions after them refer to
            // both.
            TNodes parts{Variable("Empty", ""), FileSet(folder.Path(), "*")};
            // Ignoring failures lets the whole list run, so one refusal does not keep later
            // actions from being tried.
            for (const TNode& action : actions)
                parts.push_back(action.IgnoringFailure());
            const auto run = RunActions(parts);
            EXPECT_THAT(run, Succeeds());
            // ASSERT stops at the first path that changed anything, since the following paths
            // would start from a different folder.
            ASSERT_EQ(Listing(folder), "dir dir/inner file") << run.Transcript();
        }
    });
}

TEST(DestructiveActions, RefuseTheRoot)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        ASSERT_TRUE(IsSandboxed());
        In(folder, "ln -s / root");
        // All three spellings resolve to the root. The plain link "root" is left out, because
        // deleting a link removes only the link; "/." makes it stand for its target.
        for (const QString& root : {u"/"_s, u"/usr/../"_s, folder / "root/."})
            EXPECT_THAT(RunActions(DeleteTree(root)), FailsWith("Failed to delete directory : "));
        // Cleaning works on the contents, so here even the plain link leads to the root and must
        // be refused.
        for (const QString& root : {u"/"_s, folder / "root"})
            EXPECT_THAT(RunActions(Clean(root)), FailsWith("Operation not permitted"));
        // Either there is no folder before the pattern or the folder is the root alone; both count
        // as having no path, and zero deleted files is reported as a failure.
        for (const char* specification : {"*.tmp", "/*", "//*", "\\*.tmp"})
            EXPECT_THAT(RunActions(Action("action.file.delete", {{"FileSpec", specification}})),
                        FailsWith("File spec must include a path\nFailing because 0 files deleted."));
    });
}

} // namespace
} // namespace Quillax::Test
