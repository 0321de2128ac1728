/*
 * Tests the pages of the actions that fetch secrets from Azure, AWS and HashiCorp Vault, and of
 * the WinSCP script action. On these pages one choice, the way of logging in or the protocol,
 * decides which other fields are open, so the tests change that choice and look at the fields.
 * They then write the pages and compare the stored names, which often differ from the texts shown.
 */
#include "Core/ActionBase/Action.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

class VaultAndWinSCPPages : public testing::Test {
protected:
    // Runs before each test body, so the tests can prepare a run and open pages right away.
    VaultAndWinSCPPages() { UseWidgets(); }
};

TEST_F(VaultAndWinSCPPages, AzureEnablesWhatEachWayOfLoggingInUses)
{
    // The two variables differ in kind: the box for the result offers the password variable and an
    // empty choice, but not the plain one.
    const auto run = Prepare(Password("Secret", ""), Variable("Plain", "x"), Action("action.azure.kv.getsecret"));
    TPageHost pages(run.Find());
    EXPECT_EQ(ItemsOf(pages, "cbVariable"), QStringList({"", "Secret"}));
    EXPECT_EQ(ItemsOf(pages, "cboStoreName").size(), 8);
    EXPECT_EQ(ItemsOf(pages, "cboStoreName")[2], "Intermediate Certification Authorities (CertificateAuthority)");
    const char* fields[] = {"txtTenentId", "txtClientId", "txtClientSecret", "txtCertificateFile",
                            "txtCertificateThumbprint"};
    // Each mark stands for the field at the same place in the list above. "+++--" means that
    // tenant, client and client secret are open and both certificate fields are closed.
    const std::pair<QString, QString> cases[] = {{"Client Secret", "+++--"},
                                                 {"Certificate File", "++-+-"},
                                                 {"Certificate Store", "++--+"},
                                                 {"System Assigned Managed Identity", "-----"},
                                                 {"User Assigned Managed Identity", "-+---"}};
    for (const auto& [type, expected] : cases) {
        Choose(pages, "cboAuthType", type);
        QString enabled;
        for (const char* field : fields)
            enabled += IsEnabled(pages, field) ? '+' : '-';
        // Comparing one string per login type shows all five fields at once when a case fails.
        EXPECT_EQ(enabled, expected) << type.toStdString();
    }
    Choose(pages, "cboAuthType", "Certificate Store");
    Choose(pages, "cboStoreName", "Untrusted Certificates (Disallowed)");
    Choose(pages, "cbVariable", "Secret");
    pages.Write();
    EXPECT_EQ(run.Property("AuthType"), "atCertStore");
    // The box shows a description with the store's name in brackets, and the name alone is stored.
    EXPECT_EQ(run.Property("CertificateStoreName"), "Disallowed");
    EXPECT_EQ(run.Property("VariableName"), "Secret");
}

TEST_F(VaultAndWinSCPPages, AwsNamesAListedRegionAndKeepsATypedOne)
{
    const auto run = Prepare(Action("action.aws.secretsmanager.getsecret", {{"Region", "sa-east-1"}}));
    TPageHost pages(run.Find());
    EXPECT_EQ(ItemsOf(pages, "cboRegion").size(), 34);
    EXPECT_EQ(TextOf(pages, "lblRegionName"), "South America (S\u00E3o Paulo)");
    // The region box also takes free text. A region that is not in the list has no description, so
    // the label repeats what was typed, and it is stored as it is.
    Type(pages, "cboRegion", "xx-test-9");
    EXPECT_EQ(TextOf(pages, "lblRegionName"), "xx-test-9");
    EXPECT_TRUE(IsEnabled(pages, "txtSecretKey"));
    EXPECT_FALSE(IsEnabled(pages, "txtProfile"));
    // The shown text and the stored value differ here: "Default or Profile" is written as
    // "DefaultCredentials".
    Choose(pages, "cboAuthType", "Default or Profile");
    EXPECT_FALSE(IsEnabled(pages, "txtAccessKey"));
    EXPECT_TRUE(IsEnabled(pages, "txtProfile"));
    pages.Write();
    EXPECT_EQ(run.Property("Region"), "xx-test-9");
    EXPECT_EQ(run.Property("AuthType"), "DefaultCredentials");
}

TEST_F(VaultAndWinSCPPages, VaultEnablesTheCredentialsOfItsLogin)
{
    const auto run = Prepare(Action("action.hashicorp.vault.getsecret"));
    TPageHost pages(run.Find());
    // Nothing was set on the action, so this is the default mount path, and the token login is the
    // one it starts with.
    EXPECT_EQ(TextOf(pages, "txtMountPath"), "secret");
    EXPECT_TRUE(IsEnabled(pages, "txtVaultToken"));
    Choose(pages, "cboAuthType", "App Role");
    EXPECT_FALSE(IsEnabled(pages, "txtVaultToken"));
    EXPECT_TRUE(IsEnabled(pages, "txtSecretId"));
    EXPECT_FALSE(IsEnabled(pages, "txtUserName"));
    // The user name and password belong to the Ldap login, while the app role above uses the
    // secret id.
    Choose(pages, "cboAuthType", "Ldap");
    EXPECT_TRUE(IsEnabled(pages, "txtPassword"));
    Type(pages, "txtSecretVersion", "7");
    pages.Write();
    EXPECT_EQ(run.Property("AuthType"), "Ldap");
    EXPECT_EQ(run.Property("SecretVersion"), "7");
}

TEST_F(VaultAndWinSCPPages, WinSCPSuggestsAPortOnlyForANewProtocol)
{
    const auto run = Prepare(Action("action.winscp.runscript", {{"Protocol", "SFTP"}, {"Port", 2222}}));
    TPageHost pages(run.Find());
    // Opening the page must not replace a stored port, even though 2222 is not the usual one for
    // SFTP.
    EXPECT_EQ(TextOf(pages, "txtPort"), "2222");
    EXPECT_FALSE(IsEnabled(pages, "chkPassive"));
    EXPECT_TRUE(IsEnabled(pages, "txtHostKey"));
    // A change of protocol does replace the port, here 2222 by 21, and opens the fields that
    // belong to the new protocol.
    Choose(pages, "cboProtocol", "FTP");
    EXPECT_EQ(TextOf(pages, "txtPort"), "21");
    EXPECT_TRUE(IsEnabled(pages, "chkPassive"));
    EXPECT_FALSE(IsEnabled(pages, "txtPassphrase"));
    Choose(pages, "cboProtocol", "FTPES");
    EXPECT_EQ(TextOf(pages, "txtPort"), "900");
    EXPECT_TRUE(IsEnabled(pages, "txtClientCertificate"));
    // The port box drops what is not a digit, so "8x1" becomes "81".
    Type(pages, "txtPort", "8x1");
    EXPECT_EQ(TextOf(pages, "txtPort"), "81");
    // An emptied port box stays empty when the protocol changes. Writing then stores the port of
    // the chosen protocol, 22 for SFTP.
    Type(pages, "txtPort", "");
    Choose(pages, "cboProtocol", "SFTP");
    EXPECT_EQ(TextOf(pages, "txtPort"), "");
    pages.Write();
    EXPECT_EQ(run.Property("Port"), "22");

    // Script file and script text exclude each other, so choosing one closes the other.
    Click(pages, "rbUseScriptFile");
    EXPECT_TRUE(IsEnabled(pages, "txtScriptFile"));
    EXPECT_FALSE(IsEnabled(pages, "txtScript"));
    Type(pages, "txtArguments", "a\nb c");
    pages.Write();
    EXPECT_EQ(run.Property("Source"), "ssFile");
    // Arguments are stored one per line, and the last line gets a line break as well. The space in
    // "b c" does not split it.
    EXPECT_EQ(run.Property("Arguments"), "a\r\nb c\r\n");
}

} // namespace
} // namespace Quillax::Test
