/*
 * Tests the script page of the Telnet action and the HTTP download page. Telnet script rows are
 * edited in a dialog, whose steps must be handed to InNextDialog or InItemDialog before the click
 * that opens it. Moves and deletions show in the grid at once, while the action's own script items
 * change on pages.Write().
 */
#include "PlugIns/Internet/Telnet/TelnetClientAction.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

/// Works the item dialog that the next click opens.
void InItemDialog(const QString& waitFor, const QString& send, std::function<void(QWidget&)> more = {})
{
    // Copies the arguments, because the dialog opens after this function has returned.
    InNextDialog([=](QWidget& dialog) {
        Type(dialog, "txtWaitFor", waitFor);
        Type(dialog, "txtScriptText", send);
        if (more)
            more(dialog);
        Click(dialog, "btnOK");
    });
}

TEST(TelnetPages, EditTheScriptRowByRowThroughTheItemDialog)
{
    UseWidgets();
    auto run = Prepare(Action("telnet.client", {{"Host", "h"}}));
    auto& action = run.Find<TTelnetClientAction>();
    TPageHost pages(action);
    // The blank row of six columns stands for an empty script and is not an item.
    EXPECT_EQ(ItemsOf(pages, "grdItems"), QStringList{"|||||"});
    EXPECT_FALSE(IsEnabled(pages, "btnEdit"));

    InItemDialog("login:", "@USERNAME");
    Click(pages, "btnNew");
    InItemDialog("Password:", "@PASSWORD", [](QWidget& dialog) {
        Click(dialog, "chkEnabled");
        Click(dialog, "chkFailTimeout");
        Type(dialog, "spTimeout", "500");
    });
    Click(pages, "btnNew");
    // The first row keeps the defaults of a new item: a timeout of 2000, enabled. In the second,
    // the clicks turned "Yes" into "No" and filled the fifth column, and the timeout became 500.
    EXPECT_EQ(ItemsOf(pages, "grdItems"),
              (QStringList{"login:|@USERNAME|2000|Yes||1", "Password:|@PASSWORD|500|No|1|1"}));

    ClickItem(pages, "grdItems", "login:");
    InNextDialog([](QWidget& dialog) { Type(dialog, "txtWaitFor", "changed"); }); // and cancelled
    Click(pages, "btnEdit");
    EXPECT_EQ(ItemsOf(pages, "grdItems")[0], "login:|@USERNAME|2000|Yes||1");
    EXPECT_FALSE(IsEnabled(pages, "btnUp"));
    // The selection moves with the row. The first Delete further down relies on this: it removes
    // "login:" with no new click on it.
    Click(pages, "btnDown");
    EXPECT_EQ(ItemsOf(pages, "grdItems")[1], "login:|@USERNAME|2000|Yes||1");

    pages.Write();
    ASSERT_EQ(action.GetScriptItemCount(), 2);
    // After the move the password row is first, so the stored item 0 is the one with the changed
    // settings.
    const auto first = action.GetScriptItem(0);
    EXPECT_EQ(first->WaitFor, "Password:");
    EXPECT_EQ(first->WaitTimeout, 500);
    EXPECT_FALSE(first->Enabled);
    EXPECT_TRUE(first->FailIfTimedOut);

    Click(pages, "btnDelete");
    ClickItem(pages, "grdItems", "Password:");
    Click(pages, "btnDelete");
    // With the last item gone the blank row returns, and writing it must leave the action with no
    // items.
    EXPECT_EQ(ItemsOf(pages, "grdItems"), QStringList{"|||||"});
    pages.Write();
    EXPECT_EQ(action.GetScriptItemCount(), 0);
}

TEST(HttpPages, NameTheFileChoiceAfterTheServerNameBoxAndShowAStoredPortOfZeroAs80)
{
    UseWidgets();
    auto run = Prepare(Action("action.inet.http.get", {{"Port", 0}, {"DownloadTo", "dSaveToFile"}}));
    TPageHost pages(run.Find());
    EXPECT_EQ(TextOf(pages, "spinPort"), "80");
    EXPECT_EQ(TextOf(pages, "rbSaveToFile"), "Save to File");
    // With the server's file name in use, the user picks just a folder, so the button's caption
    // changes.
    Click(pages, "chkUseServerFileName");
    EXPECT_EQ(TextOf(pages, "rbSaveToFile"), "Save to Directory");
    // The three boxes start ticked, so a click on each clears them all and the stored set is
    // empty, "[]".
    for (const QString box : {"chkTLS1", "chkTLS11", "chkTLS12"})
        Click(pages, box);
    pages.Write();
    EXPECT_EQ(run.Property("AllowedTLSVersions"), "[]");
    EXPECT_EQ(run.Property("UseServerFileName"), "True");
}

} // namespace
} // namespace Quillax::Test
