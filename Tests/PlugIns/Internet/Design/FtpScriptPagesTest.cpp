/*
 * Tests the pages of the FTP script action, above all the grid of script items and the dialog that
 * edits one item. Buttons such as "btnUploadFile" open a dialog, so InNextDialog or InItemDialog
 * has to be called before the click to say what happens inside it. The grid shows changes at once,
 * but the action receives them on pages.Write(), after which ItemsOfAction lists what is really
 * stored. The last test also changes the program's FTP options and puts them back.
 */
#include "Core/ActionBase/Action.h"
#include "Core/Options/OptionsService.h"
#include "Platform/Base/Finally.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

// The script action is the sole action in the run, so Find and Property need no name here. "Dir"
// is a variable without a value, used by the hint test.
TTestRun Edited(const TNodes& items = {}, TProperties properties = {})
{
    UseWidgets();
    return Prepare(Variable("Dir"), Action("action.ftp.script", std::move(properties), items));
}

/// The action's items, one line each: the stored class name and those of the properties that it has, read through
/// its class description.
QStringList ItemsOfAction(TJQAction& action)
{
    QStringList lines;
    action.GetChildren([&](const TRef<ISerializable>& child) {
        const auto item = Supports<TSerializableObject>(child);
        // Children that are actions themselves are passed over, as are those that are not
        // serializable objects, so the result holds script items alone.
        if (!item || item->ClassInfo().SerializeName.startsWith(u"action."))
            return;
        QString line = item->ClassInfo().SerializeName;
        // Item classes differ in their properties, and a name the class does not have is left out.
        // A "changeup" item therefore gives just Enabled and IgnoreError, while an upload item
        // also gives its two files and CompareFileSize.
        for (const char* name : {"Enabled", "IgnoreError", "RemoteDir", "RemoteFile", "LocalFile", "CompareFileSize"})
            if (const TPropertyInfo* property = item->ClassInfo().FindProperty(QString::fromLatin1(name)))
                line += u' ' + property->Name + '=' + property->Get(*item).ToString();
        lines.append(line);
    });
    return lines;
}

/// Works the item dialog that the next click opens, and confirms it.
void InItemDialog(const QString& remote, const QString& local = {}, std::function<void(QWidget&)> more = {})
{
    // The dialog opens after this function has returned, so the arguments are captured by copy.
    // References would be dangling by then.
    InNextDialog([=](QWidget& dialog) {
        Type(dialog, "txtRemote", remote);
        // A null string means that the dialog's local box is left alone. An empty but non-null
        // string would be typed and so clear the box.
        if (!local.isNull())
            Type(dialog, "txtLocal", local);
        if (more)
            more(dialog);
        // OK comes last because it closes the dialog. The extra steps in "more" have to run while
        // it is still open.
        Click(dialog, "btnOK");
    });
}

TEST(FtpScriptPage, AddsEditsMovesAndDeletesItemsThroughTheGridAndItsDialog)
{
    auto run = Edited();
    auto& action = run.Find();
    TPageHost pages(action);
    QStringList tabs;
    for (int index = 0; index < pages.count(); ++index)
        tabs.append(pages.tabText(index));
    EXPECT_EQ(tabs, (QStringList{"Server && Authentication", "Options", "FTP Proxy", "Script"}));
    // An empty script shows one blank row of three columns. It is no item: writing right away
    // stores nothing, and Edit and Delete stay disabled.
    EXPECT_EQ(ItemsOf(pages, "grdItems"), QStringList{"||"});
    pages.Write();
    EXPECT_EQ(ItemsOfAction(action), QStringList());
    EXPECT_FALSE(IsEnabled(pages, "btnEdit"));
    EXPECT_FALSE(IsEnabled(pages, "btnDelete"));

    InItemDialog("pub/in");
    Click(pages, "btnChangeDir");
    Click(pages, "btnChangeUp"); // without a dialog
    InItemDialog("report.txt", "out/report.txt", [](QWidget& dialog) {
        // An upload offers the size comparison. The rename dialog further down uses the same boxes
        // but hides that option and the button for picking a local file.
        EXPECT_EQ(dialog.windowTitle(), "Upload File ");
        EXPECT_TRUE(IsVisible(dialog, "chkCompare"));
        Click(dialog, "chkCompare");
        Click(dialog, "chkIgnoreError");
    });
    Click(pages, "btnUploadFile");
    InItemDialog("a", "b", [](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Rename File");
        EXPECT_FALSE(IsVisible(dialog, "chkCompare"));
        EXPECT_FALSE(IsVisible(dialog, "txtLocalButton"));
    });
    Click(pages, "btnRenameFile");
    // Cancelling a new item's dialog takes its row away again.
    InNextDialog([](QWidget& dialog) { Type(dialog, "txtRemote", "never"); });
    Click(pages, "btnDeleteFile");
    // The row text follows the direction of the transfer: an upload goes from the local to the
    // remote file, so "report.txt" typed as remote comes last. A rename reads from the remote box,
    // "a", to the local box, "b".
    EXPECT_EQ(ItemsOf(pages, "grdItems"), (QStringList{"Change Directory|To : pub/in|Yes", "Change Directory Up||Yes",
                                                       "Upload File|From : out/report.txt : To : report.txt|Yes",
                                                       "Rename File|From : a : To : b|Yes"}));

    // The row moves from second to first place and stays selected, which is why the Up button is
    // disabled afterwards.
    ClickItem(pages, "grdItems", "Change Directory Up");
    Click(pages, "btnUp");
    EXPECT_FALSE(IsEnabled(pages, "btnUp"));
    ClickItem(pages, "grdItems", "From : a : To : b");
    Click(pages, "btnDelete");
    const QStringList rows = ItemsOf(pages, "grdItems");
    // The checks below index into the rows, so the test stops here if their number is wrong.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "Change Directory Up||Yes");
    InNextDialog([](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "txtRemote"), "pub/in");
        Type(dialog, "txtRemote", "changed");
    }); // and cancelled
    ClickItem(pages, "grdItems", "To : pub/in");
    Click(pages, "btnEdit");
    EXPECT_EQ(ItemsOf(pages, "grdItems")[1], "Change Directory|To : pub/in|Yes");
    // A click on "Enabled" turns the item off at once.
    ClickItem(pages, "grdItems", "Yes");
    EXPECT_EQ(ItemsOf(pages, "grdItems")[0], "Change Directory Up||No");

    pages.Write();
    // The stored order is that of the grid after the move. The upload item carries both options
    // ticked in its dialog, and the cancelled edit has left "pub/in" as it was.
    EXPECT_EQ(ItemsOfAction(action),
              (QStringList{"ftp.script.changeup Enabled=False IgnoreError=False",
                           "ftp.script.changedir Enabled=True IgnoreError=False RemoteDir=pub/in",
                           "ftp.script.uploadfile Enabled=True IgnoreError=True RemoteFile=report.txt "
                           "LocalFile=out/report.txt CompareFileSize=True"}));
}

TEST(FtpScriptPage, BrowsesForTheLocalFileAndShowsEachFieldExpanded)
{
    auto run = Edited();
    TPageHost pages(run.Find());
    TScriptedDialogs dialogs;
    // The answer for the file dialog has to be queued before the browse button is clicked.
    dialogs.Answers.push_back("/data/picked.zip");
    InNextDialog([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Download File ");
        Click(dialog, "txtLocalButton");
        EXPECT_EQ(TextOf(dialog, "txtLocal"), "/data/picked.zip");
        // Picking a local file also fills the remote box with the bare file name:
        // "/data/picked.zip" gives "picked.zip".
        EXPECT_EQ(TextOf(dialog, "txtRemote"), "picked.zip");
        Type(dialog, "txtRemote", "in/%Dir%");
        // The hint shows the text with its variables expanded. "Dir" has no value, so "in/%Dir%"
        // becomes "in/".
        EXPECT_EQ(HintOf(dialog, "txtRemote"), "in/");
        // The closing percent sign is absent, so the text cannot be expanded. The hint then still
        // says something and the box is coloured.
        Type(dialog, "txtRemote", "in/%Missing");
        EXPECT_FALSE(HintOf(dialog, "txtRemote").isEmpty());
        EXPECT_THAT(Find(dialog, "txtRemote").styleSheet().toStdString(), testing::HasSubstr("#ff8080"));
        Type(dialog, "txtRemote", "picked.zip");
        Click(dialog, "btnOK");
    });
    Click(pages, "btnDownloadFile");
    EXPECT_EQ(dialogs.LastFile.Title, "Select File");
    EXPECT_EQ(ItemsOf(pages, "grdItems"), QStringList{"Download File|From : picked.zip : To : /data/picked.zip|Yes"});
}

TEST(FtpScriptPage, ShowTheGlobalServerGreyedAndKeepItAsTheActionsOwn)
{
    auto run = Edited({}, {{"Host", "own.example"}, {"Port", 2121}, {"TransferType", "Ascii"}, {"ProxyType", "Site"}});
    const auto options = OptionsService()->GetOptions("Internet", "FTP Options");
    ASSERT_TRUE(options);
    // This is the program's own options object and not a copy for the test, so the old server is
    // kept for restoring.
    const TPropertyInfo& server = *options->ClassInfo().FindProperty(u"FTPServer");
    const TVariant before = server.Get(*options);
    server.Set(*options, "global.example");
    // Restores the server when the test ends, also when it leaves early, so that later tests do
    // not see "global.example".
    const TFinally restore([&] { server.Set(*options, before); });

    TPageHost pages(run.Find());
    EXPECT_EQ(TextOf(pages, "txtHost"), "own.example");
    EXPECT_EQ(TextOf(pages, "spPort"), "2121");
    EXPECT_FALSE(IsVisible(pages, "txtCertFile"));
    EXPECT_FALSE(IsVisible(pages, "txtCertPassword"));
    // With the global options on, the page shows the global server in place of "own.example" and
    // closes host, user and port. The transfer type stays open to change.
    Click(pages, "chkGlobalOpt");
    EXPECT_EQ(TextOf(pages, "txtHost"), "global.example");
    EXPECT_FALSE(IsEnabled(pages, "txtHost"));
    EXPECT_FALSE(IsEnabled(pages, "txtUser"));
    EXPECT_FALSE(IsEnabled(pages, "spPort"));
    EXPECT_TRUE(IsChecked(pages, "optAscii"));
    Click(pages, "optBinary");
    EXPECT_EQ(TextOf(pages, "cboProxyType"), "Site");
    pages.Write();
    EXPECT_EQ(run.Property("UseGlobalOptions"), "True");
    EXPECT_EQ(run.Property("TransferType"), "Binary");

    const TScratchFolder folder;
    run.SaveAs(folder / "Saved.ovp5");
    // Removing null characters lets the search work on a file stored in two-byte characters, where
    // plain letters have a zero byte beside them. The global server must be in the file, as it was
    // written to the action too.
    EXPECT_THAT(QString::fromStdString(folder.Read("Saved.ovp5")).remove(QChar()), HasText("global.example"));
}

} // namespace
} // namespace Quillax::Test
