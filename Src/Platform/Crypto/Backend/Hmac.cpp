/*
 * Computes an HMAC in one OpenSSL call, after mapping the algorithm to OpenSSL's digest and giving
 * empty views a valid address.
 */
#include "Platform/Crypto/Backend/CryptoParts.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Quillax {

QByteArray OpenSslHmac(THashAlgorithm algorithm, QByteArrayView key, QByteArrayView message)
{
    // Stays null for a value outside the enumeration, which then ends in the exception below.
    const EVP_MD* method = nullptr;
    switch (algorithm) {
    case THashAlgorithm::MD5:
        method = EVP_md5();
        break;
    case THashAlgorithm::SHA1:
        method = EVP_sha1();
        break;
    case THashAlgorithm::SHA256:
        method = EVP_sha256();
        break;
    case THashAlgorithm::SHA384:
        method = EVP_sha384();
        break;
    case THashAlgorithm::SHA512:
        method = EVP_sha512();
        break;
    }
    // Large enough for the longest digest; `size` then tells how much was filled, such as 16 bytes
    // for MD5 or 64 for SHA512.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    // A null key pointer would make OpenSSL reuse the last key of a context; this one-shot call has none.
    static const unsigned char none = 0;
    const auto* keyBytes = key.isEmpty() ? &none : reinterpret_cast<const unsigned char*>(key.data());
    const auto* data = message.isEmpty() ? &none : reinterpret_cast<const unsigned char*>(message.data());
    if (!method || !HMAC(method, keyBytes, int(key.size()), data, size_t(message.size()), digest, &size))
        throw Exception("HMAC computation failed");
    // The explicit length matters, since a digest may contain zero bytes.
    return {reinterpret_cast<const char*>(digest), qsizetype(size)};
}

} // namespace Quillax
