/*
 * Declares the back end as free functions over types that the OpenSSL and nettle headers need not
 * be included for, so each source file includes just the library that it uses.
 */
#pragma once

// The pieces of the crypto back end, which `TCryptoKit` offers through `ICryptoKit`.

#include "Platform/Crypto/CryptoKit.h"

namespace Quillax {

const nettle_hash& NettleHash(THashAlgorithm algorithm);
QByteArray OpenSslHmac(THashAlgorithm algorithm, QByteArrayView key, QByteArrayView message);

QByteArray OpenSslAes(bool encrypting, QByteArrayView key, QByteArrayView input);
// `bytes` comes by value because it is changed in place and returned.
QByteArray NettleBlowfish(bool encrypting, TBlowfishMode mode, QByteArrayView key, QByteArray bytes);

QByteArray NewPasswordSetting();
QByteArray CryptPassword(const QByteArray& password, const char* setting);
bool SameSecretBytes(QByteArrayView one, QByteArrayView other);

bool IsRsaKey(evp_pkey_st* key);
void FreeOpenSslKey(evp_pkey_st* key);
QByteArray OpenSslSignRsaSha256(evp_pkey_st* key, QByteArrayView message);
// The key in the result is owned by its `TPrivateKey`.
std::optional<TCertificateWithKey> OpenSslReadPkcs12(QByteArrayView bytes, const QString& password);
std::optional<TCertificateWithKey> OpenSslReadPem(QByteArrayView pem);

// The session neither closes `descriptor` nor takes over the caller's reference to `resume`.
std::unique_ptr<ITlsSession> NewOpenSslSession(int descriptor, const TTlsOptions& options, ssl_session_st* resume);
void TrustSharedRoots(ssl_ctx_st* context, const QString& file, const QString& folder);

} // namespace Quillax
