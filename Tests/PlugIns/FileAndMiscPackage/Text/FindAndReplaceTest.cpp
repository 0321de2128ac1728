/*
 * Runs the actions that rewrite text files by finding, replacing, expanding variables or writing,
 * and compares the resulting files byte by byte. The builders at the top supply a working default
 * action, and each test overrides the properties it is about. Tests named RewritingText state what
 * several of these actions share, such as keeping encodings, links and the old content on failure.
 * TextFind and TextReplace cover the options and scripts of one action each. Many tests run
 * several actions on one file, so the expected content depends on their order.
 */
#include "../FileTests.h"
#include "Platform/Files/KnownFolders.h"

namespace Quillax::Test {
namespace {

using namespace std::string_literals;

// The properties are applied after those of the builder, so a test can override a default such as
// ReplacementMode as well as add to it.
TNode Configured(TNode node, const TProperties& properties)
{
    for (const auto& [name, value] : properties)
        node = node.Set(name, value);
    return node;
}

TNode FindIn(const QString& file, const QString& search, const QString& replacement, const TProperties& more = {})
{
    return Configured(Action("action.text.find", {{"SourcePath", file},
                                                  {"SearchString", search},
                                                  {"ReplacementText", replacement},
                                                  {"ReplacementMode", "trOriginalFile"}}),
                      more);
}

// DoReplaceText enables only the text pass; a test that also wants variables in the file expanded
// adds DoReplaceVariables.
TNode ReplaceIn(const QString& file, const QString& search, const QString& replacement, const TProperties& more = {})
{
    return Configured(
        Action("action.text.replace",
               {{"Filename", file}, {"SearchText", search}, {"ReplaceText", replacement}, {"DoReplaceText", true}}),
        more);
}

TNode ExpandIn(const QString& file)
{
    return Action("action.variables.replace", {{"SourceFile", file}});
}

// File contents are raw bytes, because many cases are not valid UTF-8 or contain a byte order
// mark. Only the search and replacement are text.
struct TCase {
    std::string Before;
    QString Search;
    QString Replacement;
    TProperties Options;
    std::string After;
};

// Takes either builder, as both have the same signature. Default arguments are lost through a
// function pointer, so the options are passed even when empty. Each case gets its own folder, so
// none sees the result of another.
void CheckCases(decltype(FindIn) action, const std::vector<TCase>& cases)
{
    for (const TCase& each : cases) {
        const TScratchFolder folder{{"a", each.Before}};
        EXPECT_THAT(RunActions(action(folder / "a", each.Search, each.Replacement, each.Options)), Succeeds());
        EXPECT_EQ(folder.Read("a"), each.After) << each.Search;
    }
}

TEST(RewritingText, ChangesOnlyTheWordWhateverTheEncodingAndLineEnds)
{
    // The text around the word mixes line ends, holds a NUL, breaks the rules of UTF-8 or begins
    // with a byte order mark, once with an invalid byte after it. The s suffix keeps the embedded
    // NUL, where a plain literal would end.
    const std::pair<std::string, std::string> surroundings[] = {
        {"a\n", "\nb\n"},         {"a\r\n", "\r\nb"},     {"a\rb\n\0"s, "\r\n\n"},      {"caf\xE9 \x81", "\x80"},
        {"caf\xC3\xA9 ", "\n\n"}, {"\xEF\xBB\xBF", "\n"}, {"\xEF\xBB\xBF\xFF ", " \t"},
    };
    const auto check = [](const std::string& before, const std::string& after) {
        const TScratchFolder folder{{"find", before}, {"replace", before}, {"expand", before}};
        // "%%V%%" is the escaped form and searches for the literal "%V%", while the replacement
        // "%V%" expands to "new". The third action expands the file's own text, so all three must
        // arrive at the same bytes.
        EXPECT_THAT(RunActions(Variable("V", "new"), FindIn(folder / "find", "%%V%%", "%V%"),
                               ReplaceIn(folder / "replace", "%%V%%", "%V%"), ExpandIn(folder / "expand")),
                    Succeeds());
        for (const char* name : {"find", "replace", "expand"})
            EXPECT_EQ(folder.Read(name), after) << name;
    };
    for (const auto& [head, tail] : surroundings)
        check(head + "%V%" + tail, head + "new" + tail);
    // The same edit in UTF-16, little-endian and then big-endian, as told by the byte order mark.
    // Each character takes two bytes, and the mark and the byte order must survive.
    check("\xFF\xFE\xE9\0%\0V\0%\0\n\0"s, "\xFF\xFE\xE9\0n\0e\0w\0\n\0"s);
    check("\xFE\xFF\0\xE9\0%\0V\0%\0\n"s, "\xFE\xFF\0\xE9\0n\0e\0w\0\n"s);
}

TEST(RewritingText, ALinkedScriptStaysLinkedAndExecutable)
{
    const TScratchFolder folder{{"real", "echo a b %V%\n"}};
    In(folder, "chmod 750 real && ln -s real link");
    const QString link = folder / "link";
    // The edits build on each other: "echo a b %V%" becomes "echo 1 b %V%", then "echo 1 2 %V%"
    // and then "echo 1 2 3". The last action puts the first lines of a script in front. Its "\r\n"
    // has to become the file's "\n", or the system would look for an interpreter whose name ends
    // in a carriage return.
    EXPECT_THAT(
        RunActions(Variable("V", "3"), FindIn(link, "a", "1"), ReplaceIn(link, "b", "2"), ExpandIn(link),
                   Action("action.text.write",
                          {{"FileName", link}, {"NewContent", "#!/bin/sh\r\nset -e"}, {"WriteToPosition", "toStart"}})),
        Succeeds());
    // Replacing the link by a regular file, or the target by a new file with default permissions,
    // would show up here.
    EXPECT_EQ(In(folder, "readlink link && stat -c %a real && ./link"), "real\n750\n1 2 3");
    // No temporary file may be left next to the two names.
    EXPECT_EQ(Listing(folder), "link real");
}

TEST(RewritingText, AFullDiskLeavesTheFileAsItWas)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // The disk holds 65536 bytes and the variable 100000 characters, so the new content can
        // never fit.
        MountSmallDisk(folder / "disk", 64 * 1024);
        // This one line suits all the actions: "x" is there to be found, and "%Big%" is there to
        // be expanded.
        folder.Write("disk/a", "x %Big%\n");
        const QString file = folder / "disk/a";
        const TNode write = Action("action.text.write", {{"FileName", file}, {"NewContent", "%Big%"}});
        for (const TNode& action :
             {FindIn(file, "x", "%Big%"), ReplaceIn(file, "x", "%Big%"), ExpandIn(file), write,
              write.Set("WriteToPosition", "toStart"), write.Set("WriteToPosition", "toOverwrite")}) {
            EXPECT_THAT(RunActions(Variable("Big", QString(100'000, u'b')), action), FailsWith("No space left"));
            // Writing in place would already have cut or overwritten the file when the space ran
            // out. The listing below also rules out a partial copy left beside it.
            EXPECT_EQ(folder.Read("disk/a"), "x %Big%\n");
            EXPECT_EQ(Listing(folder, "disk"), "a");
        }
    });
}

TEST(RewritingText, RefusesReadOnlyFilesAndCharactersThatWouldBeLost)
{
    AsEitherUser([](const TScratchFolder& folder) {
        folder.Write("a", "x");
        folder.Write("old", "x\xE9");
        In(folder, "chmod 444 a");
        const TNode find = FindIn(folder / "a", "x", "y");
        EXPECT_THAT(RunActions(find), FailsWith("An error occurred:\nUnable to delete destination file."));
        // The same read-only file is reported in different words when it comes from a file set, so
        // both routes are tried.
        EXPECT_THAT(RunActions(FileSet(folder.Path(), "a"), find.Set("UseFileSet", true).Set("FileSetName", "Set")),
                    FailsWith("File " + folder / "a" + " could not be overwritten."));
        const TNode write = Action("action.text.write", {{"FileName", folder / "a"}, {"NewContent", "y"}});
        EXPECT_THAT(RunActions(write), FailsWith("Error writing to text file:"));
        EXPECT_THAT(RunActions(write.Set("WriteToPosition", "toStart")), FailsWith("Could not open target file"));
        // The byte E9 alone is not valid UTF-8, so the file counts as text in a single-byte
        // encoding, which has no place for this letter. The edit must fail rather than write a
        // substitute.
        EXPECT_THAT(RunActions(FindIn(folder / "old", "x", "Ж")), FailsWith("Unable to write to:"));
        EXPECT_EQ(folder.Read("a") + folder.Read("old"), "xx\xE9");
    });
}

TEST(RewritingText, APathThatNamesNothingHereChangesNothing)
{
    const TScratchFolder folder{{"work/a", "x"}};
    RunSandboxed(folder, [&] {
        // The bare name "a" depends on the current folder. A file created by mistake under a
        // relative name would also land here, where the listing finds it.
        ASSERT_TRUE(SetCurrentFolder(folder / "work"));
        // A backslash is an ordinary character in file names on this platform. Taken literally,
        // the last two paths would create oddly named files in the current folder instead of
        // failing.
        for (const QString& path : {u" "_s, u"C:\\b"_s, u'\\' + folder / "work/b"}) {
            const TNode actions[] = {
                FindIn("a", "x", "y", {{"ReplacementMode", "trDestinationFile"}, {"DestinationFile", path}}),
                ReplaceIn("a", "x", "y", {{"NewFileName", path}}),
                ExpandIn("a").Set("WriteBackToSource", false).Set("DestFile", path),
                Action("action.text.write", {{"FileName", path}, {"NewContent", "y"}, {"CreateIfNotExists", true}}),
                Action("action.variables.save", {{"INIFile", path}, {"Variables", "V"}}),
                Action("action.ini.write",
                       {{"IniFile", path}, {"Section", "s"}, {"ValueName", "k"}, {"AllowCreate", true}})};
            for (const TNode& action : actions)
                EXPECT_THAT(RunActions(Variable("V", "v"), action), Not(Succeeds())) << path;
        }
        EXPECT_EQ(Listing(folder, "work"), "a");
        EXPECT_EQ(folder.Read("work/a"), "x");
    });
}

TEST(TextFind, ReplacesOnceInAFileThatASetAlsoNamesThroughALink)
{
    const TScratchFolder folder{{"real", "1.0"}};
    In(folder, "ln -s real link");
    EXPECT_THAT(RunActions(FileSet(folder.Path(), "*"),
                           FindIn({}, "1.0", "1.0.1", {{"UseFileSet", true}, {"FileSetName", "Set"}})),
                Succeeds());
    EXPECT_EQ(folder.Read("real"), "1.0.1");
}

TEST(TextFind, MatchesAndReplacesByItsOptions)
{
    const TProperty regex{"MatchRegExpr", true}, substitute{"Substitute", true}, wild{"MatchWildcards", true};
    // Without an option, "." and "$0" are literal. With Substitute, "$1" is what the first
    // wildcard matched, "12" or nothing, and "$0" and "$&" stay as they are. A wildcard stops at
    // the line end, so "k=*" spares the "z". A "\r\n" in the search also matches "\n", and both
    // replacements get "\n", the first line end of that file. In the lookbehind case "$1" gives 1
    // and the other three references together add just one more 1, not the rest of the line.
    CheckCases(FindIn, {
                           {"a.b axb", "a.b", "$0", {}, "$0 axb"},
                           {"a12b\r\nab", "a*b", "<$1$0$&>", {wild, substitute}, "<12$0$&>\r\n<$0$&>"},
                           {"cat concat", "CAT", "x", {{"WholeWords", true}, {"CaseSensitive", false}}, "x concat"},
                           {"a\r\nab\r\na\n", "a", "x", {{"WholeLinesOnly", true}}, "x\r\nab\r\nx\n"},
                           {"aaa", "a", "x", {{"MatchType", "mtFirstOnly"}}, "xaa"},
                           {"aaa", "a", "x", {{"MatchType", "mtLastOnly"}}, "aax"},
                           {"a\nb a\r\nb", "a\r\nb", "1\r\n2", {}, "1\n2 1\n2"},
                           {"a", "a", "%%", {{"ExpandVarsWhenReplacing", false}}, "%%"},
                           {"", "*", "x", {wild}, ""},
                           {"k=1\r\nz", "k=*", "k=2", {wild}, "k=2\r\nz"},
                           {"a", "a", "é", {}, "\xC3\xA9"},
                           {"a", "a", "b", {{"WriteBOM", true}}, "\xEF\xBB\xBF\x62"},
                           {"V1 v2", "v(\\d)", "$1", {regex, substitute, {"CaseSensitive", false}}, "1 2"},
                           {"k=1; k=2", "(?<=k=)(\\d)", "[$`$1$'$_]", {regex, substitute}, "k=[11]; k=[22]"},
                       });
}

TEST(TextFind, WritesOtherDestinationsEvenWithoutAMatch)
{
    const TScratchFolder folder;
    // The text "ab" has no "z", so the first two runs of this action copy the input unchanged to
    // their destinations.
    const TNode find = FindIn({}, "z", "y", {{"UseVariable", true}, {"JQVariable", "In"}});
    const auto run = RunActions(Variable("In", "ab"), Variable("Out"),
                                find.Set("ReplacementMode", "trDestinationFile").Set("DestinationFile", folder / "out"),
                                find.Set("ReplacementMode", "trDestinationVariable").Set("DestinationVariable", "Out"),
                                find.Set("SearchString", "a"));
    // The new file is UTF-16 in little-endian order without a byte order mark.
    EXPECT_EQ(folder.Read("out"), "a\0b\0"s);
    // With the default mode the source variable itself is rewritten, so "In" ends as "yb" while
    // "Out" holds the unchanged "ab".
    EXPECT_EQ(run["Out"] + run["In"], "abyb");
}

TEST(TextFind, CountsAFileSetByFileOrInTotal)
{
    const TScratchFolder folder{{"1", "x x"}, {"2", "none"}, {"3", "x"}};
    const TNode set = FileSet(folder.Path(), "*");
    const TNode find = FindIn({}, "x", "y", {{"UseFileSet", true}, {"FileSetName", "Set"}});
    // Counting all matches adds up the files, here 2 + 0 + 1 = 3, and trNone leaves them unchanged
    // for the checks below.
    const TNode count = find.Set("ReplacementMode", "trNone").Set("FileSetCountAllMatches", true);
    EXPECT_EQ(
        RunActions(Variable("N"), set, count.Set("TextFindBehaviour", "tfPutIntoVar").Set("PutCountIntoVar", "N"))["N"],
        "3");
    EXPECT_THAT(RunActions(set, count.Set("TextFindBehaviour", "tfFailOnMore")), FailsWith("too many matches."));
    EXPECT_THAT(RunActions(set, find.Set("TextFindBehaviour", "tfFailOnLess")), FailsWith("insufficient matches."));
    // Without the total, each file is judged by itself. File "1" was already rewritten to "y y"
    // when "2" failed for want of a match, and "3" was never reached.
    EXPECT_EQ(folder.Read("1") + folder.Read("3"), "y yx");
    // The set belongs to the run that defined it, and this run has no FileSet action.
    EXPECT_THAT(RunActions(find), FailsWith("FileSet Set not found."));
    EXPECT_THAT(RunActions(find.Set("ReplacementMode", "trDestinationFile")), FailsWith("single destination file."));
}

TEST(TextFind, ScriptsSeeEachMatchAndCanEndTheAction)
{
    const TScratchFolder folder{{"a", "a1 b2"}};
    const TNode find = FindIn(folder / "a", "\\w(\\d)", "-", {{"MatchRegExpr", true}});
    // The first match has been accepted when the script throws at the second. The file is still
    // unchanged afterwards, because nothing is written until all matches are done.
    EXPECT_THAT(RunActions(find.Script("OnFindText", "if (Count == 2) throw 1;")), FailsWith("OnFindText failed."));
    auto hanging = Prepare(find.Script("OnFindText", "Action.Echo('found'); Action.Sleep(600000);"));
    EXPECT_THAT(hanging.Start().AwaitLine("found").Terminate(), FailsWith("Terminated."));
    EXPECT_EQ(folder.Read("a"), "a1 b2");

    // Count starts at 1, Offset at 0, and ReplaceText begins as "-" for each match. So "a1" gives
    // "-" + "a1" + 1 + 0, and "b2" gives "-" + "b2" + 2 + 3. OnMatchGroup also runs for group 0,
    // the whole match: "a1" + 1 + 0 and then "1" + 1 + 1 for the digit.
    const auto run = RunActions(
        Variable("Seen", ""), find.Script("OnFindText", "ReplaceText += FoundText + Count + Offset;")
                                  .Script("OnMatchGroup", "JQVariables.Seen += Text + MatchIndex + GroupIndex + ' ';"));
    EXPECT_EQ(folder.Read("a"), "-a110 -b223");
    EXPECT_EQ(run["Seen"], "a110 111 b220 221 ");
}

TEST(RewritingText, AFileThatAScriptOfTheEditChangesIsLeftAsTheScriptLeftIt)
{
    // The edit holds the file's lock while its scripts run, and a program that they start writes the file meanwhile.
    const TScratchFolder folder{{"a", "x"}};
    const QString append = "RunProcess('sh', '-c \"printf +theirs >> a\"', true, true, '" + folder.Path() + "');";
    for (const TNode& edit : {FindIn(folder / "a", "x", "y").Script("OnFindText", append),
                              ReplaceIn(folder / "a", "x", "y").Script("OnFindText", append)})
        EXPECT_THAT(RunActions(edit), FailsWith("Another writer changed " + folder / "a"));
    // Both programs' additions are there and the "x" is still an "x". Had an edit written its
    // result, it would have replaced what was added during its scripts.
    EXPECT_EQ(folder.Read("a"), "x+theirs+theirs");
}

TEST(TextFind, KeepsPasswordsOutOfTheLog)
{
    const TScratchFolder folder{{"a", "key hunter.2"}};
    const auto run = RunActions(Password("P", "hunter.2"), FindIn(folder / "a", "key %P%", "gone"));
    EXPECT_EQ(folder.Read("a"), "gone");
    // The search is logged with the password masked, though the action has to look for its real
    // text, as the changed file shows.
    EXPECT_THAT(run.Log(), HasText("Expression to Match is : key *****"));
    EXPECT_THAT(run.Transcript(), Not(HasText("hunter")));
}

TEST(TextReplace, MatchesAndReplacesByItsOptions)
{
    const TProperty words{"WholeWordsOnly", true}, regex{"MatchRegularExpression", true};
    // DoRepeat limits the replacements in the whole file, so two are used up in the first line. A
    // full stop ends a word but a tab does not. An empty search changes nothing, even as a regular
    // expression. With a regular expression, "$0" is still literal, case is ignored unless asked
    // otherwise, and the file is saved as UTF-8 with a byte order mark unless WriteBOM is off: E9
    // becomes C3 A9.
    CheckCases(ReplaceIn, {
                              {"a a a\na\n", "a", "x", {{"DoRepeat", 2}}, "x x a\na\n"},
                              {"concat cat. cat\tdog", "cat", "x", {words}, "concat x. cat\tdog"},
                              {"11 1", "1", "x", {words}, "11 x"},
                              {"Aa", "a", "x", {{"CaseSensitive", false}}, "xx"},
                              {"a", "", "x", {}, "a"},
                              {"a", "", "x", {regex}, "a"},
                              {"A1b2\n", "a|2", "$0", {regex}, "\xEF\xBB\xBF$01b$0\n"},
                              {"\xE9\x31", "\\d", "x", {regex, {"WriteBOM", false}}, "\xC3\xA9x"},
                          });
}

TEST(TextReplace, MakesBothPassesBeforeItWritesOnce)
{
    const TScratchFolder folder{{"a", "%V% 2\n"}};
    // Variables are expanded before the text is searched: "%V% 2" becomes "v1 2", and then both
    // digits are replaced, giving "vx x". The "1" came from the variable, so the other order would
    // leave it.
    const TNode replace = ReplaceIn(folder / "a", "\\d", "x",
                                    {{"MatchRegularExpression", true},
                                     {"DoReplaceVariables", true},
                                     {"WriteBOM", false},
                                     {"NewFileName", folder / "b"}});
    const TNode variable = Variable("V", "v1");
    // A script that throws in the text pass must also keep the result of the variable pass from
    // being written.
    EXPECT_THAT(RunActions(variable, replace.Script("OnFindText", "throw 1;")), Not(Succeeds()));
    EXPECT_FALSE(folder.Exists("b"));
    // Two replacements are fewer than three, so the action fails, but only after it has written
    // "b". The minimum is a check on the result and does not hold the result back.
    EXPECT_THAT(RunActions(variable, replace.Set("FailOnFewReplacements", true).Set("FailMinimumCount", 3)),
                FailsWith("Failing because less than 3 replacements were made."));
    EXPECT_EQ(folder.Read("a") + folder.Read("b"), "%V% 2\nvx x\n");
}

TEST(TextReplace, ScriptsVetoReplacementsOrTakeWholeLines)
{
    const TScratchFolder folder{{"a", "a a a\nb\n"}};
    // Here Count starts at 0. The script lets the first match become "x0", vetoes the second and
    // lets the third become "x2", which makes 3 found and 2 replaced.
    const TNode replace =
        ReplaceIn(folder / "a", "a", "x").Script("OnFindText", "DoReplace = Count != 1; ReplaceText += Count;");
    EXPECT_THAT(RunActions(replace).Log(), HasText("3 matches found, 2 replaced in file : " + folder / "a"));
    // The line is now "x0 a x2". As OnProcessLine supplies the whole line, its "a" ends as "A" and
    // not as a replacement. The line "b" has no match, so the script does not touch it.
    EXPECT_THAT(RunActions(replace.Script("OnProcessLine", "LineText = LineText.toUpperCase();")), Succeeds());
    EXPECT_EQ(folder.Read("a"), "X0 A X2\nb\n");
}

} // namespace
} // namespace Quillax::Test
