#pragma once

#include <QByteArray>

namespace Quillax {

/// What the back end "Pam" offers: PAM, which a run loads when it first starts a program as another user.
class IAuthenticator {
public:
    virtual ~IAuthenticator() = default;

    /// Checks the password and the account under the service name "orvanta". Raises `EOSError` with the reason.
    virtual void Authenticate(const QByteArray& userName, QByteArray password) const = 0;
};

} // namespace Quillax
