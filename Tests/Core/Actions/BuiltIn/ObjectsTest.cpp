/*
 * Covers the objects that a project keeps under a name, which are property sets, file sets and
 * lists, together with the actions that work on them. A define action creates the object, and the
 * later actions find it by name, so a define has to come first in each run. The helpers fix those
 * names, V, F and L, so that definition and use fit together. Beyond plain use, the tests look at
 * values that outlive the process, failed saves, links met while deleting, and lists shared
 * between parallel branches.
 */
#include "Parts.h"

#include "Core/Actions/PropertySets/PropertySetDefineAction.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/ProjectObjects/ProjectObjectList.h"
#include "Support/Program.h"
#include "Support/Sandbox.h"

namespace Quillax::Test {
namespace {

// The object itself is a child of the define action, and its type decides which properties the set
// has. The default name is the one OnSet refers to.
TNode DefineSet(const QString& name = "V", const QString& type = "propertyset.win32.numbers")
{
    return Action("action.propertyset.define", {{"PropertySetName", name}}, Action(type));
}

TNode OnSet(const QString& verb, TProperties properties = {})
{
    return Action("action.propertyset." + verb, std::move(properties)).Set("PropertySetName", "V");
}

// Sorting by name in ascending order gives the files a fixed order, whatever order the disk lists
// them in, so results can be compared as text. Monitors become further children of the define
// action and watch its output.
TNode DefineFiles(const TScratchFolder& folder, const QString& pattern, const char* kinds = "FilesOnly",
                  const TNodes& monitors = {})
{
    const auto patterns = Action("fileset.patternlist", {{"Name", "PATTERNLIST"}},
                                 Action("fileset.pattern", {{"Item", pattern}, {"IncludedAttributes", kinds}}));
    return Action("action.fileset.define", {{"FileSetName", "F"}},
                  Action("fileset",
                         {{"BaseDirectory", folder.Path()}, {"SortBy", "fsNameASCII"}, {"SortAscending", true}},
                         patterns),
                  monitors);
}

TNode OnFiles(const QString& verb, TProperties properties = {})
{
    return Action("action.fileset." + verb, std::move(properties)).Set("FileSetName", "F");
}

TNode DefineList(const char* type = "ltQueue")
{
    return Action("action.stack-queue.define", {{"ListName", "L"}}, Action("list", {{"ListType", type}}));
}

TNode OnList(const QString& verb, TProperties properties = {}, const TNodes& children = {})
{
    return Action("action.stack-queue." + verb, std::move(properties), children).Set("ListName", "L");
}

// Adds one item for each line and drops blank lines: "a\n\nb\nc" makes three items.
TNode Push(const QString& items)
{
    return OnList("push", {{"Item", items}, {"AddMultipleItems", true}});
}

// Puts each item into X, which the caller has to define, and takes it off the list as it goes.
TNode Iterate(const NodeOrNodes auto&... children)
{
    return OnList("iterator", {{"JQVariable", "X"}}, Nodes(children...));
}

} // namespace

TEST(DefineActions, KeepTheirObjectsNamesUniqueAndTakeThemAlongWhenDeleted)
{
    // The second set asks for a name already in use and becomes Copy_of_V; the third starts out as
    // Other.
    auto run = Prepare(DefineSet().Named("1"), DefineSet().Named("2"), DefineSet("Other").Named("3"));
    const auto names = [&] {
        QStringList found;
        for (const auto& object : run.Project().GetProjectObjectList()->Objects())
            found.append(object->GetName());
        return found.join(' ');
    };
    // V and Copy_of_V are both taken, so this one becomes Copy_of_Copy_of_V. The first set may
    // then change V to v, since apart from case the name is its own.
    run.Find<TJQPropertySetDefineAction>("3").SetObjectName("V");
    run.Find<TJQPropertySetDefineAction>("1").SetObjectName("v");
    EXPECT_EQ(names(), "v Copy_of_V Copy_of_Copy_of_V");
    // Taking the define action out of the tree removes its object from the project's list as well.
    run.Find("2").SetParent(nullptr);
    EXPECT_EQ(names(), "v Copy_of_Copy_of_V");

    EXPECT_THAT(RunActions(DefineSet("a b")), FailsWith("PropertySet names cannot contain spaces."));
    EXPECT_THAT(RunActions(Action("action.fileset.define", {{"FileSetName", "F"}})),
                FailsWith("File set object is nil - have you set the file set name?"));
}

TEST(PropertySets, AreAssignedIncrementedAndJoined)
{
    // Values are matched to names by line, and only names marked True or 1 are set: MajorVersion
    // gets 7, the 8 is skipped, and BuildVersion gets 120, then 123 after the increment. The
    // unknown property None is passed over without failing the run. Padding to two places gives 07
    // and 00 and leaves 123 as it is, hence v07.00.123.
    auto run = RunFromFile(
        Variable("Out"), DefineSet(),
        OnSet("setvalues", {{"ValuesToSet", "MajorVersion=True\nMinorVersion=False\nNone=1\nBuildVersion=1"},
                            {"SetValuesTo", "7\n8\n9\n120"}}),
        OnSet("incvalue", {{"TheProperty", "BuildVersion"}, {"IncrementBy", 3}}),
        OnSet("incvalue", {{"TheProperty", "None"}}),
        OnSet("tovariable", {{"JQVariable", "Out"},
                             {"ChosenProperties", "MajorVersion\nMinorVersion\nBuildVersion"},
                             {"Prefix", "v"},
                             {"Separator", "."},
                             {"PadLength", "2"},
                             {"PadCharacter", "0"}}),
        OnSet("logvalues"), OnSet("setvalues", {{"ValuesToSet", "MajorVersion=True"}, {"SetValuesTo", "x"}}));
    EXPECT_EQ(run["Out"], "v07.00.123");
    EXPECT_THAT(run.Log(), HasText("Property BuildVersion is set to 123"));
    EXPECT_THAT(run, FailsWith("Error setting MajorVersion to x"));
    // One more than the largest 32-bit integer does not fit the property; the increment must fail
    // and name the value, not wrap round to a negative number.
    EXPECT_THAT(RunActions(DefineSet(),
                           OnSet("setvalues", {{"ValuesToSet", "MajorVersion=True"}, {"SetValuesTo", "2147483647"}}),
                           OnSet("incvalue", {{"TheProperty", "MajorVersion"}})),
                FailsWith("2147483648"));
    EXPECT_THAT(RunActions(OnSet("logvalues")), FailsWith("Property set object not found: V"));
}

TEST(PropertySets, SurviveEachStoreIntoANewProcess)
{
    const TScratchFolder folder;
    const TProperties ini{{"INIFilename", folder / "v.ini"}, {"Section", "Version"}};
    // The load names the root as -2147483647 and the save as 2147483649. These are the same 32
    // bits, since they differ by 2^32, so both must reach the same key.
    const TProperties key{{"RegRoot", "-2147483647"}, {"RegKey", "Software\\Test"}};
    const std::pair<TNode, TNode> stores[] = {
        {OnSet("loadfromini", ini).Set("FailIfFileMissing", false), OnSet("savetoini", ini)},
        {OnSet("loadfromreg", key).Set("FailIfRegKeyMissing", false),
         OnSet("savetoregistry", key).Set("RegRoot", "2147483649")},
        {OnSet("loadfromjqd"), OnSet("savetojqd")}};
    for (const auto& [load, save] : stores) {
        // The load carries 40 as the value to set and does not fail when nothing is stored yet.
        // The first run therefore counts from 40 to 41 and saves that; the second loads 41 and
        // arrives at 42.
        const QString file = WriteProject(folder, save.StoredName() + ".ovp5", DefineSet(),
                                          load.Set("ValuesToSet", "BuildVersion=True").Set("SetValuesTo", "40"),
                                          OnSet("incvalue", {{"TheProperty", "BuildVersion"}}), save);
        EXPECT_THAT(Orvanta({file}).Output, HasText("BuildVersion is now 41"));
        EXPECT_THAT(Orvanta({file}).Output, HasText("BuildVersion is now 42"));
    }
}

TEST(PropertySets, ASaveThatFailsSaysSoAndLosesNothing)
{
    const TScratchFolder folder{{"v.ini", "[S]\nCompanyName=kept\n"}};
    // The value has a line break followed by "[Other]", which in an INI file would begin a new
    // section. The save has to fail and leave the existing file exactly as it was.
    auto run = RunActions(DefineSet("V", "propertyset.win32.info"), Variable("Lines", "a\r\n[Other]"),
                          OnSet("setvalues", {{"ValuesToSet", "ProductName=True"}, {"SetValuesTo", "%Lines%"}}),
                          OnSet("savetoini", {{"INIFilename", folder / "v.ini"}, {"Section", "S"}}));
    EXPECT_THAT(run, FailsWith("An error occured trying to save the property set : "));
    EXPECT_EQ(folder.Read("v.ini"), "[S]\nCompanyName=kept\n");

    EXPECT_THAT(RunActions(DefineSet(), OnSet("savetoregistry", {{"RegKey", "NoRoot"}})),
                FailsWith("An error occurred trying to save to the registry : "));
    EXPECT_THAT(RunActions(DefineSet(), OnSet("loadfromini", {{"INIFilename", folder / "v.ini"}, {"Section", "T"}})),
                FailsWith("Section not found: T"));
}

TEST(FileSets, AreDefinedRefreshedAndListed)
{
    const TScratchFolder folder{{"a.txt", "12"}, {"b.log", ""}};
    // Creates a file between the define and the refresh, so the define finds one file and the log
    // after the refresh shows two.
    const auto addFile = Do("add", [&](TJQAction&) { return folder.Write("c.txt", ""), true; });
    // The separator type calls for a character that is not set here. The first use adds "|" and
    // fills Out; the second leaves it missing and fails, without touching Out.
    const auto toVariable =
        OnFiles("tovariable", {{"JQVariable", "Out"}, {"QuoteType", "qtSingle"}, {"SeparatorType", "spOther"}});
    auto run = RunActions(Variable("Out"), DefineFiles(folder, "*.txt"), addFile, OnFiles("refresh"),
                          OnFiles("logfiles"), toVariable.Set("SeparatorChar", "|"), toVariable);
    EXPECT_THAT(run.Groups(), ElementsAre("Found 1 files"));
    EXPECT_THAT(run.Log(), HasText(folder / "a.txt, Size:2, Date:"));
    EXPECT_THAT(run.Log(), HasText("Logged 2 files"));
    EXPECT_EQ(run["Out"], QString("'%1/a.txt'|'%1/c.txt'").arg(folder.Path()));
    EXPECT_EQ(run.Errors(), "Separator is empty");

    // An empty file still counts as a file found; only a pattern that matches nothing fails.
    EXPECT_THAT(RunFromFile(DefineFiles(folder, "*.log").Set("FailIfNoFiles", true)), Succeeds());
    EXPECT_THAT(RunFromFile(DefineFiles(folder, "*.none").Set("FailIfNoFiles", true)), FailsWith("no files found."));
}

TEST(FileSets, ADefineThatIsStoppedWhileItListsFails)
{
    const TScratchFolder folder{{"a.txt", ""}};
    // The monitor ends the action as soon as the file's name appears in its output. The define
    // must then fail and not pass off a partly made list as complete.
    const auto monitor =
        Action("action.outputmonitor", {{"MatchString", "a.txt"}, {"Behaviour", "mbTerminateIfFound"}});
    auto run = RunActions(DefineFiles(folder, "*", "FilesOnly", {monitor}));
    EXPECT_THAT(run, FailsWith("Stop Requested"));
}

TEST(FileSets, APurgeTakesEverythingButWhatLinksLeadTo)
{
    const TScratchFolder folder{
        {"out1/dotless", ""}, {"out1/.hidden", ""}, {"out1/sub/locked.txt", ""}, {"keep/file", "kept"}};
    // One link lies inside the folder to be purged and the other matches the pattern itself; both
    // lead to "keep". The nested file is made read-only, which must not stop the purge.
    ShellOutput("cd " + ShellWord(folder.Path()) +
                " && ln -s ../keep out1/link && ln -s keep out2 && chmod 444 out1/sub/*");
    RunSandboxed(folder, [&] {
        const auto define = DefineFiles(folder, "out*", "FilesAndDirectories");
        // Without PurgeFolders the delete fails on what the pattern found, and the link out2 is
        // still there.
        EXPECT_THAT(RunActions(define, OnFiles("deletefiles")), FailsWith("Delete failed ("));
        EXPECT_TRUE(folder.Exists("out2"));

        auto run = RunActions(define, OnFiles("deletefiles", {{"PurgeFolders", true}, {"LogEachFileDelete", true}}));
        EXPECT_THAT(run.Log(), HasText("Deleted: " + folder / "out1/sub/locked.txt"));
        // The five are the three files and the two links, which are removed as links; folders are
        // not counted.
        EXPECT_THAT(run.Log(), HasText("Deleted 5 files."));
    });
    EXPECT_FALSE(folder.Exists("out1") || folder.Exists("out2"));
    EXPECT_EQ(folder.Read("keep/file"), "kept");
}

TEST(Lists, HandOutItemsInTheirOwnOrder)
{
    // Inserting at index 0 puts "first" at the front of either kind of list, so peek shows it and
    // the count is 4. "B" is found as "b", ignoring case. While b is handled, "more" is added: a
    // queue gives it out last, a stack next, before a. The list is empty afterwards, and isempty
    // then fails the run.
    const auto actions =
        Nodes(Variable("X"), Push("a\n\nb\nc"), OnList("insert", {{"Item", "first"}, {"Index", "0"}}),
              OnList("peek", {{"SaveToVariable", "X"}}), Step("%X%"), OnList("count", {{"SaveToVariable", "X"}}),
              Step("%X%"), OnList("contains", {{"ContainsValue", "B"}, {"FailIfCondition", "lcFailIfNotContains"}}),
              Iterate(Step("%X%"), If("%X%", "=", "b", Push("more"))), OnList("isempty"));
    auto queue = RunFromFile(DefineList(), actions);
    EXPECT_EQ(queue.Steps(), "first 4 first a b c more");
    EXPECT_TRUE(queue.Failed());
    EXPECT_THAT(queue.Trace(), testing::Contains("Iterate Queue [L]"));
    EXPECT_EQ(RunFromFile(DefineList("ltStack"), actions).Steps(), "first 4 first c b more a");

    // Outside a parallel group no other branch could add an item, so the pop fails at once in
    // spite of its long wait time.
    EXPECT_THAT(RunActions(DefineList(), Push("a"), OnList("clear"), OnList("pop", {{"WaitTime", 3600}})),
                FailsWith("Pop operation failed\nNo items in the list."));
    EXPECT_THAT(RunActions(DefineList(), OnList("insert", {{"Item", "a"}, {"Index", "1"}})),
                FailsWith("Queue operation failed:"));
    EXPECT_THAT(RunActions(Push("a")), FailsWith("List object not found: L"));
    EXPECT_THAT(RunActions(Variable("X"), Iterate()), FailsWith("List object not found: L"));
}

TEST(Lists, TheIteratorLosesNoItemAfterAFailureOrAnExit)
{
    // On the first pass the list is empty and the iterator fails, which is ignored; the items
    // pushed after it must still come out on the second pass.
    const auto strict = Iterate(Step("%X%")).Set("FailIfNoIterations", true).IgnoringFailure();
    EXPECT_EQ(RunActions(Variable("I"), Variable("X"), DefineList(), For(2, strict, Push("a\nb"))).Steps(), "a b");
    // The exit leaves the iterator after one item, and only that item is gone: the next pass goes
    // on with b.
    EXPECT_EQ(RunActions(Variable("I"), Variable("X"), DefineList(), Push("a\nb\nc"),
                         For(2, Iterate(Step("%X%"), Action("action.loop.exit"))))
                  .Steps(),
              "a b");
}

TEST(Lists, TheIteratorAnswersToItsOlderClassName)
{
    UseCore();
    const TClassInfo* type = TSerializationRegistry::FindClassByClassName("TListIteratorAction");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->SerializeName, "action.stack-queue.iterator");
}

TEST(Lists, AWaitingConsumerGetsAllThatAnotherBranchProduces)
{
    // Both branches run 1000 times at once, and the consumer waits whenever it is ahead. The steps
    // must be 1 to 1000 in order, so an item lost, doubled or overtaken breaks the comparison.
    // Each branch has its own I, so the loops do not disturb each other.
    const auto pop = OnList("pop", {{"WaitTime", 3600}, {"SaveToVariable", "X"}});
    const auto branch = [](const TNodes& body) { return Action("action.group", Variable("I"), For(1000, body)); };
    auto run = RunActions(Variable("X"), DefineList(),
                          Action("action.group.parallel", branch({pop, Step("%X%")}), branch({Push("%I%")})));
    QStringList expected;
    while (expected.size() < 1000)
        expected.append(QString::number(expected.size() + 1));
    EXPECT_EQ(run.Steps(), expected.join(' '));

    // The stop is sent once the pop has begun. It must end the long wait and leave X as it was,
    // since no item arrived.
    auto stopped = Prepare(Variable("X", "kept"), DefineList(), Action("action.group.parallel", pop.Named("pop")));
    stopped.Start().AwaitAction("pop").Stop();
    EXPECT_TRUE(stopped.Failed());
    EXPECT_EQ(stopped["X"], "kept");
    // With a short wait in a parallel group the pop really waits, and its message tells a timeout
    // from a list that was simply empty.
    EXPECT_THAT(RunActions(DefineList(), Action("action.group.parallel", pop.Set("WaitTime", 1))),
                FailsWith("Pop operation failed\nTimeout occured while waiting on the list"));
}

} // namespace Quillax::Test
