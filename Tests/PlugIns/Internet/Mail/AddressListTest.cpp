#include "MailPeers.h"

#include "Core/ActionBase/DesignSupport/PropertyEditor.h"
#include "Core/Interfaces/ActionCapabilities.h"
#include "Core/Options/OptionsStore.h"
#include "Platform/Crypto/BaseEncoding.h"
#include "PlugIns/Internet/Mail/EmailAction.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"
#include "PlugIns/Internet/News/NNTPAction.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

class Addresses : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TrustTheTestCertificate();
        UsePackage("JQInternetActions");
    }
};

TEST_F(Addresses, DisplayFormsAreReadAndWritten)
{
    struct TCase {
        QString Text, Address, Name;
    };
    for (const TCase& test : std::vector<TCase>{{"  Ann Smith  < ann@x.test >", "ann@x.test", "Ann Smith"},
                                                {"ann@x.test (Ann)", "ann@x.test", "Ann"},
                                                {"'\"Ann\"' <ann@x.test>", "ann@x.test", "Ann"},
                                                {"no bracket>", "", ""},
                                                {"no paren)", "", ""},
                                                {" bare@x.test", " bare@x.test", ""}}) {
        TJQEmailAddress address;
        address.SetText(test.Text);
        EXPECT_EQ(address.Address, test.Address) << test.Text.toStdString();
        EXPECT_EQ(address.Name, test.Name) << test.Text.toStdString();
    }
    TJQEmailAddress address;
    address.Address = "ann@x.test";
    address.Name = "ANN@X.TEST";
    EXPECT_EQ(address.GetText(), "ann@x.test");
    address.Name = "Ann";
    EXPECT_EQ(address.GetText(), "Ann <ann@x.test>");
}

TEST_F(Addresses, ListsSplitFileAndRemove)
{
    const auto list = Create<TJQAddressList>();
    EXPECT_TRUE(list->AddDelimitedList("a@x.test;b@x.test;", ";"));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_THROW(list->AddDelimitedList("c@x.test", ";;"), Exception);
    list->Clear();
    list->AddDelimitedList("Ann Smith <ann@x.test>", ",");
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->Item(2)->Address, "<ann@x.test>");
    EXPECT_EQ(list->Item(0)->Name, "");

    TScratchFolder folder{{"list.txt", "ann@x.test,Ann\r\n\r\nbob@x.test,\r\ncid@x.test\r\n"}};
    list->Clear();
    EXPECT_FALSE(list->AddFromFile(folder / "none.txt"));
    EXPECT_TRUE(list->AddFromFile(folder / "list.txt"));
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->Item(0)->Name, "Ann");
    EXPECT_EQ(list->Item(1)->Name, "");
    list->Remove("BOB@X.TEST");
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->Item(1)->Address, "cid@x.test");
    EXPECT_EQ(list->Item(5), nullptr);
    EXPECT_TRUE(list->AddFromScript(std::vector<TVariant>{TVariant("x")}).IsNull());
}

TEST_F(Addresses, ScriptsSeeTheConstantsAndTheListMembers)
{
    const auto run = RunActions(
        Variable("Out"),
        TNode("action.smtp.send", {})
            .Set("Host", "127.0.0.1")
            .Set("Port", 1)
            .Script("BeforeAction",
                    "JQVariables.Out = [emIndividual, utUseExplicitTLS, utUseRequireTLS, moRemoteToLocal].join(',');"
                    "Action.Recipients.Add('Ann', 'ann@x.test'); JQVariables.Out += ',' + Action.Recipients.Count;"));
    EXPECT_EQ(run["Out"], "1,3,2,1,1");
}

TEST_F(Addresses, SearchReplaceAndRenamesReachTheSingleAddresses)
{
    const auto action = Create<TEmailAction>();
    action->From()->Address = "%Old%@x.test";
    action->Sender()->Name = "Old Name";
    action->Recipients()->Add("", "%old%@y.test", true);
    QStringList found;
    action->DoInternalSearch([](const QString& text) { return text.contains("Old", Qt::CaseInsensitive); },
                             [&](const QString& path, const QString&) { found.append(path); });
    EXPECT_EQ(found, QStringList({"Recipient.Address", "Sender.Name", "From.Address"}));
    action->DoInternalReplace("Sender.Name", "old name", "New Name", true);
    EXPECT_EQ(action->Sender()->Name, "New Name");
    EXPECT_EQ(action->BlindCopyTo()->GetCount(), 0);
    action->RenameVariableReference({"Old=Fresh"});
    EXPECT_EQ(action->From()->Address, "%Fresh%@x.test");
    EXPECT_EQ(action->Recipients()->Item(0)->Address, "%Fresh%@y.test");
    QStringList candidates{"Fresh", "Unused"};
    action->SearchForUnusedVariables(candidates);
    EXPECT_EQ(candidates, QStringList({"Unused"}));
}

TEST_F(Addresses, TheUnstoredPasswordIsShownMaskedAndSettersKeepTheirRules)
{
    const auto action = Create<TEmailAction>();
    action->SetPassword("hunter2");
    const TPropertyInfo* property = action->ClassInfo().FindProperty(u"Password");
    ASSERT_NE(property, nullptr);
    TPropertyEditor editor;
    editor.Attach(action, *property);
    EXPECT_EQ(editor.GetValue(), "********");
    action->SetMode(5);
    EXPECT_EQ(action->GetMode(), 1);
    action->SetMode(-1);
    EXPECT_EQ(action->GetMode(), 0);
    action->SetAuthenticate(true);
    EXPECT_TRUE(action->GetUseEhlo());
    action->SetUseEhlo(false);
    EXPECT_FALSE(action->GetAuthenticate());
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST(EmailOptions, StartFromTheirDefaultsAndKeepThePasswordEncrypted)
{
    UseCore();
    const auto store = NewOptionsWriter(TJQOptionType::ktMachine);
    store->SetKey("Email");
    const auto fresh = Create<TJQEmailOptions>();
    fresh->LoadOptions(*store);
    EXPECT_EQ(fresh->SMTPPort, 25);
    EXPECT_EQ(fresh->SMTPUseTLS, TIdUseTLS::utNoTLSSupport);
    EXPECT_FALSE(fresh->SMTPAuth || fresh->SMTPEHLO || fresh->SMTPSSL);
    EXPECT_TRUE(fresh->SMTPHost.isEmpty() && fresh->DefaultEncoding.isEmpty());

    fresh->SMTPPass = "opt-Pa55";
    fresh->SMTPUseTLS = TIdUseTLS::utUseExplicitTLS;
    fresh->SaveOptions(*store);
    EXPECT_FALSE(store->ReadString("SMTPPass", "").contains("opt-Pa55"));
    EXPECT_EQ(store->ReadInteger("SMTPUseTLS", 0), 3);
    const auto loaded = Create<TJQEmailOptions>();
    loaded->LoadOptions(*store);
    EXPECT_EQ(loaded->SMTPPass, "opt-Pa55");
    EXPECT_EQ(loaded->SMTPUseTLS, TIdUseTLS::utUseExplicitTLS);
}

} // namespace
} // namespace Quillax::Test

namespace Quillax::Test {
namespace {

TEST_F(Addresses, ProjectsKeepThePasswordsEncryptedAndTheListsWhole)
{
    const TNodes actions{
        TNode("action.smtp.send", {{"Password", "mail-Pa55"}, {"Subject", "s"}},
              {TNode("email.list", {{"ListType", "recipients"}},
                     TNodes{Action("email.address", {{"Address", "a@x.test"}, {"Name", "A"}, {"Enabled", false}})}),
               Action("email.address", {{"AddressType", "from"}, {"Address", "me@x.test"}})}),
        TNode("action.nntp.post", {{"Password", "news-Pa55"}})};
    const TScratchFolder folder;
    for (const QString& file : {u"text.ovp5"_s, u"xml.ovx5"_s, u"element.zqxml"_s}) {
        SCOPED_TRACE(file.toStdString());
        Prepare(actions).SaveAs(folder / file);
        const QString saved = QString::fromStdString(folder.Read(file));
        for (const QString secret : {"mail-Pa55", "news-Pa55"}) {
            EXPECT_FALSE(saved.contains(secret));
            EXPECT_FALSE(saved.contains(EncodeBase64(secret.toUtf8())));
        }
        auto loaded = TTestRun::FromFile(folder / file, TProjectLogMode::DontLoad);
        auto& mail = loaded.Find<TEmailAction>();
        EXPECT_EQ(mail.GetPassword(), "mail-Pa55");
        ASSERT_EQ(mail.Recipients()->GetCount(), 1);
        EXPECT_EQ(mail.Recipients()->Item(0)->Name, "A");
        EXPECT_FALSE(mail.Recipients()->Item(0)->Enabled);
        EXPECT_EQ(mail.From()->Address, "me@x.test");
        EXPECT_EQ(loaded.Find<TJQNNTPAction>().Password, "news-Pa55");
    }
}

} // namespace
} // namespace Quillax::Test
