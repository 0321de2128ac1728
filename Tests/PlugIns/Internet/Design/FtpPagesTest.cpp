/*
 * Checks the property pages of the FTP actions: server login, choice of connection, upload,
 * waiting and the connection itself. Edited builds a run with the action under test named
 * "Edited", preceded by other nodes such as connections when a test needs them. A test then works
 * the controls through TPageHost, calls Write and compares the action's properties. Where input
 * can be refused, Validate is called before Write, with TScriptedDialogs collecting the messages.
 */
#include "Core/ActionBase/Action.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

#include <QLineEdit>

namespace Quillax::Test {
namespace {

// The nodes in "more" go in before the edited action, so connections passed there already stand
// ahead of it in the run.
TTestRun Edited(const QString& storedName, TProperties properties = {}, const TNodes& more = {})
{
    UseWidgets();
    return Prepare(Variable("Item"), more, Action(storedName, std::move(properties)).Named("Edited"));
}

TEST(FtpServerPage, KeepsTheActionsOwnLoginBehindTheGlobalOptions)
{
    const auto run = Edited("action.ftp.connect", {{"UseGlobalOpt", true}, {"FTPHost", "own.example"}});
    TPageHost pages(run.Find("Edited"));
    // Turning the global options off opens the host box for the action's own server. What is typed
    // there replaces the stored "own.example" on writing.
    Click(pages, "chkGlobalOpt");
    EXPECT_TRUE(IsEnabled(pages, "txtHost"));
    Type(pages, "txtHost", "typed.example");
    pages.Write();
    EXPECT_EQ(run.Property("UseGlobalOpt"), "False");
    EXPECT_EQ(run.Property("FTPHost"), "typed.example");
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TNode Connection(const QString& name)
{
    return Action("action.ftp.connect", {{"FTPConnectionName", name}});
}

TEST(FtpActionPages, PreselectTheOnlyConnectionOfTheProject)
{
    // Three different actions share the same connection box, so the rule is tried on each. With a
    // single connection the box is filled without a click, and Write stores that name.
    for (const char* storedName : {"action.ftp.changedir", "action.ftp.upload.file", "action.ftp.sendcmd"}) {
        const auto run = Edited(storedName, {}, {Connection("only")});
        TPageHost pages(run.Find("Edited"));
        EXPECT_EQ(TextOf(pages, "cbConnection"), "only") << storedName;
        pages.Write();
        EXPECT_EQ(run.Property("ConnectionName", "Edited"), "only");
    }
    // With two connections there is no obvious choice: both are listed and the box stays empty.
    const auto two = Edited("action.ftp.noop", {}, {Connection("one"), Connection("two")});
    TPageHost pages(two.Find("Edited"));
    EXPECT_EQ(TextOf(pages, "cbConnection"), "");
    EXPECT_EQ(ItemsOf(pages, "cbConnection"), QStringList({"one", "two"}));
}

TEST(FtpUploadPages, TheFileSetChoiceDisablesTheFolderControlsAndTheSkewReadsInHoursAndMinutes)
{
    // The skew is stored in minutes with a sign. The page splits -90 into 1 hour, 30 minutes and
    // the "behind" button, and must put them together again as -90 on writing.
    const auto run = Edited("action.ftp.upload.file",
                            {{"ServerClockSkew", -90}, {"UpdateOnly", true}, {"ForceNextClockSkewUpdate", false}});
    TPageHost pages(run.Find("Edited"));
    Click(pages, "RadioButtonFileSet");
    for (const char* control : {"edtDir", "edtFile", "chkRecursive", "edtRemoteFile"})
        EXPECT_FALSE(IsEnabled(pages, control)) << control;
    EXPECT_TRUE(IsEnabled(pages, "RzComboBoxFileSets"));
    EXPECT_EQ(TextOf(pages, "edtHrs"), "1");
    EXPECT_EQ(TextOf(pages, "edtMinutes"), "30");
    EXPECT_TRUE(IsChecked(pages, "rbBehind"));
    // Forcing the time zone closes the hour box, yet the skew is still written as it was.
    Click(pages, "cbForceSetTimezone");
    EXPECT_FALSE(IsEnabled(pages, "edtHrs"));
    // UpdateOnly started as true, so this click turns it off and the automatic time zone choice
    // closes with it.
    Click(pages, "cbUpdateOnly");
    EXPECT_FALSE(IsEnabled(pages, "cbAutoSetTimezone"));
    pages.Write();
    EXPECT_EQ(run.Property("ServerClockSkew", "Edited"), "-90");
    EXPECT_EQ(run.Property("UseFileSpec", "Edited"), "False");
}

TEST(FtpWaitPage, OffersTheMissingFileFailureOnlyForTheChangeConditions)
{
    const auto run = Edited("action.ftp.waitforfile");
    TPageHost pages(run.Find("Edited"));
    EXPECT_FALSE(IsEnabled(pages, "chkFailIfDoesntExist"));
    // The failure option is closed under the wait condition the page starts with and opens once a
    // change condition is picked, so this click has to come before the one on the option.
    Click(pages, "rbStoppedChanging");
    EXPECT_TRUE(IsEnabled(pages, "chkFailIfDoesntExist"));
    Click(pages, "chkFailIfDoesntExist");
    Click(pages, "chkEnableTimeout");
    pages.Write();
    EXPECT_EQ(run.Property("WaitType", "Edited"), "wfFileStoppedChanging");
    EXPECT_EQ(run.Property("FailIfDoesntExist", "Edited"), "True");
    EXPECT_EQ(run.Property("EnableTimeout", "Edited"), "True");
}

TEST(FtpConnectPages, RefuseAnEmptyOrTakenNameAndHideThePasswords)
{
    // The second connection, "Other", is there to take a name away from the edited one.
    const auto run = Edited("action.ftp.connect", {{"FTPConnectionName", "mine"}}, {Connection("Other")});
    TPageHost pages(run.Find("Edited"));
    EXPECT_EQ(Find<QLineEdit>(pages, "txtCertPassword").echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QLineEdit>(pages, "txtPassword").echoMode(), QLineEdit::Password);
    // Plain FTP has no encrypted channel to offer, so the option closes. Choosing SSL opens it
    // again.
    Choose(pages, "cboConnectionType", "FTP");
    EXPECT_FALSE(IsEnabled(pages, "chkEncryptDataChannel"));
    Choose(pages, "cboConnectionType", "FTPS (SSL)");
    EXPECT_TRUE(IsEnabled(pages, "chkEncryptDataChannel"));

    TScriptedDialogs dialogs;
    // Names are compared without outer spaces and without regard to case: "  other " counts as the
    // taken name "Other".
    Type(pages, "edtConnection", "  other ");
    EXPECT_FALSE(pages.Validate());
    EXPECT_THAT(dialogs.Messages.join('\n'), HasText("Please specify a different connection name"));
    // A name of spaces alone counts as empty. Messages still holds the earlier refusal, so the
    // check looks for the new text within the joined list.
    Type(pages, "edtConnection", " ");
    EXPECT_FALSE(pages.Validate());
    EXPECT_THAT(dialogs.Messages.join('\n'), HasText("Please specify a connection name."));
    // The spaces are cut from the stored name too, so " renamed " is written as "renamed".
    Type(pages, "edtConnection", " renamed ");
    EXPECT_TRUE(pages.Validate());
    pages.Write();
    EXPECT_EQ(run.Property("FTPConnectionName", "Edited"), "renamed");
}

} // namespace
} // namespace Quillax::Test
