/*
 * Drives the property pages of the FTP mirror action and checks what they store. EditedMirror
 * prepares a run with a connection called "site" and the mirror action under test, TPageHost shows
 * that action's pages, and the tests click and type into controls by name. Control states follow
 * the clicks at once, while the properties are compared after pages.Write(). The last test opens a
 * second host on the same action to see that the stored values come back.
 */
#include "Core/ActionBase/Action.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

TTestRun EditedMirror(TProperties properties = {})
{
    UseWidgets();
    // The run holds two actions, so the mirror action gets a name by which Find and Property can
    // pick it out.
    return Prepare(Action("action.ftp.connect", {{"FTPConnectionName", "site"}}),
                   Action("action.ftp.mirror", std::move(properties)).Named("Edited"));
}

TEST(FtpMirrorPages, FollowTheDirectionAndTheRemoteFolderChoice)
{
    const auto run = EditedMirror({{"MirrorOperation", "moRemoteToLocal"}});
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(TextOf(pages, "cbConnection"), "site");
    EXPECT_EQ(TextOf(pages, "chkDeleteOrphans"), "Delete local items that do not exist on server");
    // No remote folder was given, so the page starts with the current directory and keeps the
    // folder box disabled until that choice is cleared below.
    EXPECT_TRUE(IsChecked(pages, "chkUseCurrentDir"));
    EXPECT_FALSE(IsEnabled(pages, "txtRemoteDir"));
    Click(pages, "rbLocalToRemote");
    EXPECT_EQ(TextOf(pages, "chkDeleteOrphans"), "Delete items on server that do not exist locally");
    Click(pages, "chkUseCurrentDir");
    Type(pages, "txtRemoteDir", "/site/www");
    Click(pages, "chkDeleteOrphans");
    pages.Write();
    EXPECT_EQ(run.Property("MirrorOperation", "Edited"), "moLocalToRemote");
    // The stored flag is the reverse of the check box: clearing "chkUseCurrentDir" gives
    // SpecifyRemoteDir=True.
    EXPECT_EQ(run.Property("SpecifyRemoteDir", "Edited"), "True");
    EXPECT_EQ(run.Property("RemoteDir", "Edited"), "/site/www");
    EXPECT_EQ(run.Property("DeleteOrphans", "Edited"), "True");
}

TEST(FtpMirrorPages, SkippingTheSkewClearsTheDateTestAndEmptyExclusionsAreDropped)
{
    // Each line of ExcludeList is a kind and a pattern joined by "=". The second line has a kind
    // but no pattern, so it shows as the row "File Mask|".
    const auto run = EditedMirror({{"CheckFileDate", true}, {"ExcludeList", "RegEx=\\.tmp$\nFile Mask="}});
    TPageHost pages(run.Find("Edited"));
    EXPECT_TRUE(IsEnabled(pages, "chkCheckFileDate"));
    Click(pages, "chkSkipSkewCheck");
    EXPECT_FALSE(IsChecked(pages, "chkCheckFileDate"));
    EXPECT_FALSE(IsEnabled(pages, "chkCheckFileDate"));
    EXPECT_FALSE(IsEnabled(pages, "txtFileSpec"));
    Click(pages, "chkUseFileSpec");
    Type(pages, "txtFileSpec", ".cs,.sln");
    EXPECT_EQ(ItemsOf(pages, "grdExcludeItems"), QStringList({"RegEx|\\.tmp$", "File Mask|"}));
    // Adds a further row that stays unfilled. Writing must drop it along with the "File Mask" row,
    // which leaves the RegEx line alone in the list.
    Click(pages, "btnAdd");
    pages.Write();
    EXPECT_EQ(run.Property("CheckFileDate", "Edited"), "False");
    EXPECT_EQ(run.Property("SkipSkewCheck", "Edited"), "True");
    EXPECT_EQ(run.Property("FileSpec", "Edited"), ".cs,.sln");
    EXPECT_EQ(run.Property("ExcludeList", "Edited").trimmed(), "RegEx=\\.tmp$");
}

TEST(FtpMirrorPages, RetryAndProgressSettingsGoToTheStoredOptionObjects)
{
    // The inner block ends the first host before the second one opens, so the values checked at
    // the end come from the action and not from controls still on screen.
    const auto run = EditedMirror();
    {
        TPageHost pages(run.Find("Edited"));
        EXPECT_FALSE(IsEnabled(pages, "speMaxTransferRetries"));
        Click(pages, "chkRetryTransferOnAllErrors");
        EXPECT_FALSE(IsEnabled(pages, "speRetryDelay"));
        Click(pages, "chkEnableRetryDelay");
        EXPECT_TRUE(IsEnabled(pages, "speRetryDelay"));
        Type(pages, "speMaxTransferRetries", "3");
        EXPECT_FALSE(IsEnabled(pages, "cbProgressLoggingMode"));
        Click(pages, "chkEnabled");
        Choose(pages, "cbProgressLoggingMode", "On Time Elapsed");
        // The logging mode decides which interval applies: by elapsed time the milliseconds are
        // open and the percentage is closed.
        EXPECT_FALSE(IsEnabled(pages, "spePercentageInterval"));
        EXPECT_TRUE(IsEnabled(pages, "speMillisecondInterval"));
        Click(pages, "chkLogConnectionStatus");
        pages.Write();
    }
    TPageHost again(run.Find("Edited"));
    EXPECT_TRUE(IsChecked(again, "chkRetryTransferOnAllErrors"));
    EXPECT_TRUE(IsChecked(again, "chkEnableRetryDelay"));
    EXPECT_EQ(TextOf(again, "speMaxTransferRetries"), "3");
    EXPECT_EQ(TextOf(again, "cbProgressLoggingMode"), "On Time Elapsed");
    EXPECT_TRUE(IsChecked(again, "chkLogConnectionStatus"));
}

} // namespace
} // namespace Quillax::Test
