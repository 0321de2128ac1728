#pragma once

#include <QByteArray>

#include <memory>

struct evp_pkey_st;

namespace Quillax {

/// A private key, as OpenSSL holds it. Copies share it.
class TPrivateKey {
public:
    TPrivateKey() = default;
    /// Takes over the key.
    explicit TPrivateKey(evp_pkey_st* key);

    explicit operator bool() const { return bool(FKey); }
    bool IsRsa() const;
    evp_pkey_st* Handle() const { return FKey.get(); }

private:
    std::shared_ptr<evp_pkey_st> FKey;
};

/// The RSASSA-PKCS1-v1_5 signature of the SHA-256 digest of `message` (RS256). Raises for a key that is no RSA key.
QByteArray SignRsaSha256(const TPrivateKey& key, QByteArrayView message);

} // namespace Quillax
