/*
 * Runs the loops over files and folders and checks which entries they yield and in what order. The
 * body of a loop is a step labelled with the current item, so the list of executed steps doubles
 * as the list of values. Loop builds such a node, and ValuesOf runs it after any preparing actions
 * and shortens the folder path to "~". Preparing actions can leave their own names in that list,
 * such as "Set" or "Shell".
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"

namespace Quillax::Test {
namespace {

/// The values of a loop, separated by blanks, with "~" for the folder.
QString ValuesOf(const TScratchFolder& folder, const TNode& loop, const TNodes& before = {})
{
    const auto run = RunActions(Variable("Item"), before, loop);
    EXPECT_THAT(run, Succeeds());
    return run.Steps().replace(folder.Path(), "~");
}

TNode Loop(const QString& storedName, TProperties properties, const TNodes& more = {})
{
    return Action(storedName, std::move(properties), Step("%Item%"), more).Set("JQVariable", "Item");
}

TEST(FileIterator, YieldsTheMatchesOfAFolderBeforeThoseBelowIt)
{
    const TScratchFolder folder{{"a/x.c", ""}, {".b/y.c", ""}, {".h.c", ""}, {"z.c", ""}, {"z.cpp", ""}};
    In(folder, "ln -s a link");
    const TNode all = Loop("action.iterator.file", {{"FileSpec", folder / "*"}});
    const TNode files = all.Set("IncludedAttributes", "FilesOnly").Set("FileSpec", folder / "*.c").Set("Recurse", true);

    EXPECT_EQ(ValuesOf(folder, all.Set("IncludeFilePath", false)), ".b .h.c a link z.c z.cpp");
    // The link counts as a folder here, and the hidden .b is left out.
    EXPECT_EQ(ValuesOf(folder, all.Set("DirectoriesOnly", true)), "~/a ~/link");
    // Matches in the folder itself come before deeper ones. The link to a is not entered, or x.c
    // would appear twice.
    EXPECT_EQ(ValuesOf(folder, files.Set("FileSetRefreshAfterEach", true)), "~/z.c ~/a/x.c");
    EXPECT_EQ(ValuesOf(folder, files.Set("FindAnyFile", true)), "~/.h.c ~/z.c ~/.b/y.c ~/a/x.c");
    EXPECT_EQ(ValuesOf(folder, all.Set("FileSpec", folder / "z.c*").Set("StrictExtensionMatch", true)), "");
    EXPECT_THAT(RunActions(all.Set("FileSpec", "%Missing%")), FailsWith("Error Setting File Spec : "));
}

TEST(FileIterator, YieldsAFileSetInEachFormOfPath)
{
    // Each name stays below the usual limit of 255, but together they make a path of over 400
    // characters.
    const QString deep = QString(200, u'd') + '/' + QString(200, u'e');
    const TScratchFolder folder{{"a", ""}, {deep + "/b", ""}};
    const TNodes set{FileSet(folder.Path(), "*", true)};
    const TNode loop = Loop("action.iterator.file", {{"UseFileSet", true}, {"FileSetName", "Set"}});

    EXPECT_EQ(ValuesOf(folder, loop, set), "Set ~/a ~/" + deep + "/b");
    EXPECT_EQ(ValuesOf(folder, loop.Set("IncludeFilePath", false), set), "Set a b");
    EXPECT_EQ(ValuesOf(folder, loop.Set("IncludeRelativePath", true), set), "Set ./a ./" + deep + "/b");
    EXPECT_THAT(RunActions(loop), FailsWith("FileSet \"Set\" not found."));
}

TEST(FileIterator, FollowsAFileSetThatChangesDuringTheLoop)
{
    const TScratchFolder folder{{"a", ""}, {"b", ""}, {"c", ""}};
    // The body runs once per item, so rm needs -f: from the second pass on, a and b are already
    // gone.
    const TNode loop =
        Loop("action.iterator.file", {{"UseFileSet", true}, {"FileSetName", "Set"}, {"FileSetRefreshAfterEach", true}},
             {RunIn(folder, "rm -f a b && touch A")});
    // After the first item b is gone and is skipped, while the new file A is still reached, after
    // c.
    EXPECT_EQ(ValuesOf(folder, loop, {FileSet(folder.Path(), "*")}), "Set ~/a Shell ~/c Shell ~/A Shell");
}

TEST(FolderIterator, YieldsEachFolderBeforeThoseBelowItAndEntersNoLink)
{
    const TScratchFolder folder{{"a/deep/file", ""}, {".b/c/", ""}, {"z/", ""}};
    // The link points to its own folder, so entering it would lead round in circles. It is yielded
    // but not followed.
    In(folder, "ln -s . loop");
    const TNode loop = Loop("action.iterator.folder", {{"StartingFolder", folder.Path()}});

    EXPECT_EQ(ValuesOf(folder, loop.Set("Recurse", true)), "~/a ~/a/deep ~/loop ~/z");
    EXPECT_EQ(ValuesOf(folder, loop.Set("IncludeFolderPath", false).Set("IncludeHiddenSystem", true)), ".b a loop z");
    EXPECT_THAT(RunActions(loop.Set("StartingFolder", "")),
                FailsWith("Starting Folder is empty\nThe iterator could not be initialised."));
}

TEST(FileIterators, AScriptCanResetThem)
{
    const TScratchFolder folder{{"a/", ""}};
    // Only the second pass resets the loop. Testing for exactly 'xx' lets the third pass, with
    // 'xxx', end it.
    const QString resetOnce = "JQVariables.Passes += 'x'; if (JQVariables.Passes == 'xx') Action.Reset();";
    for (const TNode& loop : {Loop("action.iterator.file", {{"FileSpec", folder / "*"}}),
                              Loop("action.iterator.folder", {{"StartingFolder", folder.Path()}})})
        EXPECT_EQ(ValuesOf(folder, loop.Script("BeforeAction", resetOnce), {Variable("Passes", "")}), "~/a ~/a");
}

} // namespace
} // namespace Quillax::Test
