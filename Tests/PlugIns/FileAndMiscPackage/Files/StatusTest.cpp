/*
 * Runs the actions that look for, flag, touch and measure files against real entries in a scratch
 * folder, then checks the outcome, the log and what is left on disk. A test fills its folder,
 * builds a base node and derives variants with Set, which leaves the base unchanged. Shell
 * commands add entries such as links and pipes, and read times and modes back without relying on
 * the actions under test. Within a run the order counts: a file set must be defined before the
 * action that names it.
 */
#include "Platform/Files/Attributes.h"
#include "Platform/Time/DateTime.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"

namespace Quillax::Test {
namespace {

TNode Touch(const QString& specification)
{
    return Action("action.file.touch", {{"FileSpec", specification}, {"DateTimeAsString", "2020-06-07 08:09:10"}});
}

// Prints the modification time down to the nanosecond, so that a kept or cleared fraction shows.
// The name enters the shell command unquoted and must be a plain word.
QString TimeOfFile(const TScratchFolder& folder, const QString& name)
{
    return In(folder, "date -r " + name + " '+%F %T.%N'");
}

TEST(FileExists, AnswersAndFailsByItsMode)
{
    const TScratchFolder folder{{"sub/a.log", ""}, {"sub/b.log", ""}};
    const struct {
        QString Text;
        bool Found;
        const char* Logged;
    } cases[] = {
        {folder / "sub\\", true, "Found directory "},
        {folder / "sub/a.log", true, "Found file "},
        {folder / "sub/*.log", true, "Found a match (b.log)"},
        {folder / "sub/*.LOG", false, "No match found for File Spec"},
        {"", false, "No match found for File Spec"},
        {"%Missing%", false, "Error expanding file mask: %Missing%"},
    };
    for (const auto& test : cases) {
        // Each text runs three times. With feIgnore the action succeeds and only the variable
        // tells the answer, by default it fails when nothing is found, and with FailIfExists it
        // fails exactly when something is found.
        const TNode check = Action("action.file.exists", {{"FileOrDirectory", test.Text}, {"Variable", "Found"}});
        const auto run = RunActions(Variable("Found"), check.Set("ExistsMode", "feIgnore"));
        EXPECT_THAT(run, Succeeds());
        EXPECT_THAT(run.Log(), HasText(test.Logged));
        EXPECT_EQ(run["Found"], test.Found ? "True" : "False");
        EXPECT_EQ(RunActions(Variable("Found"), check).Succeeded(), test.Found);
        EXPECT_EQ(RunActions(Variable("Found"), check.Set("FailIfExists", true)).Failed(), test.Found);
    }
}

TEST(FileSets, AreTakenAsListsOfFilesAndNeverAsPatterns)
{
    // The file is literally named "*", so a set entry wrongly read as a pattern would match the
    // file "other" made later.
    const TScratchFolder folder{{"*", "gone"}};
    const TProperties fromSet{{"UseFileSet", true}, {"FileSetName", "Set"}};
    // The set is listed first and its only file removed afterwards, so the later actions hold one
    // name that no longer exists. Only the last action fails, which is why its message ends the
    // run.
    const auto run = RunActions(
        Variable("Bytes"), FileSet(folder.Path(), "*"), RunIn(folder, "rm '*' && echo x > other"),
        Action("action.file.attributes", fromSet).Set("ReadOnly", "asSet"), Action("action.file.touch", fromSet),
        Action("action.file.size", fromSet).Set("ValueInBytesVariable", "Bytes"),
        Action("action.file.exists", {{"UseFileSpec", false}, {"FileSet", "Set"}}));

    EXPECT_THAT(run, FailsWith("No match found for files from the FileSet (Set)"));
    EXPECT_THAT(run.Lines(), testing::IsSupersetOf({"Processed 0 file(s)", "Total Files : 1"}));
    EXPECT_EQ(run["Bytes"], "0");
    EXPECT_TRUE(GetFileAttributes(folder / "other").IsEmpty());
    EXPECT_THAT(RunActions(Action("action.file.touch", fromSet)), FailsWith("FileSet \"Set\" not found."));
}

TEST(SetFileAttributes, ChangesOnlyTheFlagsThatAreNamed)
{
    using enum TFileAttribute;
    const TScratchFolder folder{{"a", ""}, {"sub/b", ""}, {".hidden/c", ""}};
    const TNode all = Action("action.file.attributes", {{"FileSpec", '"' + folder / "*\""}, {"Recurse", true}});
    EXPECT_THAT(RunActions(all), FailsWith("No attributes were specified to change."));

    // ReadOnly survives the second action because that one does not name it, while Archive is set
    // and then cleared.
    EXPECT_THAT(RunActions(all.Set("ReadOnly", "asSet").Set("Archive", "asSet"),
                           all.Set("Archive", "asClear").Set("SystemFile", "asSet")),
                Succeeds());
    EXPECT_EQ(GetFileAttributes(folder / "sub/b"), TFileAttributes({ReadOnly, System}));
    EXPECT_TRUE(GetFileAttributes(folder / "sub").IsEmpty());
    EXPECT_TRUE(GetFileAttributes(folder / ".hidden/c").IsEmpty());

    // Hidden is set here to get past the check for missing flags, so that the empty match is what
    // fails.
    const TNode none = all.Set("FileSpec", folder / "none").Set("Hidden", "asSet");
    EXPECT_THAT(RunActions(none), FailsWith("No files were found matching the file spec."));
    EXPECT_THAT(RunActions(none.Set("FailIfFileNotFound", false)), Succeeds());
}

TEST(TouchFiles, ReplacesTheDateTheTimeOrBoth)
{
    const TScratchFolder folder;
    // Resets the file to the same odd time before each run, so that the parts an action leaves
    // alone can be recognised and no case depends on the one before.
    const auto touched = [&](const TNode& touch) {
        In(folder, "touch -d '2001-02-03 04:05:07.123456789' a");
        EXPECT_THAT(
            RunActions(Variable("When", EncodeDateTime(2010, 1, 2, 3, 4, 5)), Variable("Text", "2011-01-01"), touch),
            Succeeds());
        return TimeOfFile(folder, "a");
    };
    const TNode touch = Touch(folder / "a");
    // The variable holds text and not a date, so the date string of the action still applies.
    EXPECT_EQ(touched(touch.Set("VariableName", "Text")), "2020-06-07 08:09:10.000000000");
    EXPECT_EQ(touched(touch.Set("TouchTime", false)), "2020-06-07 04:05:07.123456789");
    EXPECT_EQ(touched(touch.Set("TouchDate", false)), "2001-02-03 08:09:10.000000000");
    EXPECT_EQ(touched(touch.Set("VariableName", "When")), "2010-01-02 03:04:05.000000000");
    // This compares text, which works because the year comes first.
    EXPECT_GT(touched(touch.Set("UseNow", true)), "2023");
}

TEST(TouchFiles, TouchesTheKindsOfEntryThatItIsTold)
{
    const TScratchFolder folder{{"a", ""}, {"locked", ""}, {"sub/b", ""}, {".hidden/c", ""}};
    In(folder, "chmod 444 locked && ln -s sub link && mkfifo fifo");
    const auto count = [](const TNode& touch) { return RunActions(touch).Property("FileCount"); };
    const TNode touch = Touch(folder / "*").Set("Recurse", true);
    // The total of 2 fits a and sub/b: locked is read-only and .hidden is not entered.
    EXPECT_EQ(count(touch), "2");
    EXPECT_EQ(count(touch.Set("TouchOperation", "toDirs")), "1");
    EXPECT_EQ(count(touch.Set("TouchOperation", "toFilesDirs").Set("TouchReadOnly", true)), "5");
    EXPECT_EQ(In(folder, "stat -c %a locked"), "444");
}

TEST(TouchFiles, GoesOnAfterAFailureAndThenFails)
{
    const TScratchFolder folder{{"sub/b", ""}};
    RunUnprivileged(folder, [&] {
        // A failed assertion leaves the lambda at once, before anything tries to touch the system
        // file behind the link.
        ASSERT_TRUE(IsSandboxed());
        In(folder, "ln -s /etc/passwd a");
        const QString summary = "Processed 1 file(s) before error occurred";
        // The link fails because its target belongs to another user, yet sub/b is still touched,
        // which gives the count of 1.
        EXPECT_THAT(RunActions(Touch(folder / "*").Set("Recurse", true)),
                    FailsWith("Error touching file: " + folder / "a\n" + summary));
        EXPECT_THAT(
            RunActions(FileSet(folder.Path(), "*", true), Touch("").Set("UseFileSet", true).Set("FileSetName", "Set")),
            FailsWith(summary));
    });
}

TEST(GetFileSize, TotalsAFileAPatternOrATree)
{
    // The tree adds up to 1023 + 513 = 1536 bytes, or 1.5 KB: the hidden file .b counts, the
    // hidden folder .git does not. Without the closing slash the path is no longer taken as a tree
    // and gives 0.
    const TScratchFolder folder{{"a", std::string(1023, 'x')}, {"sub/.b", std::string(513, 'x')}, {".git/c", "x"}};
    // The size is 2^32 + 100, so a total cut to 32 bits would come out as 100. The file is sparse
    // and takes up almost no disk space.
    In(folder, "truncate -s 4294967396 .git/huge");
    const std::pair<QString, const char*> cases[] = {
        {folder / "*", "1023 = 1023 bytes"},
        {folder.Path() + '\\', "1536 = 1.5 KB"},
        {folder.Path(), "0 = 0 bytes"},
        {folder / ".git/huge", "4294967396 = 4.00 GB"},
    };
    for (const auto& [name, expected] : cases) {
        const auto run = RunActions(
            Variable("Bytes"), Variable("Text"),
            Action("action.file.size",
                   {{"FileName", name}, {"ValueInBytesVariable", "Bytes"}, {"FormattedSizeVariable", "Text"}}));
        EXPECT_EQ(run["Bytes"] + " = " + run["Text"], expected);
    }
}

} // namespace
} // namespace Quillax::Test
