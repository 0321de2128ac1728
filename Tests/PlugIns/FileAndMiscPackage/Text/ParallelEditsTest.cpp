#include "../FileTests.h"

#include <algorithm>

namespace Quillax::Test {
namespace {

/// The lines of a file, sorted, since parallel branches write them in any order.
QStringList SortedLines(const TScratchFolder& folder, const QString& name)
{
    QStringList lines = QString::fromStdString(folder.Read(name)).split(u'\n');
    std::ranges::sort(lines);
    return lines;
}

TEST(ParallelEdits, AppendsThatRaceToCreateTheFileKeepEveryLine)
{
    // Each round starts without the file, so that the branches also race to create it, half of them through a link
    // that leads nowhere yet.
    constexpr int Lines = 200;
    QStringList expected;
    for (int line = 0; line < Lines; ++line)
        expected.append("line " + QString::number(line));
    std::ranges::sort(expected);

    for (int round = 0; round < 5; ++round) {
        const TScratchFolder folder;
        In(folder, "ln -s log.txt via-link");
        TNodes appends;
        for (int line = 0; line < Lines; ++line)
            appends.push_back(Action("action.text.write", {{"FileName", folder / (line % 2 ? "via-link" : "log.txt")},
                                                           {"NewContent", "line " + QString::number(line)},
                                                           {"WriteToPosition", "toEnd"},
                                                           {"CreateIfNotExists", true}}));
        ASSERT_THAT(RunActions(Action("action.group.parallel", appends)), Succeeds());
        const QStringList lines = SortedLines(folder, "log.txt");
        ASSERT_EQ(lines.size(), Lines) << "round " << round;
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(In(folder, "readlink via-link"), "log.txt");
    }
}

TEST(ParallelEdits, ReplacementsAndAppendsKeepEachOthersChanges)
{
    // Both replace actions call out while they work, so they edit without holding the lock.
    constexpr int Edits = 60;
    std::string before;
    for (int edit = 0; edit < Edits; ++edit)
        before += "todo [" + std::to_string(edit) + "]\n";
    const TScratchFolder folder{{"a.txt", before}};
    TNodes edits;
    for (int edit = 0; edit < Edits; ++edit) {
        const QString todo = "todo [" + QString::number(edit) + "]", done = "done [" + QString::number(edit) + "]";
        edits.push_back(edit % 2 ? Action("action.text.find", {{"SourcePath", folder / "a.txt"},
                                                               {"SearchString", todo},
                                                               {"ReplacementText", done},
                                                               {"ReplacementMode", "trOriginalFile"}})
                                 : Action("action.text.replace", {{"Filename", folder / "a.txt"},
                                                                  {"SearchText", todo},
                                                                  {"ReplaceText", done},
                                                                  {"DoReplaceText", true}}));
        edits.push_back(Action("action.text.write", {{"FileName", folder / "a.txt"}, {"NewContent", "new"}}));
    }
    ASSERT_THAT(RunActions(Action("action.group.parallel", edits)), Succeeds());
    const QString after = QString::fromStdString(folder.Read("a.txt"));
    EXPECT_EQ(after.count("todo"), 0);
    EXPECT_EQ(after.count("done ["), Edits);
    EXPECT_EQ(after.count("new"), Edits);
}

} // namespace
} // namespace Quillax::Test
