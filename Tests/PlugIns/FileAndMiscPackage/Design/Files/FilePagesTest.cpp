/*
 * Property pages are opened on a prepared action, operated like a user would, and written back,
 * after which the action's stored properties are checked. The properties given at the start set
 * the controls, and Write carries the controls back to the action. The tests centre on controls
 * that depend on one another, where one choice forces, disables or clears another. The last test
 * edits a property through its property editor, without a page.
 */
#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

// UseWidgets comes before Prepare because a package first loaded for a console host has no pages.
TTestRun Edited(const QString& storedName, TProperties properties = {})
{
    UseWidgets();
    return Prepare(Variable("Item"), Action(storedName, std::move(properties)).Named("Edited"));
}

TEST(CopyPage, WildcardsAndRecursionAskForAFolder)
{
    const auto run = Edited("action.file.copy");
    TPageHost pages(run.Find("Edited"));
    Type(pages, "txtSource", "src/*.c");
    Click(pages, "chkDestIsDir");
    // A wildcard can match several files, so the target has to be a folder, and the button below
    // must open a folder dialog.
    EXPECT_TRUE(IsChecked(pages, "chkDestIsDir"));

    TScriptedDialogs dialogs;
    dialogs.Answers = {"/out"};
    Click(pages, "txtDestinationButton");
    EXPECT_THAT(dialogs.LastFolder, HasText("Select Destination Directory"));

    Click(pages, "chkRecurse");
    // The box is locked once recursion is on, yet Write must still store Force as True.
    EXPECT_FALSE(IsEnabled(pages, "chkForce"));
    pages.Write();
    EXPECT_EQ(run.Property("Target"), "/out");
    for (const char* name : {"Recurse", "Force", "TargetIsDir"})
        EXPECT_EQ(run.Property(name), "True") << name;
}

TEST(CopyPage, ServesAMoveAndLetsFailingWinOverOverwriting)
{
    const auto run = Edited("action.file.move", {{"FailIfExists", true}});
    TPageHost pages(run.Find("Edited"));
    EXPECT_FALSE(IsVisible(pages, "chkRecurse"));
    EXPECT_EQ(TextOf(pages, "chkLogFiles"), "Log files Moved");
    // The stored FailIfExists selects this button, and overwriting read-only files is then not on
    // offer.
    EXPECT_TRUE(IsChecked(pages, "rbFail"));
    EXPECT_FALSE(IsEnabled(pages, "cbOverwriteReadonly"));
    pages.Write();
    EXPECT_EQ(run.Property("FailIfExists"), "True");
}

TEST(FileSetCopyPage, JoinsTwoControlsIntoTheOverwriteMode)
{
    const auto run = Edited("action.fileset.copymove", {{"OverwriteMode", "owReadOnly"}});
    TPageHost pages(run.Find("Edited"));
    // The order counts, as both clicks act on the same pages: starting from owReadOnly, the first
    // leaves owOverwrite, and the second replaces that with owIgnore.
    for (const auto& [control, mode] : {std::pair{"cbOverwriteReadonly", "owOverwrite"}, {"rbSkip", "owIgnore"}}) {
        Click(pages, control);
        pages.Write();
        EXPECT_EQ(run.Property("OverwriteMode"), mode);
    }
}

TEST(FileIteratorPage, ARelativePathClearsTheFullPathAndRecursion)
{
    const auto run = Edited("action.iterator.file", {{"Recurse", true}});
    TPageHost pages(run.Find("Edited"));
    Click(pages, "rbFileSet");
    Click(pages, "chkIncludeRelativePath");
    // Both boxes must be off; Recurse was on in the stored action, so its clearing is a real
    // change.
    EXPECT_FALSE(IsChecked(pages, "chkIncludePath") || IsChecked(pages, "chkRecurse"));
    pages.Write();
    EXPECT_EQ(run.Property("IncludeRelativePath"), "True");
    EXPECT_EQ(run.Property("Recurse"), "False");
}

TEST(TouchPage, UsesNowOrAVariableButNotBoth)
{
    const auto run = Edited("action.file.touch", {{"VariableName", "When"}});
    TPageHost pages(run.Find("Edited"));
    // "Item" was created without a date type, so it is no candidate for a time.
    EXPECT_THAT(ItemsOf(pages, "cboVariable"), Not(testing::Contains("Item")));
    Click(pages, "chkUseNow");
    pages.Write();
    EXPECT_EQ(run.Property("VariableName"), "");
}

TEST(FileAttributeEditor, ShowsTheSettingsInPlainWords)
{
    const auto run = Edited("action.file.attributes");
    TJQAction& action = run.Find("Edited");
    const auto editor =
        ActionService()->CreatePropertyEditor(RefTo(&action), *action.ClassInfo().FindProperty(u"Archive"));
    EXPECT_EQ(editor->GetValue(), "Don't Touch");
    // Input is matched in any case, shown in the editor's own spelling and stored as the
    // enumeration name asClear.
    editor->SetValue("CLEAR");
    EXPECT_EQ(editor->GetValue(), "Clear");
    EXPECT_EQ(run.Property("Archive"), "asClear");
}

} // namespace
} // namespace Quillax::Test
