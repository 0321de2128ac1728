/*
 * Checks the actions that save, load, log and replace variables, mostly by running them with fresh
 * variables and comparing files, values and logs. Save and Load build the two halves of a round
 * trip through an INI file, and tests alter single settings of them with Set. Two threads run
 * through the tests: a failing action must leave its file as it was, and a password may reach a
 * file or variable but not the transcript. Some tests build or prepare an action without running
 * it, to look at its properties or its list of names.
 */
#include "../FileTests.h"
#include "Core/Utils/Crypto.h"
#include "Platform/Text/ShownValue.h"

namespace Quillax::Test {
namespace {

TNode Save(const QString& file, const QString& names)
{
    return Action("action.variables.save", {{"INIFile", file}, {"Variables", names}});
}

TNode Load(const QString& file, const QString& names, const QString& types)
{
    // Names and types are two lists with one item a line, matched by position: the second type
    // belongs to the second name.
    return Action("action.variables.load", {{"INIFile", file}, {"Variables", names}, {"VariableTypes", types}});
}

TEST(SavedVariables, ComeBackAsTheyWereWithAndWithoutAKey)
{
    const QString names = "Text\nQuoted\nP\nN\nFlag\nDigits\nYes";
    for (const QString key : {"", "key"}) {
        const TScratchFolder folder;
        // The values are ones that plain INI text would spoil: outer spaces, quotes, and line
        // breaks followed by what looks like a section and an entry. Written raw, the "N=9" within
        // Text could be taken for the variable N, which is 42.
        const auto saved =
            RunActions(Variable("Text", " a\r\n[b]\r\nN=9 "), Variable("Quoted", "'é'"), Password("P", "hunter2"),
                       Variable("N", 42), Variable("Flag", true), Variable("Digits", "7"), Variable("Yes", "True"),
                       Save(folder / "v.ini", names).Set("EncryptionKey", key));
        // Without a key of the action's own the built-in one hides the password.
        EXPECT_EQ(folder.Read("v.ini").find("hunter2"), std::string::npos) << key;

        // The types to read by need not be those of the variables.
        const auto loaded =
            RunActions(Variable("Text"), Variable("Quoted"), Password("P", ""), Variable("N", 0),
                       Variable("Flag", false), Variable("Digits"), Variable("Yes"),
                       Load(folder / "v.ini", names, "String\nString\nString\nString\nBoolean\ninteger\nBoolean")
                           .Set("EncryptionKey", key));
        EXPECT_THAT(loaded, Succeeds());
        // The comparison is with the values of the first run, so N must come back equal to 42
        // although it was read as a String, and Digits equal to "7" although it was read as an
        // integer.
        for (const QString& name : names.split(u'\n'))
            EXPECT_EQ(loaded[name], saved[name]) << name << " with key " << key;
        EXPECT_THAT(saved.Transcript() + loaded.Transcript(), Not(HasText("hunter2")));
    }
}

TEST(LoadVariables, ReadsAPasswordThatWasSavedInClear)
{
    // The entry is plain text, so loading a password variable must accept a value that was never
    // encrypted.
    const TScratchFolder folder{{"v.ini", "[OVVariables]\nP=hunter2\n"}};
    const auto loaded = RunActions(Password("P", ""), Load(folder / "v.ini", "P", "String"));
    EXPECT_EQ(loaded["P"], "hunter2");
    EXPECT_THAT(loaded.Transcript(), Not(HasText("hunter2")));
}

TEST(SaveVariables, WritesAllOrNothing)
{
    const std::string before = "; kept\n[OVVariables]\nOld=1\n";
    const TScratchFolder folder{{"v.ini", before}};
    const TNode save = Save(folder / "v.ini", "A");
    // A could be saved, but the second name is unknown. The file must then not even hold A.
    EXPECT_THAT(RunActions(Variable("A", 2), save.Set("Variables", "A\nNope")),
                FailsWith("Error expanding variable: Nope"));
    EXPECT_EQ(folder.Read("v.ini"), before);
    // With EraseSection off the old entry stays and A is added below it.
    RunActions(Variable("A", 2), save.Set("EraseSection", false));
    EXPECT_EQ(folder.Read("v.ini"), before + "A=2\n");
    // Here the section is erased first, so Old and A both go, and the comment above the section
    // stays. A is still named in Variables, but this run does not define it.
    EXPECT_THAT(RunActions(Variable("B", "b"), save.Set("SaveAll", true)), Succeeds());
    // The grep picks out just the lines in question, which leaves room for other variables that
    // SaveAll may write.
    EXPECT_EQ(In(folder, "grep -E '^(;|Old=|A=|B=)' v.ini"), "; kept\nB=b");
}

TEST(SaveVariables, SaysThatTheDiskIsFullAndLeavesTheFileAsItWas)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // The disk has 65,536 bytes and the value 100,000 characters, so the save cannot fit. The
        // old file is written after the mount, as it has to lie on the small disk.
        MountSmallDisk(folder / "disk", 64 * 1024);
        folder.Write("disk/v.ini", "[OVVariables]\nOld=1\n");
        const auto run = RunActions(Variable("Big", QString(100'000, u'b')), Save(folder / "disk/v.ini", "Big"));
        EXPECT_THAT(run, FailsWith("Error Saving Ini File : " + folder / "disk/v.ini" + " : No space left on device"));
        EXPECT_THAT(run.Errors(), Not(HasText("Opening")));
        // The old entry can survive only if the file is not emptied before the new content is
        // known to fit.
        EXPECT_EQ(folder.Read("disk/v.ini"), "[OVVariables]\nOld=1\n");
    });
}

TEST(LoadVariables, DealsWithWhatIsMissingOrMalformed)
{
    const TScratchFolder folder{{"v.ini", "[OVVariables]\nA=rubbish\n"}};
    const auto run = [](const TNode& action) { return RunActions(Variable("A", 5), Variable("B", "b"), action); };
    const TNode load = Load(folder / "v.ini", "A\nB", "Integer\nString");
    // This forgives a variable that is not in the file, but not a file that is missing: that has a
    // setting of its own, as the cases below show.
    const TNode lenient = load.Set("FailIfVariableNotInIniFile", false);
    // A comes first and its text is no integer, yet the error is about B, so a value that cannot
    // be converted does not fail the load.
    EXPECT_THAT(run(load), FailsWith("Variable not found in INI: B"));
    EXPECT_THAT(run(load.Set("Variables", "C")), FailsWith("Variable not defined: C"));
    const QString needed = ": it must hold a type, String, Integer or Boolean, for each variable in Variables";
    EXPECT_THAT(run(load.Set("VariableTypes", "")),
                FailsWith("The setting VariableTypes (Variable Types) is empty" + needed));
    // There are two names and one type: A takes Integer, and the error names B, the first one left
    // without.
    EXPECT_THAT(run(load.Set("VariableTypes", "Integer")),
                FailsWith("The setting VariableTypes (Variable Types) has no type for the variable B" + needed));
    EXPECT_THAT(run(load.Set("VariableTypes", "Float")), FailsWith("Invalid value for variable type: Float"));
    EXPECT_THAT(run(lenient.Set("INIFile", folder / "none")), FailsWith(" does not exist."));
    EXPECT_THAT(run(lenient.Set("INIFile", folder / "none").Set("IgnoreFileNotFound", true)), Succeeds());
    // "rubbish" is no integer, so A keeps the 5 it had. B is not in the file and is added with its
    // current value, while the line of A is left alone.
    EXPECT_EQ(run(lenient.Set("CreateVarInINIifNotExists", true))["A"], "5");
    EXPECT_EQ(folder.Read("v.ini"), "[OVVariables]\nA=rubbish\nB=b\n");
}

TEST(SavedVariables, TheKeyIsStoredEncryptedOrFoundInClear)
{
    // Cookie is the stored form of EncryptionKey: setting the one and reading the other shows how
    // a saved project gets its key back.
    const auto keyOf = [](const QString& cookie) {
        return Prepare(Save("v.ini", "").Set("Cookie", cookie)).Property("EncryptionKey");
    };
    const QString cookie = Prepare(Save("v.ini", "").Set("EncryptionKey", "sésame")).Property("Cookie");
    EXPECT_NE(cookie, "sésame");
    EXPECT_EQ(keyOf(cookie), "sésame");
    EXPECT_EQ(keyOf(TCryptoUtils::EncryptString(TCryptoAlgorithm::AES256, "sésame")), "sésame");
    // Text that does not decrypt is taken as the key itself.
    EXPECT_EQ(keyOf("my key"), "my key");
    // All eight letters are valid Base64 and decode to six bytes, so a successful decoding alone
    // must not count as proof that the text is encrypted.
    EXPECT_EQ(keyOf("password"), "password"); // Which is also Base64.
}

TEST(VariableLists, FollowRenamesAndCountAsUses)
{
    // Build gives the action object itself, since renaming and the search for unused variables are
    // called on it directly and nothing is run.
    const auto save = Save("v.ini", "a\nx").Build<TJQAction>();
    const auto log = Action("action.variables.log", {{"VariableStorageString", "a\nx"}}).Build<TJQAction>();
    for (const auto& action : {save, log}) {
        // The renames apply one after the other and ignore case: a becomes b through "A=b", then c
        // through "b=c", and x is untouched.
        As<IActionRenameVariableReferences>(*action).RenameVariableReference({"A=b", "b=c"});
        EXPECT_THAT(action->GetDescription(), HasText("Variables: c,x]"));
    }
    // The search strikes the names in use from the list it is given. After the rename above, save
    // uses c and x, so "C" goes in spite of its case and only "d" is left.
    QStringList unused{"C", "d", "x"};
    As<IJQCustomUnusedVariableSearch>(*save).SearchForUnusedVariables(unused);
    EXPECT_THAT(unused, ElementsAre("d"));
}

TEST(LogVariables, ShowsValuesButNoPasswords)
{
    const TNodes variables{Variable("zb", "za"), Variable("Za", 1), Variable("E", ""), Password("P", "hunter2"),
                           Variable("M", "x%P%").Set("IsMacro", true)};
    // Items in percent signs are expanded before they are looked up: %zb% gives "za", which finds
    // the variable Za and is logged under the name as expanded. %E% gives nothing and leaves no
    // line.
    const TNode log = Action("action.variables.log", {{"VariableStorageString", "%zb%\n%E%\nP\nM\nNope"}});
    const auto selected = RunActions(variables, log.Set("FailIfNotDefined", false));
    // The macro M mixes plain text with the password, so only the password's part of its value is
    // masked.
    EXPECT_THAT(selected.Log(),
                HasText("values : \nza = 1\nP = *****\nM = x*****\nVariable Nope not defined.\nSuccess"));
    EXPECT_THAT(RunActions(variables, log), FailsWith("Variable Nope not defined."));
    const auto all = RunActions(variables, log.Set("LogAllVariables", true));
    // Sorted by name: zb was defined before Za but is logged after it.
    EXPECT_THAT(all.Log(), HasText("Za = 1\nzb = za"));
    EXPECT_THAT(all.Transcript(), Not(HasText("hunter2")));
}

TEST(VariableValues, AreLoggedShortenedWhenLong)
{
    // The value is exactly the limit plus "tail", so that word lies wholly in the part to be cut
    // and its absence from the transcript proves the shortening.
    const QString value = QString(ShownValueLimit, u'a') + u"tail"_s;
    const QString shown = ShownValue(value);
    const TScratchFolder folder{{"v.ini", ("[OVVariables]\nL=" + value + "\n").toStdString()},
                                {"l.txt", value.toStdString()}};
    const struct {
        TNode Action;
        QString Line;
    } cases[] = {
        {Action("action.variables.log", {{"VariableStorageString", "L"}}), "L = " + shown},
        {Action("action.variables.log", {{"LogAllVariables", true}}), "L = " + shown},
        {Load(folder / "v.ini", "L", "String"), "Set string variable \"L\" to: \"" + shown + "\""},
        {Action("action.iterator.text", {{"TextFileName", folder / "l.txt"}, {"VariableName", "V"}}),
         "Variable V set to " + shown},
    };
    for (const auto& [action, line] : cases) {
        const auto run = RunActions(Variable("L", value), Variable("V"), action);
        EXPECT_THAT(run.Lines(), testing::Contains(line));
        EXPECT_THAT(run.Transcript(), Not(HasText("tail")));
        // Only the log is shortened. The variable must keep its full value, also where it was just
        // loaded from the file.
        EXPECT_EQ(run["L"], value);
    }
}

TEST(ReplaceVariables, WritesWhereItIsToldAndLogsNoPassword)
{
    // The lone percent sign would be read as the start of an expression, so it tests
    // IgnorePercentExpressions, while $(P) must still be replaced.
    const TScratchFolder folder{{"a", "5% $(P)\n"}};
    const TNode replace = Action("action.variables.replace", {{"SourceFile", folder / "a"},
                                                              {"WriteBackToSource", false},
                                                              {"IgnorePercentExpressions", true},
                                                              {"WriteToLog", true},
                                                              {"DestFile", folder / "b"},
                                                              {"DestVariable", "Out"}});
    // The same action runs twice: first with the default destination, which is the file b, then
    // into the variable Out.
    const auto run =
        RunActions(Password("P", "hunter2"), Variable("Out"), replace, replace.Set("DestType", "rfVariable"));
    // The source still has its expression because WriteBackToSource is off, and the password
    // stands in clear in the file it was meant for.
    EXPECT_EQ(folder.Read("a") + folder.Read("b"), "5% $(P)\n5% hunter2\n");
    EXPECT_EQ(run["Out"], "5% hunter2");
    EXPECT_THAT(run.Lines(), testing::Contains("5% *****"));
    EXPECT_THAT(run.Transcript(), Not(HasText("hunter2")));
    EXPECT_THAT(RunActions(Password("P", ""), replace.Set("DestType", "rfVariable")),
                FailsWith("An error occurred:\nDestination variable not defined: Out"));
}

TEST(ReplaceVariables, NeverEmptiesAFileThatItCannotExpand)
{
    const TScratchFolder folder{{"a", "%V% and %Nope%\n"}};
    const TNode strict = Action("action.variables.replace", {{"SourceFile", folder / "a"}});
    const TNode lenient = strict.Set("FailOnVariableErrors", false);
    EXPECT_THAT(RunActions(Variable("V", "v"), strict), FailsWith("Could not expand variables: "));
    // Even the lenient action fails here, as the value of V brings in a percent sign that belongs
    // to no expression. V is set on the prepared run, before it starts.
    EXPECT_THAT(Prepare(Variable("V"), lenient).Set("V", "50% done").Run(), FailsWith("Could not expand variables: "));
    // Checked after both failures, as the run that follows does change the file.
    EXPECT_EQ(folder.Read("a"), "%V% and %Nope%\n");
    EXPECT_THAT(RunActions(Variable("V", "v"), lenient), Succeeds());
    // An unknown variable loses its percent signs and leaves its name: "%Nope%" becomes "Nope".
    EXPECT_EQ(folder.Read("a"), "v and Nope\n");
}

} // namespace
} // namespace Quillax::Test
