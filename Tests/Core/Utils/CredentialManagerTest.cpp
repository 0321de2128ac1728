#include "Core/Utils/CredentialManager.h"

#include "Platform/Files/OSError.h"
#include "Support/Keyring.h"

namespace Quillax::Test {

using enum TCredentialPersistence;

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
