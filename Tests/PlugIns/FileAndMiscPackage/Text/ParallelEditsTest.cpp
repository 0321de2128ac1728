#include "../FileTests.h"
#include "Support/Program.h"

#include <algorithm>

namespace Quillax::Test {
namespace {

/// The lines of a file, sorted, since parallel branches write them in any order.
QStringList SortedLines(const TScratchFolder& folder, const QString& name)
{
    // The split keeps empty parts, so a line break at the end of the file would add one empty
    // element. The size check in the test below thus also requires that the last line has no break
    // after it.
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
        // The target is relative to the folder, which is why the readlink at the end of the round
        // gives the bare name.
        In(folder, "ln -s log.txt via-link");
        TNodes appends;
        for (int line = 0; line < Lines; ++line)
            appends.push_back(Action("action.text.write", {{"FileName", folder / (line % 2 ? "via-link" : "log.txt")},
                                                           {"NewContent", "line " + QString::number(line)},
                                                           {"WriteToPosition", "toEnd"},
                                                           {"CreateIfNotExists", true}}));
        ASSERT_THAT(RunActions(Action("action.group.parallel", appends)), Succeeds());
        const QStringList lines = SortedLines(folder, "log.txt");
        // The size comes first, so that a lost line is reported as a number with its round and
        // ends the test before two long lists are compared.
        ASSERT_EQ(lines.size(), Lines) << "round " << round;
        EXPECT_EQ(lines, expected);
        // An append that put a new file in place of the path it was given would have turned the
        // link into a plain file, and readlink would print nothing.
        EXPECT_EQ(In(folder, "readlink via-link"), "log.txt");
    }
}

TEST(ParallelEdits, ReplacementsAndAppendsKeepEachOthersChanges)
{
    // Both replace actions call out while they work, so they hold the lock across their scripts and messages.
    constexpr int Edits = 60;
    std::string before;
    for (int edit = 0; edit < Edits; ++edit)
        before += "todo [" + std::to_string(edit) + "]\n";
    const TScratchFolder folder{{"a.txt", before}};
    TNodes edits;
    for (int edit = 0; edit < Edits; ++edit) {
        const QString todo = "todo [" + QString::number(edit) + "]", done = "done [" + QString::number(edit) + "]";
        // Odd edits use one action and even ones the other, 30 of each, so that two different
        // implementations compete for the same file.
        edits.push_back(edit % 2 ? Action("action.text.find", {{"SourcePath", folder / "a.txt"},
                                                               {"SearchString", todo},
                                                               {"ReplacementText", done},
                                                               {"ReplacementMode", "trOriginalFile"}})
                                 : Action("action.text.replace", {{"Filename", folder / "a.txt"},
                                                                  {"SearchText", todo},
                                                                  {"ReplaceText", done},
                                                                  {"DoReplaceText", true}}));
        // No position is given here, so the counts below also rely on the default adding to the
        // file rather than replacing its content.
        edits.push_back(Action("action.text.write", {{"FileName", folder / "a.txt"}, {"NewContent", "new"}}));
    }
    ASSERT_THAT(RunActions(Action("action.group.parallel", edits)), Succeeds());
    const QString after = QString::fromStdString(folder.Read("a.txt"));
    // All 60 replacements must have landed and all 60 appends must have survived them. A
    // replacement that wrote back text read before an append would leave fewer than 60 "new".
    EXPECT_EQ(after.count("todo"), 0);
    EXPECT_EQ(after.count("done ["), Edits);
    EXPECT_EQ(after.count("new"), Edits);
}

/// Lines "todo [0]" to "todo [count - 1]".
std::string TodoLines(int count)
{
    std::string lines;
    for (int line = 0; line < count; ++line)
        lines += "todo [" + std::to_string(line) + "]\n";
    return lines;
}

QString Numbered(const char* text, int number)
{
    return text + QString(" [%1]").arg(number);
}

TEST(ParallelEdits, EditsThatCallOutDoSoOnceAndKeepEachOthersChanges)
{
    // Each edit tells its match to the log from a script, and other branches write meanwhile: an edit that was done
    // again where another had written first would tell it twice.
    constexpr int Edits = 40;
    const TScratchFolder folder{{"a.txt", TodoLines(Edits)}};
    const QString file = folder / "a.txt";
    const QString tell = "Action.Echo('seen ' + FoundText + '.');";
    TNodes edits;
    for (int edit = 0; edit < Edits; ++edit) {
        const QString todo = Numbered("todo", edit), done = Numbered("done", edit);
        edits.push_back(
            edit % 2
                ? Action("action.text.find", {{"SourcePath", file},
                                              {"SearchString", todo},
                                              {"ReplacementText", done},
                                              {"ReplacementMode", "trOriginalFile"}})
                      .Script("OnFindText", tell)
                : Action("action.text.replace",
                         {{"Filename", file}, {"SearchText", todo}, {"ReplaceText", done}, {"DoReplaceText", true}})
                      .Script("OnFindText", tell));
        // The file holds no variable expressions, so this changes no text, but it still reads the
        // whole file and writes it back. That makes it a rival which would wipe out any edit made
        // between its read and its write.
        edits.push_back(Action("action.variables.replace", {{"SourceFile", file}}));
        edits.push_back(Action("action.text.write", {{"FileName", file}, {"NewContent", Numbered("new", edit)}}));
    }
    const auto run = RunActions(Action("action.group.parallel", edits));
    ASSERT_THAT(run, Succeeds());
    const QString log = run.Log(), after = QString::fromStdString(folder.Read("a.txt"));
    for (int edit = 0; edit < Edits; ++edit) {
        // Exactly one is needed: 0 would mean that the edit never found its line, 2 that its
        // script ran again on a second attempt.
        EXPECT_EQ(log.count("seen " + Numbered("todo", edit) + "."), 1) << edit;
        EXPECT_TRUE(after.contains(Numbered("done", edit) + "\n")) << edit;
        // No line break is asked for after the appended text, as the last append may end the file
        // without one.
        EXPECT_TRUE(after.contains(Numbered("new", edit))) << edit;
    }
    // The 40 edits are split evenly between the two replacing actions, and this message is
    // expected for 20 of them. The next one is expected from each of the 40 variable replacements,
    // even though they have nothing to replace.
    EXPECT_EQ(log.count("Writing replaced data to file"), Edits / 2);
    EXPECT_EQ(log.count("Writing result back to source file."), Edits);
    EXPECT_EQ(after.count("todo"), 0);
}

TEST(ParallelEdits, ActionsThatWriteOverTheirOwnSourceKeepEachOthersChanges)
{
    // Text Find writes its result to a destination that is its source, half of the time through a link, and
    // Concatenate Files writes the source and a piece over the source.
    constexpr int Edits = 40;
    const TScratchFolder folder{{"a.txt", TodoLines(Edits)}};
    In(folder, "ln -s a.txt link");
    const QString file = folder / "a.txt";
    TNodes edits;
    for (int edit = 0; edit < Edits; ++edit) {
        const QString piece = folder / ("piece" + QString::number(edit));
        // The pieces are written before the parallel run starts, so only a.txt is contended.
        folder.Write("piece" + QString::number(edit), (Numbered("piece", edit) + "\n").toStdString());
        // For odd edits the destination is spelled differently from the source, so comparing the
        // two paths as text would not show that they are one file.
        edits.push_back(Action("action.text.find", {{"SourcePath", file},
                                                    {"SearchString", Numbered("todo", edit)},
                                                    {"ReplacementText", Numbered("done", edit)},
                                                    {"ReplacementMode", "trDestinationFile"},
                                                    {"DestinationFile", edit % 2 ? folder / "link" : file}}));
        // The result is the current content followed by one piece. Had the content been read
        // before the file was held, writing it would drop whatever other branches had added since.
        edits.push_back(Action("action.file.concat", {{"SourceFile1", file},
                                                      {"SourceFile2", piece},
                                                      {"DestinationFile", file},
                                                      {"DestExistsAction", "OverwriteIfExists"}}));
        edits.push_back(Action("action.text.write", {{"FileName", file}, {"NewContent", Numbered("new", edit)}}));
    }
    ASSERT_THAT(RunActions(Action("action.group.parallel", edits)), Succeeds());
    const QString after = QString::fromStdString(folder.Read("a.txt"));
    // That is 3 markers for each of 40 edits, 120 checks. A count of 0 is a lost change, and 2 is
    // content that was written twice.
    for (int edit = 0; edit < Edits; ++edit)
        for (const char* kind : {"done", "piece", "new"})
            EXPECT_EQ(after.count(Numbered(kind, edit)), 1) << kind << " " << edit;
    EXPECT_EQ(after.count("todo"), 0);
    EXPECT_EQ(In(folder, "readlink link"), "a.txt");
}

/// Saves a project for each process, runs them all at once, each in a program of its own, and gives their exit codes:
/// "0 0".
QString RunInProcesses(const TScratchFolder& folder, const std::vector<TNodes>& projects)
{
    // Two strings are built so that every process is started before the first wait. For process 0
    // they hold "command >Process0.out 2>&1 & p0=$!; " and "wait $p0; printf '%s ' $?; ".
    QString start, finish;
    for (std::size_t process = 0; process < projects.size(); ++process) {
        const QString name = "Process" + QString::number(process), id = "p" + QString::number(process);
        Prepare(projects[process]).SaveAs(folder / (name + ".ovp5"));
        // The shell's $! names only the latest background job, so it must be saved before the next
        // one starts.
        start += OrvantaCommand({folder / (name + ".ovp5")}) + " >" + ShellWord(folder / (name + ".out")) + " 2>&1 & " +
                 id + "=$!; ";
        finish += "wait $" + id + "; printf '%s ' $?; ";
    }
    // Both parts must run in one shell, as wait works only for that shell's own children. Waiting
    // in the order of the projects makes the codes come in that order, whichever process ends
    // first. The trim turns "0 0 " into "0 0".
    const QString codes = ShellOutput(start + finish).trimmed();
    // The outputs are complete only now that all processes have been waited for.
    for (std::size_t process = 0; process < projects.size(); ++process) {
        const QString output = "Process" + QString::number(process) + ".out";
        ExpectNoSanitizerReport(QString::fromStdString(folder.Read(output)), output);
    }
    return codes;
}

TEST(ParallelEdits, ProcessesThatInsertIntoOneFileKeepEachOthersLines)
{
    constexpr int Inserts = 150;
    const TScratchFolder folder{{"a.txt", "end\n"}};
    std::vector<TNodes> projects(2);
    // The marker is the number of the process and not of the insert, so a shortfall below shows
    // whose lines were lost.
    for (int process = 0; process < 2; ++process)
        for (int insert = 0; insert < Inserts; ++insert)
            projects[process].push_back(Action("action.text.write", {{"FileName", folder / "a.txt"},
                                                                     {"NewContent", Numbered("from", process)},
                                                                     {"WriteToPosition", "toStart"}}));
    EXPECT_EQ(RunInProcesses(folder, projects), "0 0");
    const QString after = QString::fromStdString(folder.Read("a.txt"));
    EXPECT_EQ(after.count(Numbered("from", 0) + "\n"), Inserts);
    EXPECT_EQ(after.count(Numbered("from", 1) + "\n"), Inserts);
    // Inserts go above the original line, so it must still be the last one, with its own line
    // break.
    EXPECT_TRUE(after.endsWith("\nend\n"));
}

TEST(ParallelEdits, ProcessesThatReplaceInOneFileKeepEachOthersChanges)
{
    // Each process replaces every other line, one action a line, through the edit that calls out to the log.
    constexpr int Lines = 200;
    const TScratchFolder folder{{"a.txt", TodoLines(Lines)}};
    std::vector<TNodes> projects(2);
    for (int line = 0; line < Lines; ++line)
        projects[line % 2].push_back(Action("action.text.find", {{"SourcePath", folder / "a.txt"},
                                                                 {"SearchString", Numbered("todo", line)},
                                                                 {"ReplacementText", Numbered("done", line)},
                                                                 {"ReplacementMode", "trOriginalFile"}}));
    EXPECT_EQ(RunInProcesses(folder, projects), "0 0");
    const QString after = QString::fromStdString(folder.Read("a.txt"));
    EXPECT_EQ(after.count("todo"), 0);
    EXPECT_EQ(after.count("done ["), Lines);
}

TEST(ParallelEdits, AnIniWriteInOneProcessAndAnInsertInAnotherKeepEachOthersChanges)
{
    constexpr int Edits = 150;
    const TScratchFolder folder{{"a.ini", "[S]\n"}};
    std::vector<TNodes> projects(2);
    for (int edit = 0; edit < Edits; ++edit) {
        // The notes are comment lines above the first section, which the INI writer must carry
        // over although they belong to no entry.
        projects[0].push_back(Action("action.text.write", {{"FileName", folder / "a.ini"},
                                                           {"NewContent", "; " + Numbered("note", edit)},
                                                           {"WriteToPosition", "toStart"}}));
        // Each edit has a name of its own, k0 to k149, so each adds an entry instead of replacing
        // an earlier one, and the number of "=v" lines shows how many survived.
        projects[1].push_back(Action("action.ini.write", {{"IniFile", folder / "a.ini"},
                                                          {"Section", "S"},
                                                          {"ValueName", "k" + QString::number(edit)},
                                                          {"NewValue", "v"}}));
    }
    EXPECT_EQ(RunInProcesses(folder, projects), "0 0");
    const QString after = QString::fromStdString(folder.Read("a.ini"));
    EXPECT_EQ(after.count("; note ["), Edits);
    EXPECT_EQ(after.count("=v\n"), Edits);
}

} // namespace
} // namespace Quillax::Test
