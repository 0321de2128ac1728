/*
 * Runs file sets over a small scratch tree and compares their lists with those of find and grep,
 * or with fixed lists where order matters. The fixture builds the tree, a project with a variable
 * for the base directory, and an empty set. A test adds patterns, exclusions or filters, then
 * refreshes with the project's root action, which prepares the set and walks the disk. Tests that
 * compare with a shell command sort both sides, since the walk has an order of its own.
 */
#include "Core/ProjectObjects/FileSets/FileSet.h"

#include "Core/ActionBase/Action.h"
#include "Core/Project/Project.h"
#include "Core/Project/TargetCollection.h"
#include "Core/ProjectObjects/FileSets/FileSetDesign.h"
#include "Core/ProjectObjects/FileSets/Filters.h"
#include "Core/ProjectObjects/Registration.h"
#include "Core/Variables/VariableNamespace.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

using enum TIncludedAttributes;

/// Passes everything, and tells what it is asked about.
class TWatchingFilter : public TJQFileSetFilterBase {
public:
    // Must be set before a refresh, because calling an empty std::function throws. An exception
    // raised in it travels out through the refresh.
    std::function<void(const TFileSetEntry&)> OnEntry;

    QString GetTypeName() const override { return "Watching"; }
    QString GetFilterInfo() const override { return {}; }
    bool TestMatch(const TFileSetEntry& entry) override { return OnEntry(entry), true; }
};

class FileSet : public testing::Test {
protected:
    FileSet()
    {
        // The links test the walk: src/loop points back to the top folder, so following it would
        // list the tree again and again, and dangling has no target. The pipe is neither file nor
        // folder and must not be listed.
        Run("ln -s .. src/loop && ln -s a.txt link.txt && ln -s nowhere dangling && mkfifo pipe.txt");
        Project->GetVariables()->AddVariable("Base", {}, TVariableType::btString, {}, Folder.Path());
        // The variable is expanded during the refresh, which gets the project through its action.
        Set->BaseDirectory = "%Base%";
    }

    QString Run(const QString& command) const
    {
        return ShellOutput("cd " + ShellWord(Folder.Path()) + " && " + command);
    }

    /// What a command prints, as sorted relative paths.
    QStringList Oracle(const QString& command) const
    {
        // find prints "./src/d.txt" where the tests list "src/d.txt", so the prefix goes. Sorting
        // in the C locale goes by bytes, which for these names agrees with the sort in Sorted.
        // Skipping empty parts turns no output into an empty list.
        return Run(command + " | sed 's|^[.]/||' | LC_ALL=C sort").split('\n', Qt::SkipEmptyParts);
    }

    void Include(const QString& item, bool recurse = false, TIncludedAttributes kinds = FilesAndDirectories)
    {
        const auto pattern = Set->PatternList->AddFileSetPattern(item);
        pattern->Recurse = recurse;
        pattern->IncludedAttributes = kinds;
    }

    // Replaces the filters with a single new one and returns it for setting up. The next call
    // clears the list, so a reference from an earlier call should not be used after it.
    template <class T>
    T& OnlyFilter()
    {
        Set->FilterList->Clear();
        return As<T>(*Set->FilterList->AddFileSetFilter(Create<T>()));
    }

    // Reads the list as it stands, without a refresh, so a test can see what a failed one left
    // behind. The extra 1 skips the separator after the folder path.
    QStringList Listed() const
    {
        QStringList names;
        for (const TFileRec& file : *Set->GetFileList())
            names.append(file.Path.mid(Folder.Path().size() + 1));
        return names;
    }

    QStringList Refreshed()
    {
        Set->RefreshFileSet(*Action);
        return Listed();
    }

    QStringList Sorted()
    {
        QStringList names = Refreshed();
        names.sort();
        return names;
    }

    // Makefile and makefile need a file system that tells case apart. The src inside src and the
    // two obj folders show whether a pattern is tied to the base, and the differing lengths serve
    // the size tests.
    TScratchFolder Folder{{"a.txt", "alpha"},       {"B.TXT", "Needle"},         {"Makefile", "all:"},
                          {"makefile", "needle"},   {".hidden.txt", ""},         {".git/c.txt", "needle"},
                          {"src/d.txt", "dd"},      {"src/a/src/e.txt", "eeee"}, {"src/a/f.txt", "f"},
                          {"src/obj/g.dll", "ggg"}, {"obj/h.dll", "h"},          {"obj/i.bak", std::string(1024, 'i')}};
    TRef<TJQProject> Project = Create<TJQProject>();
    // Taken from Project, so it has to be declared after it.
    TRef<TJQAction> Action = Project->GetActionLists()->GetStartActionList()->GetRootAction();
    TRef<TJQFileSetObject> Set = Create<TJQFileSetObject>();
};

// Lists everything below the folder except pipes. It ends in a space so that further tests can be
// appended.
const QString Find = "find . -mindepth 1 ! -type p ";

} // namespace

TEST_F(FileSet, PatternsAgreeWithFind)
{
    // A leading slash ties a pattern to the base. Without one, a folder part matches at any depth
    // even when Recurse is off: "SRC\*.txt" finds src/d.txt and src/a/src/e.txt. Folder parts
    // ignore case but file masks don't, so "*.txt" leaves out B.TXT. "*.*" also takes names
    // without a dot, such as Makefile.
    const struct {
        QString Item;
        bool Recurse;
        TIncludedAttributes Kinds;
        QString Tests;
    } cases[] = {
        {"*.txt", false, FilesAndDirectories, "-name '*.txt' ! -path './*/*'"},
        {"*.txt", true, FilesAndDirectories, "-name '*.txt' ! -path './.git/*'"},
        {"*.*", true, FilesOnly, "! -xtype d ! -path './.git/*'"},
        {"*", true, DirectoriesOnly, "-xtype d"},
        {" \\ ", false, FilesAndDirectories, "! -path './*/*'"},
        {"?akefile", true, FilesOnly, "-name '?akefile'"},
        {"SRC\\*.txt", false, FilesOnly, "-regex '.*/src/[^/]*[.]txt'"},
        {"src/*.txt", true, FilesOnly, "-path '*/src/*.txt'"},
        {"\\src\\*.txt", false, FilesOnly, "-regex './src/[^/]*[.]txt'"},
        {"/src/a/", true, FilesAndDirectories, "-path './src/a/*'"},
        {"obj/", false, FilesAndDirectories, "-path '*/obj/*'"},
        {"/missing/*", true, FilesAndDirectories, "-false"},
    };
    for (const auto& [item, recurse, kinds, tests] : cases) {
        Set->PatternList->Clear();
        Include(item, recurse, kinds);
        EXPECT_EQ(Sorted(), Oracle(Find + tests)) << item;
    }
    // Until now .git was listed but not entered. With this set, .git/c.txt has to appear too.
    Set->RecurseHiddenSystem = true;
    Include("*", true);
    EXPECT_EQ(Sorted(), Oracle(Find));
}

TEST_F(FileSet, ExclusionsDropEntriesOrPruneFolders)
{
    Set->RecurseHiddenSystem = true;
    Include("*", true);
    // Unlike the masks of included patterns, these ignore case. Excluding a folder removes what
    // lies in it, but the folder's own entry stays: "\obj\" drops obj/h.dll and keeps obj. A bare
    // "/" excludes nothing.
    const std::pair<QString, QString> cases[] = {
        {"*.txt", "! -iname '*.txt'"},
        {"[a-d].*", "! -iname '[a-d].*'"},
        {"OBJ\\", "! -path '*/obj/*'"},
        {"\\obj\\", "! -path './obj/*'"},
        {"obj/*.dll", "! -path '*/obj/*.dll'"},
        {"/src/*.txt", "! -regex './src/[^/]*[.]txt'"},
        {"/", ""},
    };
    for (const auto& [item, tests] : cases) {
        Set->ExcludePatternList->Clear();
        Set->ExcludePatternList->AddFileSetPattern(item);
        EXPECT_EQ(Sorted(), Oracle(Find + tests)) << item;
    }
}

TEST_F(FileSet, AFolderExclusionCountsFromThePatternsStartAndAFileExclusionFromTheBase)
{
    Include("/src/*.*", true, FilesOnly);
    // Counted from src, where the included pattern starts, so it removes src/obj/g.dll. Counted
    // from the base it would mean the top obj folder, and g.dll would stay.
    Set->ExcludePatternList->AddFileSetPattern("/obj/");
    Set->ExcludePatternList->AddFileSetPattern("/src/a/f.*");
    EXPECT_EQ(Refreshed(), QStringList({"src/d.txt", "src/a/src/e.txt"}));
}

TEST_F(FileSet, EachEntryComesOnceWhereItWasFirstFound)
{
    Set->BaseDirectory = Folder.Path() + '\\';
    Include("*.dll", true);
    Include("/src/*", true, FilesOnly);
    Include("?akefile");
    Include("d.txt", true);
    Include("h.*", true);
    // Patterns run in the order they were added, and a folder's own files come before those of its
    // subfolders. g.dll, d.txt and h.dll match a second pattern but keep their first place.
    EXPECT_EQ(Refreshed(), QStringList({"obj/h.dll", "src/obj/g.dll", "src/d.txt", "src/a/f.txt", "src/a/src/e.txt",
                                        "Makefile", "makefile"}));
    // The sizes in list order are 1 + 3 + 2 + 1 + 4 + 4 + 6, so an entry counted twice would show.
    EXPECT_EQ(Set->GetTotalSize(), 21);
    Set->Reset();
    EXPECT_EQ(Set->GetCount() + Set->GetTotalSize(), 0);
}

TEST_F(FileSet, SortsByEachKeyInEitherDirection)
{
    // f9 keeps its creation time, which lies between the two set dates. Sizes and dates all
    // differ, so descending order is the exact reverse of ascending.
    Run("mkdir s && cd s && printf 1 >f10 && printf 333 >f9 && printf 22 >G1 && touch -d 2050-01-01 f10 && "
        "touch -d 1975-01-01 G1");
    Include("/s/");
    using enum TFileSetSorting;
    // Natural order compares digits as numbers, so f9 precedes f10, while the ASCII order compares
    // characters and puts f10 first. Both ignore case, or G1 would lead.
    const std::pair<TFileSetSorting, QStringList> cases[] = {{fsNameNatural, {"s/f9", "s/f10", "s/G1"}},
                                                             {fsNameASCII, {"s/f10", "s/f9", "s/G1"}},
                                                             {fsSize, {"s/f10", "s/G1", "s/f9"}},
                                                             {fsDate, {"s/G1", "s/f9", "s/f10"}}};
    EXPECT_EQ(Refreshed(), QStringList({"s/G1", "s/f10", "s/f9"}));
    for (const auto& [key, ascending] : cases) {
        Set->SortBy = key;
        Set->SortAscending = true;
        EXPECT_EQ(Refreshed(), ascending);
        Set->SortAscending = false;
        EXPECT_EQ(Refreshed(), QStringList(ascending.rbegin(), ascending.rend()));
    }
}

TEST_F(FileSet, TextFiltersAgreeWithGrep)
{
    Set->RecurseHiddenSystem = true;
    Include("*", true);
    auto& contains = OnlyFilter<TJQFileSetFilterContains>();
    // With no text to look for, the filter lets everything through, even folders.
    EXPECT_EQ(Sorted(), Oracle(Find));
    contains.CompareText = "needle";
    EXPECT_EQ(Sorted(), Oracle(Find + "-xtype f -exec grep -li needle {} +"));
    contains.CaseSensitive = true;
    EXPECT_EQ(Sorted(), Oracle(Find + "-xtype f -exec grep -l needle {} +"));

    auto& path = OnlyFilter<TJQFileSetFilterPathContains>();
    // As plain text, backslashes count as slashes and case is ignored. In the regular expression
    // below, the backslash stays an escape.
    path.CompareText = "\\SRC/a\\";
    EXPECT_EQ(Sorted(), Oracle(Find + "| grep /src/a/"));
    path.IsRegExp = path.CaseSensitive = true;
    path.CompareText = R"(/[a-e]\.txt$)";
    EXPECT_EQ(Sorted(), Oracle(Find + R"(| grep '/[a-e]\.txt$')"));
}

TEST_F(FileSet, AttributeAndSizeFiltersAgreeWithFind)
{
    Run("rm dangling && chmod u-w B.TXT src/d.txt");
    Include("*", true, FilesOnly);
    // With -L, link.txt counts as a file, as it does in the set. The depth limit still reaches
    // src/a/src/e.txt, the deepest file, and keeps find from circling through loop.
    const QString files = "find -L . -maxdepth 4 -type f ! -path '*/loop/*' ! -path './.git/*' 2>/dev/null ";
    auto& attributes = OnlyFilter<TJQFileSetFilterAttribs>();
    EXPECT_EQ(Sorted(), Oracle(files));
    attributes.SetAttribs("R");
    EXPECT_EQ(Sorted(), Oracle(files + "! -perm -u+w"));
    // The later r replaces R, the unknown x leaves no trace, and the letters come back in fixed
    // places.
    attributes.SetAttribs("xHRr");
    EXPECT_EQ(attributes.GetAttribs(), "r.H.");
    EXPECT_EQ(Sorted(), QStringList{".hidden.txt"});

    auto& size = OnlyFilter<TJQFileSetFilterSize>();
    size.Size = 4;
    EXPECT_EQ(Sorted(), Oracle(files + "-size -4c"));
    size.CompareBy = TSizeCompare::scMore;
    EXPECT_EQ(Sorted(), Oracle(files + "-size +4c"));
    // One byte over a kilobyte must not equal 1 KB. The command counts in bytes because find
    // rounds up when given larger units.
    Folder.Write("over", std::string(1025, 'o'));
    size.Size = 1;
    size.Units = TFileSizeUnits::fsuKBs;
    size.CompareBy = TSizeCompare::scEqual;
    EXPECT_EQ(Sorted(), Oracle(files + "-size 1024c"));
}

TEST_F(FileSet, TheDateFilterComparesInTwoSecondStepsWithinItsGranularity)
{
    Run("mkdir t && cd t && touch -d '2020-05-01 11:59:00' early && touch -d '2020-05-01 12:00:01.9' noon && "
        "touch -d '2020-05-01 12:01:02' late");
    Include("/t/");
    auto& date = OnlyFilter<TJQFileSetFilterDate>();
    date.FileDateAttrib = TFileDateAttrib::daModified;
    date.TheDateTime = EncodeDateTime(2020, 5, 1, 12, 0, 0);
    // In steps of two seconds 12:00:01.9 counts as 12:00:00, and an equal time passes here as well
    // as with swAfter.
    EXPECT_EQ(Sorted(), QStringList({"t/early", "t/noon"}));
    date.When = TFilterWhen::swAfter;
    EXPECT_EQ(Sorted(), Oracle("find t -type f -newermt '2020-05-01 12:00:00'"));
    date.When = TFilterWhen::swEqual;
    EXPECT_EQ(Sorted(), QStringList{"t/noon"});
    // The limit is included: early is exactly 60 seconds away and passes, while late is 62 seconds
    // away and doesn't.
    date.Granularity = 60;
    EXPECT_EQ(Sorted(), QStringList({"t/early", "t/noon"}));

    // The text takes the place of TheDateTime. late is 58 seconds from it and so within the 60.
    date.TheDateTimeAsStr = "2020-05-01T12:02:00";
    EXPECT_EQ(Sorted(), QStringList{"t/late"});
    Project->GetVariables()
        ->AddVariable("Then", {}, TVariableType::btDateTime, "dddd", "2000-01-01")
        ->SetAsVariant(EncodeDateTime(2020, 5, 1, 11, 58, 0));
    date.TheDateTimeAsStr = " $(Then) ";
    EXPECT_EQ(Sorted(), QStringList{"t/early"});
    date.TheDateTimeAsStr = "some day";
    EXPECT_EQ(RaisedBy([&] { Refreshed(); }), "Failed to prepare FileSet.");
}

TEST_F(FileSet, WhatIsNotPreparedFindsNothing)
{
    Include("a.*");
    Set->Refresh();
    EXPECT_EQ(Set->GetCount(), 0);

    Refreshed();
    Include("B.*");
    Folder.Write("a.new", "");
    // Refresh walks the disk again with what was last prepared: it finds the new a.new but not
    // B.TXT, whose pattern came later.
    Set->Refresh();
    EXPECT_EQ(Listed(), QStringList({"a.new", "a.txt"}));

    // An empty exclusion makes preparing fail, which also empties the list and leaves nothing for
    // a later Refresh to use.
    Set->ExcludePatternList->AddFileSetPattern("");
    EXPECT_EQ(RaisedBy([&] { Refreshed(); }), "Failed to prepare FileSet.");
    EXPECT_EQ(Set->GetCount(), 0);
    Set->Refresh();
    EXPECT_EQ(Set->GetCount(), 0);
}

TEST_F(FileSet, AStopOrAFailingFilterLeavesWhatWasFoundUnsorted)
{
    Include("*", true);
    Set->SortBy = TFileSetSorting::fsNameASCII;
    const QStringList first{".git", ".hidden.txt"};
    auto& filter = OnlyFilter<TWatchingFilter>();
    filter.OnEntry = [](const TFileSetEntry& entry) { Assert(!entry.Path.endsWith("B.TXT"), "unreadable"); };
    EXPECT_EQ(RaisedBy([&] { Refreshed(); }), "unreadable");
    EXPECT_EQ(Listed(), first);

    filter.OnEntry = [&](const TFileSetEntry& entry) {
        if (entry.Path.endsWith(".hidden.txt"))
            Action->StopSignalled();
    };
    // A stop raises nothing. The entry being tested is still added, and the walk ends before
    // B.TXT.
    EXPECT_EQ(Refreshed(), first);
}

TEST_F(FileSet, GivesItsListAsText)
{
    EXPECT_EQ(Set->GetFileListAsString(), "");
    Include("?akefile");
    Refreshed();
    const QString first = Folder / "Makefile", second = Folder / "makefile";
    EXPECT_EQ(Set->GetFileListAsString(), '"' + first + "\",\"" + second + '"');
    // spOther without a separator text joins the names with nothing between them.
    EXPECT_EQ(Set->GetFileListAsString(TFileSetQuoteType::qtNone, TFileSetSepType::spOther), first + second);
    EXPECT_EQ(Set->GetFileListAsString(TFileSetQuoteType::qtSingle, " | "), '\'' + first + "' | '" + second + '\'');
    EXPECT_EQ(Set->GetPropertyAsString("count", true), "2");
    EXPECT_EQ(Set->GetFileName(2), "");
    EXPECT_THROW(Set->GetFile(2), EStringListError);
}

TEST_F(FileSet, ScriptsBuildItAndACloneKeepsItsThreeListsApart)
{
    RegisterProjectObjectTypes();
    EXPECT_EQ(TCoreFileSets::FilterRegistry()->GetFilterTypes(),
              QStringList({"Contains", "Path Contains", "Attributes", "Date/Time", "Size"}));
    // Looks the method up by name and invokes it with variants, so lists are driven without their
    // C++ signatures.
    const auto call = [](TObject& list, const QString& name, std::vector<TVariant> arguments = {}) {
        return list.ClassInfo().FindMethod(name)->Invoke(list, arguments);
    };
    Include("*.txt");
    const TVariant pattern = call(*Set->ExcludePatternList, "AddPattern");
    As<IJQFileSetPattern>(*pattern.ToObject()).Item = "link.*";
    const TVariant filter = call(*Set->FilterList, "AddFilter", {"contains"});
    As<TJQFileSetFilterContains>(*filter.ToObject()).CompareText = "alpha";
    EXPECT_TRUE(call(*Set->FilterList, "AddFilter", {"Colour"}).IsMissing());
    EXPECT_TRUE(call(*Set->PatternList, "GetPattern", {1}).IsMissing());
    EXPECT_EQ(call(*Set->ExcludePatternList, "IndexOf", {pattern}), TVariant(0));
    EXPECT_EQ(call(*Set->ExcludePatternList, "IndexOf", {filter}), TVariant(-1));
    // An index out of range is ignored, so the one pattern stays.
    call(*Set->PatternList, "Delete", {-1});

    Set = Supports<TJQFileSetObject>(CloneObject(*Set, Project));
    // Each list matters to the result: "*.txt" also finds link.txt, which holds "alpha" but is
    // excluded, and .hidden.txt, which the filter drops because it is empty.
    EXPECT_EQ(Refreshed(), QStringList{"a.txt"});
}

} // namespace Quillax::Test
