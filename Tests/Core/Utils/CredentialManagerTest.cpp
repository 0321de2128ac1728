#include "Core/Utils/CredentialManager.h"

#include "Platform/Files/OSError.h"
#include "Support/Test.h"

#include <unistd.h>

namespace Quillax::Test {
namespace {

using enum TCredentialPersistence;

/// Runs the current test again in a process that has a session bus and a new keyring. True in that process.
bool HasKeyring()
{
    if (qEnvironmentVariableIsSet("TEST_BUS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv("TEST_BUS"));
        return true;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const QString script = QString("printf pass | gnome-keyring-daemon --foreground --unlock --components=secrets & "
                                   "gdbus wait --session --timeout 120 org.freedesktop.secrets && "
                                   "TEST_BUS=$DBUS_SESSION_BUS_ADDRESS /proc/%1/exe --gtest_filter=%2.%3; "
                                   "code=$?; kill $!; exit $code")
                               .arg(getpid())
                               .arg(test.test_suite_name(), test.name());
    const TShellResult result = Shell("env -u XDG_DATA_HOME dbus-run-session -- sh -c " + ShellWord(script));
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_THAT(result.Output, HasText("[  PASSED  ] 1 test"));
    return false;
}

} // namespace

TEST(Credentials, AreWrittenReplacedAndDeletedInTheKeyring)
{
    if (!HasKeyring())
        return;
    TCredentialManager::WriteCredential({"Deploy", "ann", "old"}, Session);
    TCredentialManager::WriteCredential({"Deploy", "eve", "other", {}, TCredentialType::DomainPassword}, Session);
    for (int pass = 0; pass < 2; ++pass)
        TCredentialManager::WriteCredential({"Deploy", "bob", "sécret€", "note"}, LocalMachine);
    EXPECT_EQ(ShellOutput("secret-tool lookup application deploy type 1"), "sécret€");

    const auto credential = TCredentialManager::ReadCredential("DEPLOY");
    ASSERT_TRUE(credential);
    EXPECT_EQ(credential->Secret, "sécret€");
    EXPECT_EQ(credential->ToString(), "CredentialType: 1, ApplicationName: Deploy, UserName: bob, Comment: note");
    EXPECT_EQ(ShellOutput("secret-tool search --all application deploy").count("attribute.user"), 2);

    TCredentialManager::DeleteCredential("Deploy");
    EXPECT_FALSE(TCredentialManager::ReadCredential("Deploy"));
    EXPECT_THROW(TCredentialManager::DeleteCredential("Deploy"), EOSError);
    EXPECT_EQ(TCredentialManager::ReadCredential("Deploy", TCredentialType::DomainPassword).value().Secret, "other");
}

TEST(Credentials, BadArgumentsAndAMissingServiceFailClearly)
{
    const std::pair<TCredential, const char*> cases[] = {
        {{"", "", ""}, "applicationName is required"},
        {{"a", "", ""}, "userName is required"},
        {{"a", "u", ""}, "secret is required"},
        {{"a", "u", QString(1281, 's')}, "The secret message has exceeded 2560 bytes."},
        {{"a", "u", "s", QString(256, 'c')}, "The comment message has exceeded 256 characters."},
        {{"a", "u", QString(1280, 's'), QString(255, 'c')}, "The Secret Service could not be used: "}};
    for (const auto& entry : cases)
        EXPECT_THAT(RaisedBy([&] { TCredentialManager::WriteCredential(entry.first, Session); }),
                    HasText(entry.second));

    QString failure;
    EXPECT_FALSE(TCredentialManager::ReadCredential("a", TCredentialType::Generic, &failure));
    EXPECT_THAT(failure, HasText("Secret Service"));
}

} // namespace Quillax::Test
