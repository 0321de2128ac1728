/*
 * Drives the design dialogs the way a user would and checks what they hand back. InNextDialog is
 * given the clicks before the call that opens the modal form, since that call does not return
 * until the form closes. Choosers and input boxes opened along the way take their replies in order
 * from Dialogs.Answers, and message texts collect in Dialogs.Messages. The fixture also prepares a
 * project with variables for the path editor to expand.
 */
#include "Core/ActionBase/Action.h"
#include "Forms/Design/CheckListDialog.h"
#include "Forms/Design/FileAndDirListFrame.h"
#include "Forms/Design/FileListEditor.h"
#include "Forms/Design/PathEditor.h"
#include "Forms/Design/SelectFileOrDirectory.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {

namespace {

class TPatternsPage : public TFilesAndDirListFrame {
public:
    TPatternsPage() : TFilesAndDirListFrame("Patterns")
    {
        SetupDialog("Exclude Directories", "*.tmp", "");
        SetFileMultiSel(true);
    }

    // Cuts the entry to its last path section in place, then refuses one name, so "/x/a" and
    // "/y/a" both become "a" and "/x/refused" is dropped.
    bool CheckFileName(QString& entry) override
    {
        entry = entry.section(u'/', -1);
        return entry != "refused";
    }
};

struct Forms : testing::Test {
    Forms() { UseWidgets(); }

    // Runs the path editor on a copy of the path and closes it with the given button. EditPath
    // must return true for btnOK alone; the 7 is the help context that the help test expects back.
    QString EditedPath(QString path, const std::function<void(QWidget&)>& work, const char* button = "btnOK")
    {
        InNextDialog([&](QWidget& form) {
            work(form);
            Click(form, button);
        });
        EXPECT_EQ(EditPath(&Project.Find(), path, "Search Path", "Folders", "*.*", 7, u';'),
                  QString(button) == "btnOK");
        return path;
    }

    TScriptedDialogs Dialogs;
    TTestRun Project = Prepare(Variable("Root", "/opt"), Password("Key", "hunter2"), Step("Any"));
};

} // namespace

TEST_F(Forms, TheListPageAddsEachEntryOnceAndMovesAnEditedOneToTheEnd)
{
    TPageHost pages(Project.Find(), PropertyPageClasses<TPatternsPage>());
    // The first reply names four files separated by "|", the next two serve the folder chooser and
    // "*.o" the input box, which leaves a, b, /dir/ and *.o in the list. The last two replies are
    // for the edits below.
    Dialogs.Answers = {"/x/a|/y/a|/x/refused|/x/b", "/dir", "/dir", "*.o", "c", ""};
    for (const char* item : {"Files...", "Folder...", "Folder...", "Other..."})
        EXPECT_TRUE(Choose(pages, "btnAdd", item));
    EXPECT_EQ(Dialogs.LastInput.Value, "*.tmp");
    // Changing a to c removes a and appends c; emptying b removes it. The "Other..." after the
    // loop finds no reply left and adds nothing.
    for (const char* entry : {"a", "b"}) {
        ClickItem(pages, "lbEntries", entry);
        Click(pages, "btnEdit");
    }
    Choose(pages, "btnAdd", "Other...");
    EXPECT_THAT(ItemsOf(pages, "lbEntries"), ElementsAre("/dir/", "*.o", "c"));
    SavePicture(pages, "FilesAndDirListFrame");

    ClickItem(pages, "lbEntries", "/dir/");
    ClickItem(pages, "lbEntries", "c", Qt::ControlModifier);
    Click(pages, "btnDelete");
    EXPECT_THAT(ItemsOf(pages, "lbEntries"), ElementsAre("*.o"));

    auto& page = As<TPatternsPage>(*pages.GetPage(0));
    // Both settings change while the page is already showing, and the menu must follow: the folder
    // item can no longer be chosen, and "Files..." has become "File...".
    page.AllowFolders = false;
    page.SetFileMultiSel(false);
    EXPECT_FALSE(Choose(pages, "btnAdd", "Folder..."));
    EXPECT_TRUE(Choose(pages, "btnAdd", "File..."));
    EXPECT_TRUE(Dialogs.LastFile.Options.IsEmpty());
}

TEST_F(Forms, ThePathEditorSplitsAndJoins)
{
    // An empty entry survives between two others but not at either end.
    for (const auto& [text, joined] : {std::pair{"a;;b", "a;;b"}, {";a", "a"}, {"a;b;", "a;b"}, {"", ""}})
        EXPECT_EQ(TJQPathEdit(nullptr, text, u';').GetSearchPath(), joined);
}

TEST_F(Forms, ThePathEditorEditsEntriesAndKeepsThemOnCancel)
{
    const auto work = [&](QWidget& form) {
        EXPECT_FALSE(IsEnabled(form, "btnAdd") || IsEnabled(form, "btnDelete") || IsEnabled(form, "btnUp"));
        // Set inside the callback because the callback runs twice, and each run uses up the reply.
        Dialogs.Answers = {"/d"};
        Click(form, "txtPathButton");
        Click(form, "btnAdd");
        ClickItem(form, "lbPaths", "b");
        Click(form, "btnAdd");
        // With b gone, Up moves c above a, where it can go no higher. Replacing it by C then gives
        // C;a;/d, so a change of case alone is not taken for a duplicate.
        Press(form, "lbPaths", Qt::Key_Delete);
        Click(form, "btnUp");
        EXPECT_FALSE(IsEnabled(form, "btnUp"));
        Type(form, "txtPath", "C");
        Click(form, "btnReplace");
    };
    EXPECT_EQ(EditedPath("a;b;c", work, "btnCancel"), "a;b;c");
    // Checked before the second run, which raises the same message again.
    EXPECT_THAT(Dialogs.Messages, ElementsAre("You can't add duplicate items"));
    EXPECT_EQ(EditedPath("a;b;c", work), "C;a;/d");
}

TEST_F(Forms, ThePathEditorExpandsHintsAndShowsHelp)
{
    int topic = 0;
    ShowHelpTopicMethod = [&](int context) { topic = context; };
    EditedPath("%Root%/lib;%Key%;%Missing%", [](QWidget& form) {
        const auto hintOf = [&](const char* entry) {
            ClickItem(form, "lbPaths", entry);
            return HintOf(form, "txtPath");
        };
        EXPECT_EQ(hintOf("%Root%/lib"), "/opt/lib");
        EXPECT_THAT(hintOf("%Key%"), testing::Not(HasText("hunter2")));
        EXPECT_THAT(hintOf("%Missing%"), HasText("Missing"));
        EXPECT_THAT(Find(form, "txtPath").styleSheet(), HasText("255, 128, 128"));
        Click(form, "btnHelp");
    });
    // The handler outlives this test unless cleared, and it refers to the local topic.
    ShowHelpTopicMethod = {};
    EXPECT_EQ(topic, 7);
}

TEST_F(Forms, TheFileListEditorTakesNamesWithBlanksAndCommasWhole)
{
    TFileListEditor editor;
    editor.Files().SetLines({"old"});
    // The "|" separates two files in the last reply, whereas blank, comma and quote belong to the
    // names.
    Dialogs.Answers = {"/a b", "/c,d", "/e f|/g\"h"};
    InNextDialog([](QWidget& form) {
        for (int choice = 0; choice < 3; ++choice) {
            Click(form, "txtAddButton");
            Click(form, "txtAddButton2");
        }
        Press(form, "txtAdd", Qt::Key_Return);
    });
    EXPECT_TRUE(editor.ShowModal());
    EXPECT_THAT(editor.Files().Lines(), ElementsAre("old", "/a b", "/c,d", "/e f", "/g\"h"));
}

TEST_F(Forms, TheCheckListGivesWhatDiffersFromTheDefaults)
{
    // An entry reads name=caption|default. The form starts with Alpha on by default, Beta on
    // through True and Gamma on because "what" also counts as on. Toggling Alpha and Beta gives
    // a=0 and puts b back to its default, so "a=0 c=1" remains and the unknown name is dropped.
    const TStrings defaults{"a=Alpha|1", "b=Beta|0", "c=Gamma|0"};
    const auto edited = [&](const QStringList& clicks) {
        TStrings changed{"b=True", "c=what", "unknown=1"};
        InNextDialog([&](QWidget& form) {
            for (const QString& click : clicks)
                click.startsWith("btn") ? Click(form, click) : ToggleItem(form, "clSettings", click);
        });
        DisplayCheckListForm(nullptr, "Warnings", 0, defaults, changed);
        return changed.Join(" ");
    };
    EXPECT_EQ(edited({"Alpha", "btnCancel"}), "b=True c=what unknown=1");
    EXPECT_EQ(edited({"btnDefaults", "btnOK"}), "");
    EXPECT_EQ(edited({"Alpha", "Beta", "btnOK"}), "a=0 c=1");
    EXPECT_EQ(TJQCheckListDialog(nullptr, {}, 0, defaults, {"a=0"}).GetList().Join(" "),
              "a=Alpha|0 b=Beta|0 c=Gamma|0");
}

TEST_F(Forms, TheChooserGivesFullPathsEvenOnCancel)
{
    const TScratchFolder folder{{"here/a&b.txt", ""}, {"here/c.log", ""}, {"there/", ""}};
    QString selection = folder / "here/old.txt";
    InNextDialog([&](QWidget& form) {
        EXPECT_EQ(TextOf(form, "lblSelection"), folder / "here/old.txt");
        EXPECT_THAT(ItemsOf(form, "lvFiles"), ElementsAre(HasText("a&b.txt")));
        ClickItem(form, "lvFiles", "a&b.txt");
        Click(form, "btnOK");
    });
    EXPECT_TRUE(SelectFileOrDirectory("Select File", selection, "*.txt"));
    EXPECT_EQ(selection, folder / "here/a&b.txt");

    // No button is clicked and the call returns false, yet the selection has moved to the clicked
    // folder. A caller has to go by the result, not by whether the text changed.
    InNextDialog([](QWidget& form) { ClickItem(form, "tvFolders", "there"); });
    EXPECT_FALSE(SelectFileOrDirectory("Select Directory", selection, {}));
    EXPECT_EQ(selection, folder / "there");
}

} // namespace Quillax::Test
