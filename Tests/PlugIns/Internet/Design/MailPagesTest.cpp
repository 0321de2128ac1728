/*
 * Tests the mail and news pages, the editors that the inspector opens for single properties, and
 * the page of the global mail options. The page tests work controls in a TPageHost and call Write
 * before reading the action. The editor tests get a property editor from the action service, say
 * through InNextDialog what the dialog shall do, and then call Edit. Both ways end in the same
 * action object, which is compared directly or through run.Property.
 */
#include "PageTabs.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/ActionBase/DesignSupport/PropertyEditor.h"
#include "PlugIns/Internet/Mail/EmailAction.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"
#include "PlugIns/Internet/News/NNTPAction.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

TNode Entry(const QString& address, const QString& name = {})
{
    return Action("email.address", {{"Address", address}, {"Name", name}});
}

// The list type tells the recipients from the copy, blind copy and reply lists, which have the
// same class.
TNode Recipients(const TNodes& entries)
{
    return TNode("email.list", {{"ListType", "recipients"}}, entries);
}

TEST(MailPages, TheEmailAndNewsActionsHaveTheirTabsInOrder)
{
    UseWidgets();
    // The package is loaded first because the tabs are asked of the action service by class, with
    // no action created.
    UsePackage("JQInternetActions");
    EXPECT_EQ(TabsOf(TEmailAction::StaticClassInfo()),
              (QStringList{"SMTP", "Sender", "Recipients", "Message", "Attach", "Copy To", "BCC", "Reply To"}));
    EXPECT_EQ(TabsOf(TJQNNTPAction::StaticClassInfo()), (QStringList{"NNTP", "Message", "Attach"}));
}

TEST(MailPages, TheAddressGridWritesBackInPlaceAndDropsRowsWithoutAnAddress)
{
    UseWidgets();
    auto run = Prepare(
        Variable("List", "x@y.test"),
        Action("action.smtp.send", Recipients({Entry("a@x.test", "A"), Entry("b@x.test", "B"), Entry("c@x.test", "C"),
                                               Entry("d@x.test", "D"), Entry("e@x.test", "E")})));
    auto& action = run.Find<TEmailAction>();
    TPageHost host(action);
    // The search for grid and buttons starts from this frame. Starting from the host could find
    // the controls of another list page.
    const QWidget& pages = Find(host, "RecipientsFrame"); // Each list page has a grid of that name.
    ASSERT_EQ(ItemsOf(pages, "NextGridAddresses").size(), 5);
    EXPECT_EQ(ItemsOf(pages, "NextGridAddresses")[0], "a@x.test|A|");
    EXPECT_FALSE(IsEnabled(pages, "RzButtonEditFilePath"));
    // The fourth row goes first and then the second, so a, c and e remain, from places 0, 2 and 4
    // of the old list.
    ClickItem(pages, "NextGridAddresses", "d@x.test");
    Click(pages, "cmdDelete");
    ClickItem(pages, "NextGridAddresses", "b@x.test");
    Click(pages, "cmdDelete");
    Click(pages, "cmdAdd"); // A row without an address, dropped on writing.
    host.Write();
    ASSERT_EQ(action.Recipients()->GetCount(), 3);
    EXPECT_EQ(action.Recipients()->Item(1)->Address, "c@x.test");
    EXPECT_EQ(action.Recipients()->Entries()[1].Key, "b@x.test"); // The key it was added with.
    EXPECT_EQ(action.Recipients()->Item(2)->Address, "e@x.test");

    Click(pages, "RadioButtonFromVariable");
    EXPECT_FALSE(IsEnabled(pages, "NextGridAddresses"));
    EXPECT_TRUE(Choose(pages, "ComboBoxVariable", "List"));
    host.Write();
    EXPECT_EQ(action.RecipientsSource, TEmailAddressSource::asFromVariable);
    EXPECT_EQ(action.RecipientVariable, "List");
    QStringList stored;
    action.GetChildren([&](const TRef<ISerializable>& child) {
        if (const auto list = Supports<TJQAddressList>(child))
            stored.append(list->ListType);
    });
    // Once the recipients come from a variable, their list is no longer among the stored children.
    // The other three lists still are, though they were never filled.
    EXPECT_EQ(stored, (QStringList{"replyto", "copyto", "blindcopyto"}));
}

TEST(MailPages, TheServerSwitchesFollowOneAnother)
{
    UseWidgets();
    auto run = Prepare(Action("action.smtp.send", {{"Port", 25}}));
    TPageHost pages(run.Find());
    // Switching SSL on moves the port from 25 to 465 and picks explicit TLS. Switching it off
    // again takes the TLS choice back.
    Click(pages, "chkSSL");
    EXPECT_EQ(TextOf(pages, "spPort"), "465");
    EXPECT_EQ(TextOf(pages, "cboTLS"), "Use Explicit TLS");
    Click(pages, "chkSSL");
    EXPECT_EQ(TextOf(pages, "cboTLS"), "No TLS Support");
    // Now the other way round: choosing a TLS mode ticks the SSL box, but a port typed by hand,
    // 587, must survive it.
    Type(pages, "spPort", "587");
    EXPECT_TRUE(Choose(pages, "cboTLS", "Use Require TLS"));
    EXPECT_TRUE(IsChecked(pages, "chkSSL"));
    EXPECT_EQ(TextOf(pages, "spPort"), "587");
    Click(pages, "chkAuthenticate");
    EXPECT_TRUE(IsChecked(pages, "chkUseEHLO"));
    // Logging in needs the extended greeting, so the box is ticked and locked.
    EXPECT_FALSE(IsEnabled(pages, "chkUseEHLO"));
    Type(pages, "txtPassword", "pw");
    pages.Write();
    EXPECT_EQ(run.Property("UseTLS"), "utUseRequireTLS");
    EXPECT_EQ(run.Property("Authenticate"), "True");
    // The password is read through the action's getter and not as property text.
    EXPECT_EQ(run.Find<TEmailAction>().GetPassword(), "pw");
}

TEST(MailPages, TheNewsActionsMessagePageHasNoPlainBodyOrPriority)
{
    UseWidgets();
    auto run = Prepare(Action("action.nntp.post", {{"Subject", "s"}, {"Login", false}}));
    TPageHost pages(run.Find());
    // News posts share the message page with mails, where these two controls would be visible. The
    // subject is still filled from the action.
    EXPECT_FALSE(IsVisible(pages, "txtPlainBody"));
    EXPECT_FALSE(IsVisible(pages, "cbPriority"));
    EXPECT_EQ(TextOf(pages, "txtSubject"), "s");
    EXPECT_FALSE(IsEnabled(pages, "txtUserID"));
    Click(pages, "chkAuthenticate");
    EXPECT_TRUE(IsEnabled(pages, "txtPassword"));
}

TEST(MailPages, TheInspectorsListEditorEditsTheListOnlyOnOK)
{
    UseWidgets();
    auto run = Prepare(Action("action.smtp.send", Recipients({Entry("a@x.test"), Entry("b@x.test")})));
    auto& action = run.Find<TEmailAction>();
    // The reference shares ownership with the action but points to its TObject part, which is what
    // the editor factory takes.
    const auto editor = ActionService()->CreatePropertyEditor(TRef<TObject>(action.shared_from_this(), &action),
                                                              *action.ClassInfo().FindProperty(u"Recipients"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "(Address List)");
    // The handler has to be set before Edit, which opens the dialog. Without a click on OK the
    // deletion is given up, so both entries must still be there.
    InNextDialog([](QWidget& dialog) {
        ClickItem(dialog, "NextGridAddresses", "a@x.test");
        Click(dialog, "cmdDelete");
    }); // and cancelled
    editor->Edit();
    EXPECT_EQ(action.Recipients()->GetCount(), 2);
    // The same deletion again, this time confirmed. It reaches the action as soon as Edit returns,
    // with no Write in between.
    InNextDialog([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Recipients");
        ClickItem(dialog, "NextGridAddresses", "a@x.test");
        Click(dialog, "cmdDelete");
        Click(dialog, "btnOK");
    });
    editor->Edit();
    ASSERT_EQ(action.Recipients()->GetCount(), 1);
    EXPECT_EQ(action.Recipients()->Item(0)->Address, "b@x.test");
}

TEST(MailPages, TheGlobalOptionPageKeepsAnUnlistedEncodingOutOfTheStore)
{
    UseWidgets();
    UsePackage("JQInternetActions");
    const TRef<IJQEmailOptions> options = EmailOptions();
    ASSERT_NE(options, nullptr);
    // A value that the box does not list shows as an empty choice. Writing then stores the empty
    // text, so "klingon" does not survive.
    options->DefaultEncoding = "klingon";
    TPageHost pages(*options);
    EXPECT_EQ(TextOf(pages, "cboDefaultEncoding"), "");
    Click(pages, "chkSSL");
    EXPECT_EQ(TextOf(pages, "spPort"), "465");
    pages.Write();
    EXPECT_EQ(options->DefaultEncoding, "");
    EXPECT_EQ(options->SMTPPort, 465);
    EXPECT_EQ(options->SMTPUseTLS, TIdUseTLS::utUseExplicitTLS);
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

// The property must exist on the action's class, as the result of FindProperty is dereferenced
// unchecked.
std::unique_ptr<TPropertyEditor> EditorOf(TEmailAction& action, const char16_t* property)
{
    return ActionService()->CreatePropertyEditor(TRef<TObject>(action.shared_from_this(), &action),
                                                 *action.ClassInfo().FindProperty(property));
}

TEST(MailPages, TheModeBodyAndAttachmentEditorsShowTheirValuesAndWriteOnOK)
{
    UseWidgets();
    auto run = Prepare(Action("action.smtp.send", {{"BodyObject", "old"}, {"AttachmentsObject", "a.txt"}}));
    auto& action = run.Find<TEmailAction>();
    const auto mode = EditorOf(action, u"Mode");
    EXPECT_EQ(mode->GetValue(), "Normal");
    EXPECT_EQ(mode->GetValues(), (QStringList{"Normal", "Individual"}));
    mode->SetValue("Individual");
    EXPECT_EQ(action.GetMode(), 1);
    // A text that is not one of the offered values falls back to mode 0, "Normal", instead of
    // keeping the 1 set just before.
    mode->SetValue("anything");
    EXPECT_EQ(action.GetMode(), 0);

    const auto body = EditorOf(action, u"BodyObject");
    // The inspector shows a fixed label for the body and the attachments, since their real content
    // is edited in a dialog.
    EXPECT_EQ(body->GetValue(), "(Memo)");
    InNextDialog([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Message Body");
        Type(dialog, "txtBody", "new text");
        Click(dialog, "btnOK");
    });
    body->Edit();
    // The memo may end its text with a line break, so the comparison ignores outer white space.
    EXPECT_EQ(action.BodyObject.Text().trimmed(), "new text");

    const auto attachments = EditorOf(action, u"AttachmentsObject");
    EXPECT_EQ(attachments->GetValue(), "(List)");
    InNextDialog([](QWidget& dialog) { EXPECT_EQ(dialog.windowTitle(), "Attachments"); }); // and cancelled
    attachments->Edit();
    EXPECT_EQ(action.AttachmentsObject.Lines(), QStringList{"a.txt"});
}

} // namespace
} // namespace Quillax::Test
