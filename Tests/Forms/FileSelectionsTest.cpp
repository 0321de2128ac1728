/*
 * Checks file selections from their one-line text form up to the form that edits them. A line
 * holds seven values, and a list of such lines is what the form loads, shows, changes and saves.
 * The form tests fill List, let Edit open the form on it and run their clicks, then compare the
 * resulting lines with the scratch folder written as "@". The form remembers its last folder in
 * the registry, so the fixture sets that value first and some tests read it back.
 */
#include "Forms/Design/FileSelectionsForm.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Registry.h"
#include "Support/Widgets/User.h"

#include <QApplication>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>

namespace Quillax::Test {

using testing::ElementsAre;

namespace {

QStringList LinesOf(const TFileSelectionList& list)
{
    TStrings lines;
    list.SaveSelections(lines);
    return lines.Lines();
}

const char* const SettingsKey = R"(Software\Quillax\Quellbrook\8.0\Options\CDBurner)";

struct SelectionForm : testing::Test {
    // Members are built before this body runs, so Folder exists when its path is written. The
    // value has to be there before a form opens, as the form starts in that folder.
    SelectionForm()
    {
        UseWidgets();
        TRegistryKey::Create(HKEY_CURRENT_USER, SettingsKey).WriteString("LastPath", Folder.Path());
    }

    bool Edit(const std::function<void(QWidget&)>& work, const char* button = "btnOK")
    {
        InNextDialog([&](QWidget& form) {
            work(form);
            Click(form, button);
        });
        return EditFileSelections(List);
    }

    /// With "@" for the scratch folder, and no quotes.
    QStringList Lines() const
    {
        // Two replacements are needed because paths are written with "/" and destinations with
        // "\".
        return LinesOf(List)
            .replaceInStrings(Folder.Path(), "@")
            .replaceInStrings(QString(Folder.Path()).replace('/', '\\'), "@")
            .replaceInStrings("\"", "");
    }

    // 2047 bytes are one short of 2 KB and must show as 1KB, which proves that sizes are rounded
    // down.
    TScratchFolder Folder{{"a.txt", std::string(2047, 'x')},
                          {".hidden", ""},
                          {"data/b.txt", ""},
                          {"data/.c", ""},
                          {"data/deep/d.txt", ""}};
    TScriptedDialogs Dialogs;
    TFileSelectionList List;
};

/// The offscreen display has no drags, so the events of one are sent.
bool Drop(QWidget& form, const QMimeData& data)
{
    // Item views receive drag events on their viewport, not on the view itself. As in a real drag,
    // the drop follows just when the enter event was accepted.
    QWidget* target = Find<QAbstractItemView>(form, "lvSelections").viewport();
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    if (enter.isAccepted())
        QApplication::sendEvent(target, &drop);
    return enter.isAccepted();
}

} // namespace

TEST(FileSelections, ReadAndWriteTheirLine)
{
    // An empty line gives the defaults. FOLDER without a filter gets "*.*", blanks around a value
    // are trimmed and yes is read in any case. The type word is stricter: lower-case "folder"
    // becomes FILE, which then loses its filter, and "x" counts as NO.
    const std::pair<QString, QString> cases[] = {
        {"", R"("FILE","","","","NO","\","NO")"},
        {R"(FOLDER,, /data,,yes,\d,Yes)", R"("FOLDER","","/data","*.*","YES","\d","YES")"},
        {R"("folder","1KB","/a b,c","*.c","x","","NO")", R"("FILE","1KB","/a b,c","","NO","","NO")"},
        {R"("FILE","","/say ""hi""","","NO","\","NO")", R"("FILE","","/say ""hi""","","NO","\","NO")"}};
    for (const auto& [line, written] : cases)
        EXPECT_EQ(TFileSelection(line).AsString(), written);
    EXPECT_EQ(TFileSelection(cases[3].first).Path, "/say \"hi\"");
    EXPECT_EQ(RaisedBy([] { TFileSelectionList(TStrings{"", "a,b"}); }), "Invalid data, expecting 7 strings: \"a,b\"");
}

TEST(FileSelections, AreFoundByTextAndDestination)
{
    TFileSelectionList list(TStrings{"", R"(FOLDER,,/d,*.c,NO,\x,NO)", R"(FOLDER,,/d,*.c,YES,\x,NO)"});
    EXPECT_TRUE(list.FindSelection("", "\\") && !list.DoesSelectionExist("", "\\"));
    EXPECT_FALSE(list.DoesSelectionExist("/d <*.c>", "\\X"));
    // Both folder entries show as "/d <*.c>" with the same destination, and just the first is
    // deleted. The recursive one moves from index 2 to 1, so index 2 is out of bounds. The
    // destination is compared with case, as "\X" was not found above.
    list.DeleteSelection("/d <*.c>", "\\x");
    EXPECT_TRUE(list.GetSelectionAtIndex(1).Recurse);
    EXPECT_EQ(RaisedBy([&] { list.GetSelectionAtIndex(2); }), "Index out of bounds");
}

TEST(FileSelections, ExpandToFilesBeforeSubfolders)
{
    const TScratchFolder folder{{"a/x.txt", ""},  {"b.TXT", ""},  {"c.txt.bak", ""},
                                {".d/y.txt", ""}, {".e.txt", ""}, {"f", ""}};
    // The link points back to the parent, so a walk that followed it would go round in circles or
    // list files twice.
    ShellOutput("ln -s .. " + ShellWord(folder / "a/loop"));
    const auto files = [&](const QString& pattern, bool recurse, bool isRegExpr, bool hidden) {
        TStrings found;
        TFileSelection::ProcessFolder(found, folder.Path(), pattern, recurse, isRegExpr, hidden);
        return found.Join(" ").remove(folder / "");
    };
    // "*.*" also takes f, which has no dot. Wildcards mind case, so "*.txt" skips b.TXT, whereas
    // the regular expression ignores case and matches anywhere in the name, which lets in b.TXT
    // and c.txt.bak.
    EXPECT_EQ(files("*.*", false, false, false), "b.TXT c.txt.bak f");
    EXPECT_EQ(files("*.txt", true, false, true), ".e.txt .d/y.txt a/x.txt");
    EXPECT_EQ(files("\\.txt", true, true, false), "b.TXT c.txt.bak a/x.txt");

    TStrings found;
    // A selection of the default type adds an existing file; a folder or a missing path adds
    // nothing and raises no error.
    for (const char* name : {"f", "a", "missing"}) {
        TFileSelection selection;
        selection.Path = folder / name;
        selection.ProcessSelection(found);
    }
    EXPECT_THAT(found.Lines(), ElementsAre(folder / "f"));
}

TEST_F(SelectionForm, AddsItemsOfTheFileListOnceAndFoldersByTheKeysHeld)
{
    Edit([](QWidget& form) {
        EXPECT_FALSE(IsEnabled(form, "btnAdd") || IsEnabled(form, "btnSave"));
        ClickItem(form, "lvFiles", "a.txt");
        EXPECT_FALSE(IsEnabled(form, "txtSpec"));
        ClickItem(form, "lvFiles", "data", Qt::ControlModifier);
        // Without keys held, a folder becomes one recursive FOLDER entry, and it comes before the
        // file although the file was clicked first.
        Click(form, "btnAdd");
        EXPECT_FALSE(IsEnabled(form, "btnAdd"));
    });
    EXPECT_THAT(Lines(), ElementsAre(R"(FOLDER,,@/data,*.*,YES,@\data,NO)", R"(FILE,1KB,@/a.txt,,NO,\,NO)"));

    List = {};
    Edit([](QWidget& form) {
        ClickItem(form, "lvFiles", "data");
        // Ctrl with Shift adds the files directly in the folder, .c and b.txt. Ctrl alone goes
        // into subfolders too, but the two files already listed are not added again, so just
        // deep/d.txt is new.
        Click(form, "btnAdd", Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ItemsOf(form, "lvSelections").size(), 2);
        ClickItem(form, "lvFiles", "data");
        Click(form, "btnAdd", Qt::ControlModifier);
    });
    EXPECT_THAT(Lines(), ElementsAre(R"(FILE,0KB,@/data/.c,,NO,@\data\,NO)", R"(FILE,0KB,@/data/b.txt,,NO,@\data\,NO)",
                                     R"(FILE,0KB,@/data/deep/d.txt,,NO,@\data\deep\,NO)"));
}

TEST_F(SelectionForm, TakesDropsFromTheFileListInEveryView)
{
    Edit([](QWidget& form) {
        for (const QString view : {"btnIconView", "btnSmallIconView", "btnListView", "btnReportView"}) {
            Click(form, view);
            const QString name = view == "btnReportView" ? "lvReport" : "lvFiles";
            auto& list = Find<QAbstractItemView>(form, name);
            EXPECT_TRUE(IsChecked(form, view) && IsVisible(form, name) && list.dragEnabled()) << view;
            ClickItem(form, name, "data");
            const std::unique_ptr<QMimeData> data(list.model()->mimeData(list.selectionModel()->selectedIndexes()));
            // The same folder is dropped in each of the four views. Every drop is accepted, yet
            // the list ends with a single entry.
            EXPECT_TRUE(Drop(form, *data));
            SavePicture(form, "Dialog.FileSelection." + view.mid(3));
        }
        QMimeData foreign;
        foreign.setText("/etc");
        EXPECT_FALSE(Drop(form, foreign));

        // The three items are data, .hidden and a.txt: hidden files show at first, and the click
        // turns them off.
        EXPECT_EQ(ItemsOf(form, "lvFiles").size(), 3);
        Click(form, "chkShowHidden");
        EXPECT_EQ(ItemsOf(form, "lvFiles").size(), 2);
    });
    EXPECT_EQ(List.GetSelectionCount(), 1);
}

TEST_F(SelectionForm, AddsUpdatesAndRemovesThroughTheFields)
{
    List = TFileSelectionList(TStrings{R"(FILE,,/one,,NO,\,NO)", R"(FILE,,/two,,NO,\,NO)", R"(FILE,,/three,,NO,\,NO)"});
    Edit([&](QWidget& form) {
        EXPECT_EQ(TextOf(form, "txtPath"), "/one");
        ClickItem(form, "lvSelections", "/two");
        ClickItem(form, "lvSelections", "/three", Qt::ControlModifier);
        Click(form, "btnRemove");
        EXPECT_EQ(TextOf(form, "txtPath"), "/one");
        // Update stays disabled until a field differs from the selected row.
        EXPECT_FALSE(IsEnabled(form, "btnUpdate"));
        Type(form, "txtDestination", "\\first");
        Click(form, "btnUpdate");

        // Right opens the scratch folder in the tree and Down steps to data, its one subfolder.
        ClickItem(form, "tvFolders", ExtractFileName(Folder.Path()));
        Press(form, "tvFolders", Qt::Key_Right);
        Press(form, "tvFolders", Qt::Key_Down);
        Type(form, "txtSpec", "^b");
        Click(form, "chkRegExpr");
        // The first destination lacks the leading backslash and the second holds a colon, so both
        // are refused with a message. The empty one is accepted and stored as "\".
        for (const char* destination : {"data", "\\a:b", ""}) {
            Type(form, "txtDestination", destination);
            Click(form, "btnAdd");
        }
    });
    EXPECT_THAT(Lines(), ElementsAre(R"(FILE,,/one,,NO,\first,NO)", R"(FOLDER,,@/data,^b,NO,\,YES)"));
    EXPECT_THAT(Dialogs.Messages,
                ElementsAre("Unable to add/modify selection: \r\n\r\nThe destination must start with a \"\\\"",
                            HasText("characters:  / : * ? \" < > |")));
    EXPECT_EQ(TRegistryKey::Open(HKEY_CURRENT_USER, SettingsKey)->ReadString("LastPath"), Folder / "data");
}

TEST_F(SelectionForm, KeepsRowsAndSelectionsInStepWhereThereAreTwins)
{
    const QString one = R"(FILE,,/one,,NO,\,NO)", two = R"(FILE,,/two,,NO,\,NO)", three = R"(FILE,,/three,,NO,\,NO)";
    // The form shows equal entries as one row, so row numbers and list positions differ. Removing
    // and updating by row must still leave the rows and the stored list in agreement.
    List = TFileSelectionList(TStrings{one, two, two, three, three});
    Edit([](QWidget& form) {
        ClickItem(form, "lvSelections", "/three");
        Click(form, "btnRemove");
        ClickItem(form, "lvSelections", "/two");
        Type(form, "txtPath", "/one");
        Click(form, "btnUpdate");
        EXPECT_THAT(ItemsOf(form, "lvSelections"), ElementsAre("||/one|\\", "||/two|\\"));
    });
    EXPECT_THAT(Lines(), ElementsAre(one, two));
}

TEST_F(SelectionForm, LoadsAndSavesListsAndChangesNothingOnCancel)
{
    const std::string line = "\"FILE\",\"\",\"/é\",\"\",\"NO\",\"\\\",\"NO\"";
    Folder.Write("in.txt", line + "\n" + line);
    Folder.Write("bad.txt", "nonsense");
    // The second load fails and must keep what the first one brought in. The form shows one row
    // for the two equal lines, but the saved file has both.
    Dialogs.Answers = {Folder / "in.txt", Folder / "bad.txt", Folder / "out.txt"};
    const auto work = [](QWidget& form) {
        for (const char* button : {"btnLoad", "btnLoad", "btnSave"})
            Click(form, button);
        EXPECT_THAT(ItemsOf(form, "lvSelections"), ElementsAre("||/é|\\"));
        // Moves to another folder, so that the check of LastPath below proves that Cancel does not
        // store it.
        Press(form, "tvFolders", Qt::Key_Home);
    };
    EXPECT_FALSE(Edit(work, "btnCancel"));
    EXPECT_EQ(List.GetSelectionCount(), 0);
    EXPECT_EQ(TRegistryKey::Open(HKEY_CURRENT_USER, SettingsKey)->ReadString("LastPath"), Folder.Path());
    EXPECT_THAT(Dialogs.Messages,
                ElementsAre("Selections Loaded.", HasText("Error loading selections: Invalid"), "Selections Saved."));

    // The saved list is expected as UTF-16LE with a byte order mark and CRLF line ends, although
    // the input was plain UTF-8.
    Folder.Write("expected", "\uFEFF" + line + "\r\n" + line + "\r\n");
    ShellOutput("cd " + ShellWord(Folder.Path()) + " && iconv -f UTF-8 -t UTF-16LE expected | cmp - out.txt");
    EXPECT_EQ(TFileSelectionList(Folder / "out.txt").GetSelectionAtIndex(1).Path, "/é");
}

} // namespace Quillax::Test
