#pragma once

#include <QString>

#include <optional>

namespace Quillax {

enum class TCredentialType { Generic = 1, DomainPassword = 2 };

/// `Session` lasts until the user logs out; the other two go to the user's default keyring.
enum class TCredentialPersistence { Session = 1, LocalMachine = 2, Enterprise = 3 };

struct TCredential {
    QString ApplicationName;
    QString UserName;
    QString Secret;
    QString Comment;
    TCredentialType CredentialType = TCredentialType::Generic;

    /// Everything but the secret.
    QString ToString() const;
};

/// The user's credentials, kept by the desktop's Secret Service. One is known by its application name, in any case,
/// and its type. Without the service, writing and deleting raise; nothing is ever stored elsewhere.
class TCredentialManager {
public:
    /// Replaces a credential of the same name and type.
    static void WriteCredential(const TCredential& credential, TCredentialPersistence persistence);
    /// Nothing when there is none, or when it cannot be read; `failure` then receives the reason for the latter.
    static std::optional<TCredential> ReadCredential(const QString& applicationName,
                                                     TCredentialType type = TCredentialType::Generic,
                                                     QString* failure = nullptr);
    /// Raises when there is none.
    static void DeleteCredential(const QString& applicationName, TCredentialType type = TCredentialType::Generic);
};

} // namespace Quillax
