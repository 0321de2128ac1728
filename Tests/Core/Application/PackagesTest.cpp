/*
 * These tests load action packages through the core's loader service and check what then becomes
 * visible in the action service, the options and the stored package list. The loader is shared
 * with the rest of the process, so the fixture hooks its error callback to collect Reports and
 * afterwards unloads the packages, empties the known entries and deletes the ini files. Tests of
 * the list go through Reloaded, which saves it and reads it back into a new one. The later tests
 * show that shipped packages wait until a look-up needs them.
 */
#include "Support/Run.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackagesList.h"
#include "Core/Interfaces/Packages.h"
#include "Core/Options/OptionsService.h"
#include "Core/Options/OptionsStore.h"
#include "Core/Utils/Product.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"

namespace Quillax::Test {
namespace {

class Packages : public testing::Test {
protected:
    Packages()
    {
        UseCore();
        Loader = CorePackageLoaderService();
        Loader->SetErrorCallback([this](TPackageErrorReason reason, const QString& package, const QString& error) {
            // A report starts with the reason as a number, which the tests match as a prefix: 0
            // for a package that can't be loaded, 1 for one that is already there.
            Reports += QString::number(int(reason)) + u' ' + package + u' ' + error;
        });
    }

    ~Packages() override
    {
        // The callback captures this fixture, so it has to go before the fixture does; the loader
        // lives on.
        Loader->SetErrorCallback({});
        Loader->UnloadPackages();
        Loader->GetKnownPackages().Entries.clear();
        Shell("rm -f " + ShellWord(GetProductIniFileName()) + u' ' + ShellWord(GetProductUserIniFileName()));
        // Without this the store could go on using the files just deleted, and carry entries into
        // the next test.
        TJQOptionsStore::CloseFiles();
    }

    static TRef<IJQPackagesList> Reloaded(const IJQPackagesList& list)
    {
        list.SaveToOptions();
        // Closing the files between saving and loading makes the new list come from what was
        // written.
        TJQOptionsStore::CloseFiles();
        const auto loaded = GetPackagesList();
        loaded->LoadFromOptions();
        return loaded;
    }

    const QString Sample = BuildPath("tests/SamplePackage.bpl");
    TRef<ICorePackageLoaderService> Loader;
    QStringList Reports;
};

TEST_F(Packages, APlugInLoadsAndItsActionRuns)
{
    const auto context = NewPackageLoadContext(false);
    EXPECT_EQ(Loader->LoadPackage(Sample, *context), TPackageLoadResult::Loaded);
    EXPECT_EQ(Loader->LoadPackage(Sample, *context), TPackageLoadResult::AlreadyLoaded);
    EXPECT_EQ(ActionService()->GetPackageByName("Say"), Sample);
    // SAMPLEDIR is a variable that the package itself adds when it is loaded, so the expanded text
    // proves that its entry function ran.
    EXPECT_EQ(RunActions(Action("sample.say", {{"Text", "In %SAMPLEDIR%"}})).Log(), "In /samples");

    // A package that is still loaded would just answer AlreadyLoaded, and the design library would
    // not be looked for.
    Loader->UnloadPackages();
    EXPECT_FALSE(Loader->IsPackageLoaded(Sample));
    // Only a studio asks for the pages, of which this package has none.
    EXPECT_THAT(RaisedBy([&] { Loader->LoadPackage(Sample, *NewPackageLoadContext(true)); }),
                HasText("SamplePackage.Design.so"));
}

TEST_F(Packages, MissingDisabledAndDuplicateEntriesDoNotStopTheOthers)
{
    TScratchFolder folder;
    // Any library of ours without the registration entry will do, as long as it is not already loaded.
    ShellOutput("cp " + ShellWord(BuildPath("tests/Sample.Backend.so")) + u' ' + ShellWord(folder / "NoEntry.bpl"));
    const auto list = GetPackagesList();
    list->AddKnownPackage("Missing.bpl", "Missing", true);
    list->AddKnownPackage("Off.bpl", "Off", false);
    list->AddKnownPackage(folder / "NoEntry.bpl", "No entry", true);
    list->AddKnownPackage("Defs.pkgx", "No library", true);
    list->AddKnownPackage(Sample, "Samples", true);
    list->AddKnownPackage(folder / "SamplePackage.bpl", "Again", true);
    // The loader is not handed this list; it gets the entries by way of the options.
    list->SaveToOptions();

    QStringList feedback;
    EXPECT_TRUE(Loader->LoadPackages(false, false, {}, [&](const QString& line) { feedback += line; }));
    // The disabled entry, the .pkgx entry and the duplicate give no line of their own, and an
    // empty line ends the list.
    EXPECT_THAT(feedback, ElementsAre("Loading  : Missing...", "Loading  : No entry...", "Loading  : Samples...", ""));
    // A relative name is resolved against the bin folder. The last entry's file was never created
    // in the scratch folder, yet it is reported as a duplicate and not as missing: the file name
    // alone decides, before the file is opened.
    EXPECT_THAT(Reports,
                ElementsAre(HasText("0 " + BuildPath("bin/Missing.bpl") + " Can't load package"),
                            HasText("Invalid package file"), "1 " + folder / "SamplePackage.bpl" + " (Again) "));
    EXPECT_TRUE(Loader->IsPackageLoaded(Sample));
}

TEST_F(Packages, AnExclusiveListReplacesTheKnownOneAndNothingLoadsTwice)
{
    QStringList feedback;
    // The empty pieces around the semicolons are ignored. Round one gives the loading line and the
    // closing empty line; round two gives just the empty line, and a report with reason 1.
    for (int round = 0; round < 2; ++round)
        Loader->LoadPackages(false, true, ";" + Sample + ";", [&](const QString& line) { feedback += line; });
    EXPECT_THAT(feedback, ElementsAre("Loading  : " + Sample, "", ""));
    EXPECT_THAT(Reports, testing::Each(HasText("1 " + Sample)));
}

TEST_F(Packages, TheKnownListSurvivesTheOptions)
{
    auto list = GetPackagesList();
    list->AddKnownPackage("Defs/Mine.pkgx", "Mine", false);
    list->AddKnownPackage("/elsewhere/Gone.pkg", "Gone", true);
    // Enabling a package that the list does not know adds it. With Gone.pkg removed again,
    // Mine.pkgx and Other.bpl make the count of 2 below.
    list->EnablePackage("/elsewhere/Other.bpl");
    // The look-up ignores case and folder, so gone.pkg finds /elsewhere/Gone.pkg.
    list->RemoveKnownPackage(list->KnownPackageIndex("gone.pkg"));
    list = Reloaded(*list);

    EXPECT_THAT(ReadAllText(GetProductIniFileName()), HasText("\nDefs/Mine.pkgx=Mine"));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetPackageFile(0), BuildPath("bin/Defs/Mine.pkgx"));
    // The extensions .pkg and .pkgx stand for the same package here.
    EXPECT_EQ(list->KnownPackageIndex("Defs/Mine.pkg"), 0);
    EXPECT_FALSE(list->GetPackageEnabled(0));
    EXPECT_TRUE(list->IsPackageEnabled("Other.bpl"));
    // A removal is remembered by file name and survives saving, whatever the folder.
    EXPECT_TRUE(list->IsRemovedActionDefPackage("/any/Gone.pkg"));

    list->EnablePackage("Mine.pkgx");
    // Adding a removed package again also clears the mark of its removal.
    list->AddKnownPackage("Gone.pkg", "Back", true);
    list = Reloaded(*list);
    EXPECT_TRUE(list->GetPackageEnabled(0));
    EXPECT_FALSE(list->IsRemovedActionDefPackage("Gone.pkg"));
}

// Shipped packages bind their calls on first use, so only those beside the program that loads them may count.
TEST_F(Packages, TheShippedOnesOfAConsoleRegisterAtTheFirstLookUpOfTheirNamesAndJoinTheOptionsInUse)
{
    // An entry has a module once its library is really loaded; a package that is waiting has an
    // entry without one.
    const auto loaded = [&] {
        QStringList names;
        for (const auto& entry : Loader->GetKnownPackages().Entries)
            if (entry.Module)
                names += ExtractFileName(entry.Name);
        return names;
    };
    const auto options = OptionsService()->GetOptionsList();
    Loader->LoadPackages(false);
    EXPECT_THAT(loaded(), ElementsAre());
    EXPECT_NE(ActionService()->GetActionClassByName("Set Variable"), nullptr);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u'\n').toStdString();
    // Those that wait count as loaded, and the second entries of their files are reported too.
    Loader->LoadPackages(false);
    EXPECT_EQ(Reports.size(), 10);
    EXPECT_THAT(Reports, testing::Each(HasText("1 " + ProgramFolder() + "/JQ")));
    EXPECT_THAT(loaded(), ElementsAre());

    // Looking up a name loads the package that has it and leaves the others waiting.
    EXPECT_NE(ActionService()->GetActionClassByName("Create Directory"), nullptr);
    EXPECT_THAT(loaded(), ElementsAre("JQFile.bpl"));
    EXPECT_NE(OptionsService()->GetOptions("Internet", "Email Options"), nullptr);
    EXPECT_THAT(loaded(), ElementsAre("JQFile.bpl", "JQInternetActions.bpl"));
    // The objects in use stay, with what the run changed, and the packages' join them in a list of its own.
    const auto inUse = OptionsService()->GetOptionsList();
    // This must come first: std::equal takes its length from the first list and would read past
    // the end of a shorter second one.
    ASSERT_GT(inUse->GetCount(), options->GetCount());
    EXPECT_TRUE(std::equal(options->Items().begin(), options->Items().end(), inUse->Items().begin()));
    EXPECT_EQ(ActionService()->GetActionClassByName("No Such Action"), nullptr);
    EXPECT_EQ(loaded().size(), 2);

    // A listing has them all.
    EXPECT_TRUE(std::ranges::any_of(ActionService()->GetCategories(), [](const TBuildActionCategory& category) {
        return category.Name == "CD/DVD Burning";
    }));
    EXPECT_THAT(loaded(), ElementsAre("JQFile.bpl", "JQInternetActions.bpl", "JQDotNetFrameWork.bpl", "JQPDF.bpl",
                                      "JQCDburner.bpl"));
    // Loading a waiting package on demand adds no report to the ten from before.
    EXPECT_EQ(Reports.size(), 10);
}

TEST(ShippedPackages, AreThoseInTheProgramFolderOnly)
{
    // A bare file name is taken to mean the program folder; with a path, the folder has to match.
    EXPECT_TRUE(IsShippedPackage("JQFile.bpl"));
    EXPECT_TRUE(IsShippedPackage(ProgramFolder() + "/JQPDF.bpl"));
    EXPECT_FALSE(IsShippedPackage("/opt/elsewhere/JQFile.bpl"));
    EXPECT_FALSE(IsShippedPackage(BuildPath("tests/SamplePackage.bpl")));
    EXPECT_FALSE(IsShippedPackage(""));
}

} // namespace
} // namespace Quillax::Test
