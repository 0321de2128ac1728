#pragma once

#include "Platform/Crypto/Ciphers.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/Pkcs12.h"
#include "Platform/Network/Tls.h"

#include <memory>
#include <optional>

namespace Quillax {

/// What the back end "Crypto" offers: the calls into OpenSSL, nettle and libcrypt. Those libraries are large, and most
/// runs encrypt, sign, hash and speak TLS not at all, so they are loaded with the back end when one first does.
class ICryptoKit {
public:
    virtual ~ICryptoKit() = default;

    virtual const nettle_hash& HashMethod(THashAlgorithm algorithm) const = 0;
    virtual QByteArray Hmac(THashAlgorithm algorithm, QByteArrayView key, QByteArrayView message) const = 0;

    virtual QByteArray Aes(bool encrypting, QByteArrayView key, QByteArrayView input) const = 0;
    virtual QByteArray Blowfish(bool encrypting, TBlowfishMode mode, QByteArrayView key, QByteArray bytes) const = 0;

    /// A new yescrypt setting with a random salt, "$y$…"; raises when none can be made.
    virtual QByteArray PasswordSetting() const = 0;
    /// The hash of the password under a setting, or nothing when the setting is malformed or the password too long.
    virtual QByteArray Crypt(const QByteArray& password, const char* setting) const = 0;
    /// Compares in a time that tells nothing of where two texts of one length differ.
    virtual bool SameSecret(QByteArrayView one, QByteArrayView other) const = 0;

    virtual bool IsRsa(evp_pkey_st* key) const = 0;
    virtual void FreeKey(evp_pkey_st* key) const = 0;
    virtual QByteArray SignRsaSha256(evp_pkey_st* key, QByteArrayView message) const = 0;
    virtual std::optional<TCertificateWithKey> ReadPkcs12(QByteArrayView bytes, const QString& password) const = 0;
    virtual std::optional<TCertificateWithKey> ReadPem(QByteArrayView pem) const = 0;

    virtual std::unique_ptr<ITlsSession> NewTlsSession(int descriptor, const TTlsOptions& options,
                                                       ssl_session_st* resume) const = 0;
    /// Makes the context check peers against the machine's roots and those of `file` and `folder` (as SSL_CERT_FILE
    /// and SSL_CERT_DIR name them; either may be empty). The roots are read once and shared by every context.
    virtual void TrustRoots(ssl_ctx_st* context, const QString& file, const QString& folder) const = 0;
};

/// Loads the back end on first use; raises `EBackendUnavailable` when it is missing.
const ICryptoKit& CryptoKit();

} // namespace Quillax
