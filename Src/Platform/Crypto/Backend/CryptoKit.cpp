/*
 * Puts the crypto functions of the back end behind one interface object. The object has no fields,
 * so what must last between calls lives in the keys and sessions that it hands out or in the
 * functions' own statics. Each method passes its arguments on unchanged, and exceptions of the
 * functions reach the caller as they are.
 */
#include "Platform/Crypto/Backend/CryptoParts.h"
#include "Platform/System/Backend.h"

namespace Quillax {
namespace {

class TCryptoKit final : public ICryptoKit {
public:
    const nettle_hash& HashMethod(THashAlgorithm algorithm) const override { return NettleHash(algorithm); }

    QByteArray Hmac(THashAlgorithm algorithm, QByteArrayView key, QByteArrayView message) const override
    {
        return OpenSslHmac(algorithm, key, message);
    }

    QByteArray Aes(bool encrypting, QByteArrayView key, QByteArrayView input) const override
    {
        return OpenSslAes(encrypting, key, input);
    }

    QByteArray Blowfish(bool encrypting, TBlowfishMode mode, QByteArrayView key, QByteArray bytes) const override
    {
        // The move gives up this reference to the buffer, so that the in-place cipher need not
        // copy it on this method's account.
        return NettleBlowfish(encrypting, mode, key, std::move(bytes));
    }

    QByteArray PasswordSetting() const override { return NewPasswordSetting(); }

    QByteArray Crypt(const QByteArray& password, const char* setting) const override
    {
        return CryptPassword(password, setting);
    }

    bool SameSecret(QByteArrayView one, QByteArrayView other) const override { return SameSecretBytes(one, other); }

    bool IsRsa(evp_pkey_st* key) const override { return IsRsaKey(key); }
    void FreeKey(evp_pkey_st* key) const override { FreeOpenSslKey(key); }

    QByteArray SignRsaSha256(evp_pkey_st* key, QByteArrayView message) const override
    {
        return OpenSslSignRsaSha256(key, message);
    }

    // Empty means that no certificate with a matching RSA key was found; an unreadable file or a
    // wrong password raises.
    std::optional<TCertificateWithKey> ReadPkcs12(QByteArrayView bytes, const QString& password) const override
    {
        return OpenSslReadPkcs12(bytes, password);
    }

    std::optional<TCertificateWithKey> ReadPem(QByteArrayView pem) const override { return OpenSslReadPem(pem); }

    // A null `resume` asks for a full handshake. The descriptor stays the caller's to close.
    std::unique_ptr<ITlsSession> NewTlsSession(int descriptor, const TTlsOptions& options,
                                               ssl_session_st* resume) const override
    {
        return NewOpenSslSession(descriptor, options, resume);
    }

    void TrustRoots(ssl_ctx_st* context, const QString& file, const QString& folder) const override
    {
        TrustSharedRoots(context, file, folder);
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(ICryptoKit, TCryptoKit);

} // namespace Quillax
