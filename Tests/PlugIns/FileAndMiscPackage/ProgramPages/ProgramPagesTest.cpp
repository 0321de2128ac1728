/*
 * Works the property pages of the program actions as a user would and checks what the controls
 * show and what the action stores. A test prepares a run, hosts the pages of its action and drives
 * the controls by name. Edits reach the action through pages.Write(), so checks of stored
 * properties come after it, while checks of controls read the pages directly.
 */
#include "Core/ActionBase/Action.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

class ProgramPages : public testing::Test {
protected:
    ProgramPages() { UseWidgets(); }
};

TEST_F(ProgramPages, OutputNeedsWaitingAndMayHaveAnyCodePage)
{
    const auto run = Prepare(Action("action.command.execute", {{"OutputCodePage", 65001}}));
    TPageHost pages(run.Find());
    EXPECT_EQ(TextOf(pages, "cboCodePage"), "UTF8");
    EXPECT_FALSE(IsVisible(pages, "txtCustomCodePage"));
    Choose(pages, "cboCodePage", "Custom");
    Type(pages, "txtCustomCodePage", "850");
    // This click turns waiting off, and with it go the success code field and, once written,
    // LogOutput.
    Click(pages, "chkWaitFor");
    EXPECT_FALSE(IsEnabled(pages, "txtSuccess"));
    pages.Write();
    EXPECT_EQ(run.Property("OutputCodePage"), "850");
    EXPECT_EQ(run.Property("LogOutput"), "False");
}

TEST_F(ProgramPages, ShellExecuteRefusesWildcards)
{
    const TScriptedDialogs dialogs;
    const auto run = Prepare(Action("action.shell.execute", {{"FileSpec", "a.txt"}}));
    TPageHost pages(run.Find());
    Type(pages, "txtFileSpec", "*.txt");
    EXPECT_FALSE(pages.Validate());
    // Writing after a failed Validate must keep the stored name, so the wildcard never reaches the
    // action.
    pages.Write();
    EXPECT_EQ(run.Property("FileSpec"), "a.txt");
}

TEST_F(ProgramPages, XCopyCompletesAChosenFolder)
{
    const TScratchFolder folder;
    TScriptedDialogs dialogs;
    dialogs.Answers = {folder.Path(), folder.Path()};
    const auto run = Prepare(Action("action.xcopy"));
    TPageHost pages(run.Find());
    Choose(pages, "txtFileOrDirButton", "Folder...");
    Click(pages, "txtDestButton");
    EXPECT_EQ(TextOf(pages, "txtFileOrDir"), folder / "*.*");
    EXPECT_EQ(TextOf(pages, "txtDest"), folder / "");
}

TEST_F(ProgramPages, ACellButtonEditsItsOwnRowOfVersionFields)
{
    const auto run = Prepare(Variable("Maker"), Action("action.file.versioninfo", {{"VerInfoList", "A=B\nC=D"}}));
    TPageHost pages(run.Find());
    // The handler has to be in place before the click that opens the dialog. The button is found
    // by its cell text "D", so C=D turns into Company=Maker and A=B stays.
    InNextDialog([](QWidget& dialog) {
        Type(dialog, "cbVersionInfo", "Company");
        Choose(dialog, "cbVariable", "Maker");
        Click(dialog, "btnOK");
    });
    ClickCellButton(pages, "grdFields", "D");
    EXPECT_THAT(ItemsOf(pages, "grdFields"), ElementsAre("A|B", "Company|Maker"));
}

} // namespace
} // namespace Quillax::Test
