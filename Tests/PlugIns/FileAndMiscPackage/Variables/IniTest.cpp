/*
 * Runs the actions that write, erase, read and loop over INI entries on small files in a scratch
 * folder, and compares the file's full text, a variable, the steps or the log with what is
 * expected. Most actions come from IniAction and are then varied with Set, which gives a changed
 * node and leaves the original for the next case. Actions passed to one RunActions call run in
 * order on the same file, so later ones see what earlier ones wrote.
 */
#include "../FileTests.h"

namespace Quillax::Test {
namespace {

TNode IniAction(const QString& kind, const QString& file, const QString& name)
{
    // The section is spelled with spaces around it on purpose. The files have [main] or [Main], so
    // the tests pass only if the name is trimmed and matched without regard to case.
    return Action("action.ini." + kind, {{"IniFile", file}, {"Section", " Main "}, {"ValueName", name}});
}

TEST(WriteIni, EditsEntriesAndKeepsTheRest)
{
    const TScratchFolder folder{
        {"a.ini", "; top\r\n[main]\r\nName = old\r\nGone=1\r\n[Old]\r\nx=1\r\n; last\r\n[Z]\r\n"}};
    const auto write = [&](const QString& name, const QString& value) {
        return IniAction("write", folder / "a.ini", name).Set("NewValue", value);
    };
    // "NAME" must find "Name", a blank value deletes an entry only where DeleteIfBlank is set, and
    // "true" as a Boolean is stored as 1.
    EXPECT_THAT(RunActions(write("NAME", "né"), write("Gone", "").Set("DeleteIfBlank", true), write("Empty", ""),
                           write("Flag", "true").Set("ValueType", "vtBool"),
                           write("N", "-990234").Set("ValueType", "vtInteger"),
                           Action("action.ini.erasesection", {{"IniFile", folder / "a.ini"}, {"Section", "old"}})),
                Succeeds());
    // The edited entry keeps its spelling and the spaces around its equals sign, and new entries
    // get the file's CRLF. The comment above [Z] outlives the erased section before it.
    EXPECT_EQ(folder.Read("a.ini"),
              "; top\r\n[main]\r\nName = né\r\nEmpty=\r\nFlag=1\r\nN=-990234\r\n; last\r\n[Z]\r\n");
    // A second, independent parser has to agree on the result. It lower-cases entry names, hence
    // 'flag' and 'n'.
    EXPECT_EQ(In(folder, "python3 -c \"import configparser as c; p = c.ConfigParser(); p.read('a.ini', 'utf8');"
                         " print(p.sections(), p['main'].getboolean('flag'), p['main'].getint('n'))\""),
              "['main', 'Z'] True -990234");
}

TEST(WriteIni, LinesWithoutAValueStayWithTheirSection)
{
    const TScratchFolder folder{{"a.ini", "[Main]\nlist =\n  one\n\n[Old]\nx=1\nskip-checks\n# on Z\n[Z]\n"}};
    EXPECT_THAT(RunActions(IniAction("write", folder / "a.ini", "k").Set("NewValue", "v"),
                           Action("action.ini.erasesection", {{"IniFile", folder / "a.ini"}, {"Section", "Old"}})),
                Succeeds());
    // The indented "one" continues the value of list, so the new entry goes below it but above the
    // blank line. "skip-checks" goes with its section, while the comment directly above [Z] stays.
    EXPECT_EQ(folder.Read("a.ini"), "[Main]\nlist =\n  one\nk=v\n\n# on Z\n[Z]\n");
}

TEST(WriteIni, RefusesAndChangesNothing)
{
    const TScratchFolder folder{{"a.ini", "[Main]\n"}, {"locked.ini", "[Main]\n"}};
    In(folder, "chmod 444 locked.ini");
    const TNode write = IniAction("write", folder / "a.ini", "k").Set("NewValue", "v");
    // Each case changes one setting of a write that would otherwise succeed, so the error can come
    // only from that setting. The value with a line break would have become two entries.
    const std::pair<TNode, QString> cases[] = {
        {write.Set("IniFile", "a.ini"), "No path to the Ini File specified!"},
        {write.Set("IniFile", folder / "new.ini"), "File does not Exist!"},
        {write.Set("IniFile", folder / "locked.ini"), " is marked as Read Only!"},
        {write.Set("Section", " "), "Unable to Write to Section :  \nSection Name not specified"},
        {write.Set("NewValue", "%Nope%"), "Unable to Write Value to Ini File : %Nope%\n"},
        {write.Set("NewValue", "a\r\nadmin=1"), "Unable to Write to Ini File : "},
        {write.Set("ValueType", "vtInteger"), "New Value is not an integer : v"},
        {write.Set("ValueType", "vtBool"), "Unable to Write to Ini File : "},
    };
    for (const auto& [action, error] : cases)
        EXPECT_THAT(RunActions(action), FailsWith(error));
    // This must come before the next run, which creates new.ini. The pattern takes in every file,
    // so text written to a new file would show as well.
    EXPECT_EQ(In(folder, "cat *"), "[Main]\n[Main]");
    EXPECT_THAT(RunActions(write.Set("IniFile", folder / "new.ini").Set("AllowCreate", true)), Succeeds());
    EXPECT_EQ(folder.Read("new.ini"), "[Main]\nk=v\n");
}

TEST(ReadIni, ReadsByTypeWithADefault)
{
    const TScratchFolder folder{{"a.ini", "[main]\ntext=%W%!\nflag=1\nn=0x10\n"}};
    const auto read = [&](const QString& name, const QString& type, const QString& fallback, bool expand = false) {
        const auto run = RunActions(Variable("V"), Variable("W", "w"),
                                    IniAction("read", folder / "a.ini", name)
                                        .Set("VariableName", "V")
                                        .Set("ValueType", type)
                                        .Set("DefaultValue", fallback)
                                        .Set("ExpandVariablesInValue", expand));
        // A failed run gives its first error line in place of the value, so that both outcomes can
        // be compared through one return type.
        return run.Succeeded() ? run.Value("V") : TVariant(run.Lines(TStatusTag::Error).first());
    };
    EXPECT_EQ(read("text", "vtString", ""), TVariant("%W%!"));
    EXPECT_EQ(read("text", "vtString", "", true), TVariant("w!"));
    // The default is expanded even though expansion is off for values that come from the file.
    EXPECT_EQ(read("none", "vtString", "%W%"), TVariant("w"));
    EXPECT_EQ(read("flag", "vtBool", " False"), TVariant(true));
    EXPECT_EQ(read("n", "vtInteger", "5"), TVariant(16));
    // An entry that is no integer counts like a missing one and yields the default.
    EXPECT_EQ(read("text", "vtInteger", "-99098700"), TVariant(-99098700));
    // The default is checked even where it is not needed: n holds 0x10, which reads well as 16,
    // yet the bad default fails the action.
    EXPECT_THAT(read("n", "vtInteger", "five").ToString(), HasText("five : is not an integer"));
    EXPECT_THAT(read("flag", "vtBool", "").ToString(), HasText("Default Value is not True or False"));
}

TEST(IniActions, KeepPasswordsOutOfTheLog)
{
    const TScratchFolder folder{{"a.ini", ""}};
    const TNode write = IniAction("write", folder / "a.ini", "k").Set("NewValue", "%P%");
    const TNode read = IniAction("read", folder / "a.ini", "k").Set("VariableName", "Q");
    // The plain write follows the integer one and so decides what k holds for the last read. The
    // read before it takes the password from its default, which is another way into the log.
    const auto run = RunActions(Password("P", "0987654321"), Password("Q", ""), write.Set("ValueType", "vtInteger"),
                                write, read.Set("ValueName", "none").Set("DefaultValue", "%P%"), read);
    EXPECT_EQ(run["Q"], "0987654321");
    // The leading zero is left out of the search, so that the password is also found where it was
    // converted to a number.
    EXPECT_THAT(run.Transcript(), Not(HasText("987654321")));
}

TEST(IniIterator, RunsOverSectionsOrEntries)
{
    const TScratchFolder folder{{"a.ini", "[one]\na=1\n; c=3\nb=x=y\n[two]\n"}};
    const TNode loop = Action("action.iterator.ini", {{"IniFilename", folder / "a.ini"}}, Step("%N%:%V%"));
    const TNode sections = loop.Set("SectionsVar", "N");
    const TNode values = loop.Set("IteratorMode", "iiValues").Set("NameVariable", "N").Set("ValueVariable", "V");
    const auto run = [](const TNode& action) { return RunActions(Variable("N"), Variable("V", ""), action); };
    EXPECT_EQ(run(sections).Steps(), "one: two:");
    // The comment line is skipped, and "b=x=y" is split at its first equals sign only.
    EXPECT_EQ(run(values.Set("SectionName", "ONE")).Steps(), "a:1 b:x=y");
    // A missing file gives an empty loop over sections, whereas looping over entries without a
    // section name is an error.
    EXPECT_THAT(run(sections.Set("IniFilename", folder / "none.ini")), Succeeds());
    EXPECT_THAT(run(values), FailsWith("Failed to populate list from Ini file."));
    EXPECT_THAT(run(loop), FailsWith("Sections Variable not set"));
}

} // namespace
} // namespace Quillax::Test
