/*
 * Stores, finds and deletes credentials in the secret store that LoadBackend supplies. The three
 * operations build the same lookup key with KeyOf, so a credential is found again only under the
 * same application name and type. Writing checks its input before it touches the store, and
 * reading turns exceptions into an empty result.
 */
#include "Core/Utils/CredentialManager.h"

#include "Platform/Files/OSError.h"
#include "Platform/Secrets/SecretStore.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"

#include <cerrno>

namespace Quillax {

namespace {

// Counted in UTF-16 units: 1280 of them take the 2560 bytes that the error text names.
constexpr qsizetype MaxSecretLength = 1280;
constexpr qsizetype MaxCommentLength = 255;

ISecretStore& Secrets()
{
    return LoadBackend<ISecretStore>("Secrets");
}

TSecretAttributes KeyOf(const QString& applicationName, TCredentialType type)
{
    // Lower case makes "MyApp" and "MYAPP" one key. The type is stored as its number, so
    // renumbering TCredentialType would hide the items already kept.
    return {{"xdg:schema", "org.quillax.Credential"},
            {"application", LowerCase(applicationName)},
            {"type", QString::number(int(type))}};
}

void Require(const QString& value, const QString& name)
{
    if (value.isEmpty())
        throw EArgumentException(name + " is required");
}

} // namespace

QString TCredential::ToString() const
{
    return Format("CredentialType: %d, ApplicationName: %s, UserName: %s, Comment: %s", int(CredentialType),
                  ApplicationName, UserName, Comment);
}

void TCredentialManager::WriteCredential(const TCredential& credential, TCredentialPersistence persistence)
{
    Require(credential.ApplicationName, "applicationName");
    Require(credential.UserName, "userName");
    Require(credential.Secret, "secret");
    if (credential.Secret.size() > MaxSecretLength)
        throw EArgumentOutOfRangeException("The secret message has exceeded 2560 bytes.");
    if (credential.Comment.size() > MaxCommentLength)
        throw EArgumentOutOfRangeException("The comment message has exceeded 256 characters.");

    // The label keeps the name as the caller spelt it, since the key holds it in lower case only;
    // ReadCredential returns the label.
    const TSecretItem item{.Label = credential.ApplicationName,
                           .Attributes = {{"user", credential.UserName}, {"comment", credential.Comment}},
                           .Secret = ToUtf8(credential.Secret)};
    Secrets().Store(KeyOf(credential.ApplicationName, credential.CredentialType), item,
                    persistence == TCredentialPersistence::Session);
}

std::optional<TCredential> TCredentialManager::ReadCredential(const QString& applicationName, TCredentialType type,
                                                              QString* failure)
{
    // Getting the store is inside the try as well, so its failure is reported like a failed
    // lookup. When there is simply no item, failure is left as it was.
    try {
        if (auto item = Secrets().Find(KeyOf(applicationName, type)))
            return TCredential{item->Label, item->Attributes["user"], FromUtf8(item->Secret),
                               item->Attributes["comment"], type};
    } catch (const Exception& error) {
        if (failure)
            *failure = error.Message();
    }
    return std::nullopt;
}

void TCredentialManager::DeleteCredential(const QString& applicationName, TCredentialType type)
{
    Require(applicationName, "applicationName");
    if (!Secrets().Delete(KeyOf(applicationName, type)))
        throw EOSError(ENOKEY);
}

} // namespace Quillax
