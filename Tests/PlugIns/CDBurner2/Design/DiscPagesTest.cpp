/*
 * Tests that drive the option pages of the disc actions and the alias editor by widget name, then
 * compare what `Write` stored with what was shown or chosen. The fixture sets two burner aliases
 * before each test, and its helper prepares a run with one action for the pages to edit. The alias
 * tests work on the plug-in's options instead, with a fake disc kit in place of the machine's
 * drives. A dialog's script has to be queued before the click that opens it.
 */
#include "Core/ActionBase/Action.h"
#include "Forms/FileSelections.h"
#include "PlugIns/CDBurner2/DiscKit.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"
#include "Support/Host.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"
#include "Support/Widgets/User.h"

namespace Quillax::Test {
namespace {

/// A machine whose scan finds the drives that a test gives it.
class TScannedDrives : public IDiscKit {
public:
    // Installs itself as the disc kit in use until it is destroyed, so it has to be declared
    // before the pages that scan through it: locals are destroyed in reverse order.
    explicit TScannedDrives(std::vector<TDriveInfo> drives) : FDrives(std::move(drives)) { UseDiscKit(this); }
    ~TScannedDrives() override { UseDiscKit(nullptr); }

    std::vector<TDriveInfo> ScanDrives() override { return FDrives; }
    // The pages need no more than the scan here; code that went on to open a drive or build an
    // image would get an `EDiscError`.
    std::unique_ptr<IDiscDrive> OpenDrive(const QString&) override { throw EDiscError("No drive"); }
    std::unique_ptr<IDiscImage> NewImage(const TImageOptions&) override { throw EDiscError("No image"); }
    std::unique_ptr<IImageStream> OpenStream(IDiscImage&) override { throw EDiscError("No image"); }

private:
    std::vector<TDriveInfo> FDrives;
};

struct DiscPages : testing::Test {
    DiscPages()
    {
        UseStudio();
        UseWidgets();
        UsePackage("JQCDburner");
        // The two lists are paired by position: "first" stands for "/dev/sr0 ONE", "second" for
        // "/dev/sr1 TWO".
        CDOptions()->SetBurners(TStringList({"first", "second"}), TStringList({"/dev/sr0 ONE", "/dev/sr1 TWO"}));
    }

    // The fixed name is what each test passes to `Find` to reach the action under edit.
    TTestRun Edited(const QString& storedName, TProperties properties = {})
    {
        return Prepare(Action(storedName, std::move(properties)).Named("Edited"));
    }

    TScriptedDialogs Dialogs;
};

TEST_F(DiscPages, ABurnPageShowsNoBurnerForAnUnknownAliasAndStoresTheOneChosen)
{
    auto run = Edited("action.burner.burn", {{"CDBurner", "gone"}});
    {
        // The block ends this page host before `run` is assigned anew below, as the host was built
        // on an action of the old run.
        TPageHost pages(run.Find("Edited"));
        EXPECT_EQ(TextOf(pages, "cbBurner"), "");
        EXPECT_THAT(ItemsOf(pages, "cbBurner"), testing::ElementsAre("first", "second"));
        // An edit elsewhere on the page gives the first `Write` something to store while the
        // burner box is still untouched.
        Click(pages, "chkTestWrite");
        pages.Write();
        // As every page does, it keeps what was not edited.
        EXPECT_EQ(run.Property("CDBurner"), "gone");
        EXPECT_TRUE(Choose(pages, "cbBurner", "first"));
        pages.Write();
    }
    EXPECT_EQ(run.Property("CDBurner"), "first");
    EXPECT_EQ(run.Property("TestWrite"), "True");

    run = Edited("action.burner.burn", {{"CDBurner", "second"}});
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(TextOf(pages, "cbBurner"), "second");
    EXPECT_FALSE(IsVisible(pages, "chkEraseNonBlank"));
}

TEST_F(DiscPages, TheCheckDiscPageFallsBackToTheFirstAliasAndOffersNineSteps)
{
    const auto run = Edited("action.burner.checkready", {{"CDBurner", "gone"}, {"Action3", "cdatWait30sec"}});
    TPageHost pages(run.Find("Edited"));
    // Unlike the burn page, which shows an empty box for the same unknown alias.
    EXPECT_EQ(TextOf(pages, "cbBurner"), "first");
    EXPECT_EQ(ItemsOf(pages, "cbAction1").size(), 9);
    // The property holds an identifier and the box shows its text, so the mapping is checked here
    // on loading and with "Action8" on storing.
    EXPECT_EQ(TextOf(pages, "cbAction3"), "Pause 30 seconds");
    EXPECT_TRUE(Choose(pages, "cbAction8", "Check disc ready (10 sec timeout) - continue if not ready"));
    pages.Write();
    EXPECT_EQ(run.Property("Action8"), "cdatCheckDiscReady_NoFail");
}

TEST_F(DiscPages, TheFileListShowsEachSelectionAndKeepsItWhenTheEditorIsCancelled)
{
    TFileSelection selection;
    selection.Path = "/data";
    selection.IsFolder = true;
    selection.SetRegExprPattern("*.txt");
    selection.Destination = "\\docs";
    const auto run =
        Edited("action.iso.create", {{"FileListStr", selection.AsString()}, {"IncludeHiddenFiles", false}});
    TPageHost pages(run.Find("Edited"));
    // An entry reads as path, pattern in angle brackets, then destination.
    EXPECT_THAT(ItemsOf(pages, "lbFiles"), testing::ElementsAre("/data <*.txt> -> \\docs"));
    InNextDialog([](QWidget& form) { Click(form, "btnCancel"); });
    Click(pages, "btnEditFileList");
    pages.Write();
    // `Write` ends the selection with a line break even though the list was given without one and
    // the editor was cancelled.
    EXPECT_EQ(run.Property("FileListStr"), selection.AsString() + "\r\n");
    EXPECT_EQ(run.Property("IncludeHiddenFiles"), "False");
}

TEST_F(DiscPages, TheAliasEditorStaysOpenUntilADriveAndAnAliasAreGiven)
{
    // The product name ends in a space, which the editor's list and the stored burner text must
    // both drop.
    const TScannedDrives drives(std::vector<TDriveInfo>{{"/dev/sr0", "DVD RW "}});
    const auto options = CDOptions();
    TPageHost pages(*options);
    EXPECT_THAT(ItemsOf(pages, "lbAliases"), testing::ElementsAre("first [/dev/sr0 ONE]", "second [/dev/sr1 TWO]"));
    // Nothing is selected yet, and the `||` makes this fail if either button is enabled.
    EXPECT_FALSE(IsEnabled(pages, "btnEditAlias") || IsEnabled(pages, "btnDeleteAlias"));

    InNextDialog([&](QWidget& form) {
        EXPECT_THAT(ItemsOf(form, "cbCDBurners"), testing::ElementsAre("/dev/sr0 DVD RW"));
        // The alias is valid but no drive is chosen, so the first OK can be refused on account of
        // the drive alone.
        Type(form, "edtAlias", "third");
        Click(form, "btnOK");
        EXPECT_THAT(Dialogs.Messages.join(u'\n'), HasText("Please select a CD/DVD burner."));
        EXPECT_TRUE(form.isVisible());
        Choose(form, "cbCDBurners", "/dev/sr0 DVD RW");
        // With a drive now chosen, the bracket in the alias is what is left to refuse.
        Type(form, "edtAlias", "th[ird");
        Click(form, "btnOK");
        EXPECT_THAT(Dialogs.Messages.join(u'\n'), HasText("Please don't use the characters [ or ]"));
        Type(form, "edtAlias", "third");
        Click(form, "btnOK");
    });
    Click(pages, "btnAddAlias");

    // Removing the entry at the front, after "third" was added at the end, shows that names and
    // burners lose the same position: "second" must keep "/dev/sr1 TWO".
    ClickItem(pages, "lbAliases", "first [/dev/sr0 ONE]");
    EXPECT_TRUE(IsEnabled(pages, "btnDeleteAlias"));
    Click(pages, "btnDeleteAlias");
    pages.Write();
    EXPECT_EQ(options->GetBurnerAliases().Lines(), QStringList({"second", "third"}));
    EXPECT_EQ(options->GetBurnerList().Lines(), QStringList({"/dev/sr1 TWO", "/dev/sr0 DVD RW"}));
}

TEST_F(DiscPages, TheAliasEditorRefusesAnAliasWhenNoDriveIsFound)
{
    // An empty scan gives a message of its own, not the request to select a burner.
    const TScannedDrives drives(std::vector<TDriveInfo>{});
    TPageHost pages(*CDOptions());
    InNextDialog([&](QWidget& form) {
        Type(form, "edtAlias", "any");
        Click(form, "btnOK");
        EXPECT_THAT(Dialogs.Messages.join(u'\n'), HasText("No CD Burners were found on this computer."));
    });
    Click(pages, "btnAddAlias");
    // The two aliases from the fixture remain and "any" was not added.
    EXPECT_EQ(ItemsOf(pages, "lbAliases").size(), 2);
}

} // namespace
} // namespace Quillax::Test
