/*
 * Drives the property pages of SFTP actions as a user would: each test builds a run, opens the
 * pages of its node "Edited", works the controls and reads the stored property back. The connect
 * action that WithConnection puts in front gives the pages a connection "Link" to offer. A
 * property is checked after Write, which carries the state of the controls to the node.
 */
#include "Core/ActionBase/Action.h"
#include "Support/Host.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"
#include "Support/Widgets/User.h"

namespace Quillax::Test {
namespace {

// The fixed name "Edited" lets a test find its node whatever the kind. The variable "Item" is
// there for pages that offer variables.
TTestRun WithConnection(const TNode& edited)
{
    UseWidgets();
    UsePackage("JQInternetActions");
    return Prepare(Variable("Item"), Action("action.sftp.connect", {{"ConnectionName", "Link"}}).Named("Connect"),
                   edited.Named("Edited"));
}

TEST(SftpPages, ChooseTheOnlyConnectionWhereThePageAllowsIt)
{
    const auto upload = WithConnection(Action("action.sftp.file.upload"));
    TPageHost uploadPages(upload.Find("Edited"));
    EXPECT_EQ(TextOf(uploadPages, "cbConnection"), "Link");
    EXPECT_EQ(ItemsOf(uploadPages, "cbConnection"), QStringList{"Link"});
    uploadPages.Write();
    EXPECT_EQ(upload.Property("ConnectionName", "Edited"), "Link");

    // The same single connection is on offer here, but this page leaves the box blank instead of
    // choosing it.
    const auto list = WithConnection(Action("action.sftp.files.list"));
    TPageHost listPages(list.Find("Edited"));
    EXPECT_EQ(TextOf(listPages, "cbConnection"), "");

    // A name that no connect action has is kept as typed.
    Type(listPages, "cbConnection", "Elsewhere");
    listPages.Write();
    EXPECT_EQ(list.Property("ConnectionName", "Edited"), "Elsewhere");
}

TEST(SftpPages, TheServerPageGivesATakenNameItsCopyPrefix)
{
    const auto run = WithConnection(Action("action.sftp.connect", {{"ConnectionName", "Other"}}));
    TPageHost pages(run.Find("Edited"));
    // "Link" belongs to the connect action in front; the edited one starts as "Other", so the
    // clash comes from the typing alone.
    Type(pages, "txtConnectionName", "Link");
    pages.Write();
    EXPECT_EQ(run.Property("ConnectionName", "Edited"), "Copy of Link");
}

TEST(SftpPages, TheAttributesPageAddsAndDeletesPairs)
{
    const auto run =
        WithConnection(Action("action.sftp.file.attributes", {{"AttributeVariablePairs", "size=\nowner name=Item"}}));
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(TextOf(pages, "cboAttribute"), "Allocation Size");
    EXPECT_EQ(ItemsOf(pages, "cboAttribute").size(), 26);
    ASSERT_TRUE(Choose(pages, "cboAttribute", "Link Count"));
    ASSERT_TRUE(Choose(pages, "cboVariable", "Item"));
    Click(pages, "btnAdd");
    pages.Write();
    // The pairs came in with a bare line feed and no final one; they are stored with CR LF after
    // each, the last included. "size=" survives without a variable.
    EXPECT_EQ(run.Property("AttributeVariablePairs", "Edited"), "size=\r\nowner name=Item\r\nLink Count=Item\r\n");
}

} // namespace
} // namespace Quillax::Test
