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

} // namespace
} // namespace Quillax::Test
