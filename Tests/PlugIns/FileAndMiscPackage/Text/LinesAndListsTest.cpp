/*
 * Runs the actions that read a text file, write to one, pick one line of a text, or repeat their
 * children for each line or list item. Results are seen through a variable, through the names of
 * the steps that the loops run, or as raw bytes where encoding matters. The read and write tests
 * also settle what happens with files that are missing, too large or in another encoding than the
 * one asked for.
 */
#include "../FileTests.h"
#include "Support/BoundedReads.h"

namespace Quillax::Test {
namespace {

using namespace std::string_literals;

TEST(ReadTextFile, StoresATextThatExpandsToTheFile)
{
    // Text stored in a variable is expanded again when used. Reading therefore doubles "%" and
    // "$", and the step named "%V%" gets the original text back. The NUL is dropped.
    const TScratchFolder folder{{"a", "100% $(x)\0!"s}};
    const TNode read =
        Action("action.text.read", {{"FileName", folder / "a"}, {"JQVariable", "V"}, {"PutContentsInVar", true}});
    const auto run = RunActions(Variable("V"), read, Step("%V%"));
    EXPECT_EQ(run["V"], "100%% $$(x)!");
    EXPECT_EQ(run.Steps(), "100% $(x)!");
    EXPECT_THAT(RunActions(read.Set("FileName", folder / "b")), FailsWith("ERROR - File does not exists: "));
}

TEST(ReadTextFile, RefusesAFileTooLargeToHoldAlsoWhereItTellsNoSize)
{
    UsePackage("JQFile"); // Whose index is larger than the limit.
    const TReadLimitForTest limit(4096);
    const TScratchFolder folder;
    // One byte over the limit is enough to be refused, and the message can name the size because a
    // regular file has one.
    ShellOutput("truncate -s 4097 " + ShellWord(folder / "big"));
    // A pipe has no size to ask for, so the limit can only be noticed while reading. That is why
    // its message says "holds more than" and gives no figure.
    const TFedPipe pipe(folder / "pipe", 4097);
    const auto read = [](const QString& file) { return RunActions(Action("action.text.read", {{"FileName", file}})); };
    const QString allows = "4096 bytes that the setting MaxZipEntrySize allows";
    EXPECT_THAT(read(folder / "big"),
                FailsWith("Too large to read: " + folder / "big" + " is 4097 bytes, larger than the " + allows));
    EXPECT_THAT(read(pipe.Path()), FailsWith("Too large to read: " + pipe.Path() + " holds more than the " + allows));
}

TEST(ReadTextFile, AFailingScriptStopsNothing)
{
    const TScratchFolder folder{{"a", "a\r\nb\nc\n"}};
    // The script throws on each line, yet it is called for the next one and the action succeeds.
    // The line arrives without its "\r\n" or "\n".
    const auto run =
        RunActions(Variable("V", ""), Action("action.text.read", {{"FileName", folder / "a"}})
                                          .Script("OnReadLine", "JQVariables.V += LineText + '|'; throw 1;"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run["V"], "a|b|c|");
}

TEST(WriteToTextFile, FollowsTheEncodingAndLineEndsOfTheFile)
{
    // Pushes the first line end, or the only byte outside ASCII, 5000 characters into the file,
    // where a look at just its beginning would miss it.
    const std::string longLine(5000, 'x');
    // What the file already holds decides over the Encoding asked for, which counts only when the
    // file is empty or overwritten. Text added at either end is set off by a line end in the
    // file's style, even after a final one: "a\r\n" plus "b" gives "a\r\n\r\nb". An empty file
    // gets a byte order mark with toStart but not with toEnd. Overwriting with empty content
    // leaves the file alone.
    const struct {
        std::string Before;
        QString Position, Content, Encoding;
        std::string After;
    } cases[] = {
        {"a", "toEnd", "é\r\nb", "UTF16", "a\n\xC3\xA9\nb"},
        {"a\r\n", "toEnd", "b\r\nc", "ANSI", "a\r\n\r\nb\r\nc"},
        {longLine + "\r\n", "toEnd", "b", "ANSI", longLine + "\r\n\r\nb"},
        {"\n" + longLine + "\xE9", "toEnd", "é", "UTF8", "\n" + longLine + "\xE9\n\xE9"},
        {"\xFF\xFE\x61\0"s, "toEnd", "b", "ANSI", "\xFF\xFE\x61\0\n\0b\0"s},
        {"", "toEnd", "é", "UTF8", "\xC3\xA9"},
        {"\xC3\xA9", "toStart", "X", "UTF8", "X\n\xC3\xA9"},
        {"\xEF\xBB\xBF\x61\r\n", "toStart", "X", "ANSI", "\xEF\xBB\xBFX\r\na\r\n"},
        {"", "toStart", "X", "UTF8", "\xEF\xBB\xBFX"},
        {"a\r\n", "toOverwrite", "X\r\n", "UFT16BE", "\xFE\xFF\0X\0\n"s},
        {"a", "toOverwrite", "", "ANSI", "a"},
    };
    for (const auto& [before, position, content, encoding, after] : cases) {
        const TScratchFolder folder{{"a", before}};
        EXPECT_THAT(RunActions(Action("action.text.write", {{"FileName", folder / "a"},
                                                            {"NewContent", content},
                                                            {"WriteToPosition", position},
                                                            {"Encoding", encoding}})),
                    Succeeds());
        EXPECT_EQ(folder.Read("a"), after) << position;
    }
}

TEST(WriteToTextFile, CreatesAFileOnlyWhenAsked)
{
    const TScratchFolder folder;
    const TNode write =
        Action("action.text.write", {{"FileName", folder / "a"}, {"NewContent", "x"}, {"Unicode", true}});
    EXPECT_THAT(RunActions(write), FailsWith("ERROR - File doesn't exist: "));
    // Empty content is accepted silently by default, as the last row of the table above shows;
    // switching IgnoreNoContent off turns it into an error.
    EXPECT_THAT(RunActions(write.Set("NewContent", "").Set("IgnoreNoContent", false)), FailsWith("Nothing to write"));
    EXPECT_THAT(RunActions(write.Set("CreateIfNotExists", true)).Log(), HasText("to beginning of text file"));
    // With Unicode set, a new file starts with a byte order mark and is written as little-endian
    // UTF-16.
    EXPECT_EQ(folder.Read("a"), "\xFF\xFEx\0"s);
}

TEST(GetTextAtIndex, TakesTheChosenItem)
{
    const TScratchFolder folder{{"a", "one\ntwo\r\nthree\n"}};
    // Returns the error text when the run fails, so that an expectation can check a result or a
    // failure the same way. The parameter is a copy because the output variable is added to it.
    const auto get = [&](TProperties properties) {
        properties.push_back({"OutVariable", "V"});
        const auto run = RunActions(Variable("V"), Action("action.text.getline", properties));
        return run.Succeeded() ? run["V"] : run.Errors();
    };
    const TProperty useFile{"UseFile", true}, file{"FileName", folder / "a"}, byIndex{"LineToGet", "tlIndex"};
    EXPECT_EQ(get({useFile, file}), "one");
    // The index counts from 0, so 1 takes the second line; without LineToGet the first line is
    // taken.
    EXPECT_EQ(get({useFile, file, byIndex, {"LineIndex", 1}}), "two");
    EXPECT_EQ(get({useFile, file, {"LineToGet", "tlLast"}}), "three");
    // No separator character is given, so this also shows that the custom separator is a comma by
    // default.
    EXPECT_EQ(get({{"SourceText", "x,y,z"}, {"LineSepType", "tlsCustom"}, byIndex, {"LineIndex", 2}}), "z");
    EXPECT_THAT(get({useFile, file, byIndex, {"LineIndex", 5}}), HasText("Not text was found at index [5]"));
    EXPECT_THAT(get({}), HasText("Unable to read line [First]. No text was provided."));
    EXPECT_THAT(get({useFile, {"FileName", folder / "b"}}), HasText("Unable to load ["));
}

TEST(FileContentsIterator, RunsOnceForEachLine)
{
    const TScratchFolder folder{{"a", "a\r\n\nb\n"}};
    const TNode loop =
        Action("action.iterator.text", {{"TextFileName", folder / "a"}, {"VariableName", "V"}}, Step("<%V%>"));
    // The empty line in the middle is an item of its own, but the final line end does not begin a
    // fourth one.
    EXPECT_EQ(RunActions(Variable("V"), loop).Steps(), "<a> <> <b>");
    EXPECT_THAT(RunActions(Variable("V"), loop.Set("TextFileName", folder / "b")), FailsWith("File doesn't exist"));
}

TEST(ListIterator, SplitsTheExpandedList)
{
    const auto loop = [](TProperties properties) {
        properties.push_back({"JQVariable", "V"});
        return RunActions(Variable("V"), Variable("Lines", "x\ny\n"), Password("P", "hunter2"),
                          Action("action.iterator.list", properties, Step("<%V%>")));
    };
    const TProperty custom{"ListSeparator", "lsCharacter"}, keepBlank{"SkipBlankLines", false};
    // The list is expanded before it is split, so "%Lines%" adds the items "x" and "y". Blank
    // lines are skipped, but a line holding a space is not blank.
    EXPECT_EQ(loop({{"ListOfItems", "a\r\n\r\n\r\n \r\n%Lines%"}}).Steps(), "<a> < > <x> <y>");
    EXPECT_EQ(loop({{"ListOfItems", "a\r\n\r\nb"}, keepBlank}).Steps(), "<a> <> <b>");
    // With another separator, line ends are ordinary characters and stay inside the item.
    EXPECT_EQ(loop({{"ListOfItems", "a\tb\r\nc"}, {"ListSeparator", "lsTab"}}).Steps(), "<a> <b\r\nc>");
    // The separator may be longer than one character. "x\r\ny----z--" splits at each "--" into
    // "x\r\ny", an empty item and "z", and the final separator adds nothing.
    EXPECT_EQ(loop({{"ListOfItems", "x\r\ny----z--"}, custom, keepBlank, {"SeparatorChar", "--"}}).Steps(),
              "<x\r\ny> <> <z>");
    EXPECT_THAT(loop({custom, {"SeparatorChar", ""}}),
                FailsWith("Error while searching for items : Failed to expand list of items."));
    // An item that comes from a password must not appear when the loop logs its items.
    EXPECT_THAT(loop({{"ListOfItems", "a\r\n%P%"}}).Log(), Not(HasText("hunter2")));
}

TEST(ListIterator, ScriptsKnowItsSeparators)
{
    const TNode loop = Action("action.iterator.list", {{"ListOfItems", "a,b"}, {"JQVariable", "V"}}, Step("%V%"));
    // Split by lines, "a,b" would be a single item. The script changes the separator before the
    // list is split, and the default character is a comma, so two steps run.
    EXPECT_EQ(RunActions(Variable("V"), loop.Script("OnFirstRun", "Action.ListSeparator = lsCharacter;")).Steps(),
              "a b");
}

} // namespace
} // namespace Quillax::Test
