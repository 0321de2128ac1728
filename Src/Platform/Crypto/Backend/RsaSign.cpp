/*
 * Signs messages with RSA and SHA-256, and tests and frees keys for callers that see only an
 * opaque pointer. Signing asks for the size first, then fills a buffer of that size.
 */
#include "Platform/Crypto/Backend/CryptoParts.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Format.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace Quillax {

bool IsRsaKey(evp_pkey_st* key)
{
    // An RSA-PSS key has a type of its own and gives false.
    return EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA;
}

void FreeOpenSslKey(evp_pkey_st* key)
{
    EVP_PKEY_free(key);
}

QByteArray OpenSslSignRsaSha256(evp_pkey_st* key, QByteArrayView message)
{
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t size = 0;
    // Takes the code from OpenSSL's queue, so it must be called right after the step that failed.
    const auto fail = [](const char* step) {
        return Exception(Format("%s failed. Error: 0x%.8x", step, std::uint32_t(ERR_get_error())));
    };
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1)
        throw fail("RSA signing set-up");
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    // Without a buffer this returns the largest size, such as 256 bytes for a 2048-bit key.
    if (EVP_DigestSign(context.get(), nullptr, &size, data, size_t(message.size())) != 1)
        throw fail("RSA signature (size query)");
    QByteArray signature(qsizetype(size), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, data,
                       size_t(message.size())) != 1)
        throw fail("RSA signature");
    // The second call sets `size` to the real length.
    signature.truncate(qsizetype(size));
    return signature;
}

} // namespace Quillax
