/*
 * Checks the actions that concatenate two files and that create a text file, mostly by the exact
 * bytes they leave. Concat and CreateText build the nodes, and the tests vary one property of them
 * at a time. Several tests run more than one action on the same file, so a later expectation
 * counts on an earlier refusal having changed nothing.
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"

namespace Quillax::Test {
namespace {

TNode Concat(const QString& first, const QString& second, const QString& destination, const char* mode)
{
    return Action("action.file.concat", {{"SourceFile1", first},
                                         {"SourceFile2", second},
                                         {"DestinationFile", destination},
                                         {"DestExistsAction", mode}});
}

TNode CreateText(const QString& file, const QString& contents)
{
    return Action("action.text.create", {{"NewFileName", file}, {"FileContents", contents}});
}

TEST(Concatenate, WritesAppendsOrFailsByItsMode)
{
    const TScratchFolder folder{{"a", "A"}, {"b", "B"}};
    const QString a = folder / "a", b = folder / "b", c = folder / "c";
    // The first action creates "c" as "AB". The second has no second source and appends just "A",
    // which makes the "ABA" that the refusals below must leave alone.
    EXPECT_THAT(RunActions(Concat(a, b, c, "AppendIfExists"), Concat(a, "", c, "AppendIfExists")), Succeeds());
    EXPECT_THAT(RunActions(Concat(a, b, c, "FailIfExists")), FailsWith("Destination file exists: "));
    EXPECT_THAT(RunActions(Concat(a, "", c, "OverwriteIfExists")), FailsWith("Source 2 filename is blank."));
    EXPECT_THAT(RunActions(Concat(a, folder / "x", c, "OverwriteIfExists")),
                FailsWith("Source 2 file does not exist : "));
    EXPECT_EQ(folder.Read("c"), "ABA");
}

TEST(Concatenate, MayOverwriteASourceButNotAppendToOne)
{
    const TScratchFolder folder{{"a", "A"}, {"b", "B"}};
    In(folder, "ln -s a link");
    // The link makes the destination the same file as the second source, though their paths
    // differ. "a" must still hold "A" afterwards, or the next step would not yield "AB".
    EXPECT_THAT(RunActions(Concat(folder / "b", folder / "a", folder / "link", "AppendIfExists")),
                FailsWith("Failed to open "));
    // The result can only be "AB" if "a" is read before its old content is given up.
    EXPECT_THAT(RunActions(Concat(folder / "a", folder / "b", folder / "a", "OverwriteIfExists")), Succeeds());
    EXPECT_EQ(folder.Read("a"), "AB");
}

TEST(Concatenate, LeavesTheDestinationAsItWasWhenTheDiskFills)
{
    const TScratchFolder folder{{"small", "x"}, {"big", std::string(1 << 20, 'x')}};
    RunSandboxed(folder, [&] {
        ASSERT_TRUE(IsSandboxed());
        // The small source fits on this disk and the big one does not, so space runs out with
        // output already under way.
        MountSmallDisk(folder / "disk", 1 << 16);
        folder.Write("disk/c", "kept");
        for (const char* mode : {"OverwriteIfExists", "AppendIfExists"}) {
            EXPECT_THAT(RunActions(Concat(folder / "small", folder / "big", folder / "disk/c", mode)),
                        FailsWith("No space"));
            // The -A option also lists hidden names, so a temporary file left on the disk would
            // show up here.
            EXPECT_EQ(In(folder, "ls -A disk && cat disk/c"), "c\nkept");
        }
    });
}

TEST(Concatenate, DescribesItselfBriefly)
{
    const auto description = [](const TNode& action) { return action.Build<TJQAction>()->GetDescription(); };
    const QString deep = '/' + QString(60, u'd') + '/';
    EXPECT_EQ(description(Concat("a", "", "c", "AppendIfExists")), "Concatenate Files [a >> c]");
    // A blank second source is shown as "?" in this mode, while the append mode above simply omits
    // it.
    EXPECT_EQ(description(Concat("a", "", "c", "FailIfExists")), "Concatenate Files [a + ? > c]");
    EXPECT_EQ(description(Concat("a", deep + "b", deep + "c", "AppendIfExists")), "Concatenate Files [a + b >> c]");
}

TEST(CreateTextFile, MakesAShellScriptThatRuns)
{
    const TScratchFolder folder;
    // With "\r" left at the end of its first line the script would not find its interpreter, so
    // the contents' line ends must become "\n". The variable's own "\r\n" is data and must
    // survive, as the output "a\r\nb" shows.
    const TNode create = CreateText(folder / "new\\run.sh", "#!/bin/sh\r\necho '%Text%'\r\n");
    EXPECT_THAT(RunActions(Variable("Text", "a\r\nb"), create), Succeeds());
    EXPECT_EQ(In(folder, "chmod +x new/run.sh && new/run.sh"), "a\r\nb");
    EXPECT_THAT(RunActions(create), FailsWith("ERROR - File already exists: "));
    EXPECT_THAT(RunActions(CreateText(folder / "none/a", "").Set("CreateDirectory", false)),
                FailsWith("File creation failed: "));
}

TEST(CreateTextFile, WritesEachEncodingWithItsMark)
{
    using namespace std::string_literals;
    const TScratchFolder folder;
    // The ANSI case expects the two UTF-8 bytes of "é" and no mark, even with WriteBOM set. The
    // UTF-16 cases need the "s" suffix, since a plain literal would end at its zero byte.
    const std::pair<const char*, std::string> cases[] = {{"ANSI", "\xC3\xA9"},
                                                         {"UTF8", "\xEF\xBB\xBF\xC3\xA9"},
                                                         {"UTF16", "\xFF\xFE\xE9\0"s},
                                                         {"UFT16BE", "\xFE\xFF\0\xE9"s}};
    // The cases write the same file in turn, so without OverwriteExisting the second one would be
    // refused.
    const TNode create = CreateText(folder / "a", "é").Set("WriteBOM", true).Set("OverwriteExisting", true);
    for (const auto& [encoding, bytes] : cases) {
        EXPECT_THAT(RunActions(create.Set("Encoding", encoding)), Succeeds());
        EXPECT_EQ(folder.Read("a"), bytes);
    }
}

} // namespace
} // namespace Quillax::Test
