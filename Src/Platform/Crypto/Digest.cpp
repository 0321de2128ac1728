#include "Platform/Crypto/Digest.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

namespace Quillax {

namespace {

const EVP_MD* MethodOf(THashAlgorithm algorithm)
{
    switch (algorithm) {
    case THashAlgorithm::MD5:
        return EVP_md5();
    case THashAlgorithm::SHA1:
        return EVP_sha1();
    case THashAlgorithm::SHA256:
        return EVP_sha256();
    case THashAlgorithm::SHA384:
        return EVP_sha384();
    case THashAlgorithm::SHA512:
        return EVP_sha512();
    }
    throw EArgumentException("Unsupported hash algorithm");
}

void Check(bool succeeded, const char* step)
{
    if (!succeeded)
        throw Exception(Format("BCrypt error in %s: 0x%.8X", step, std::uint32_t(ERR_get_error())));
}

} // namespace

TDigest::TDigest(THashAlgorithm algorithm) : FContext(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    Check(FContext != nullptr, "CreateHash");
    Check(EVP_DigestInit_ex(FContext.get(), MethodOf(algorithm), nullptr), "OpenAlgorithmProvider");
}

void TDigest::Add(QByteArrayView bytes)
{
    Check(EVP_DigestUpdate(FContext.get(), bytes.data(), bytes.size()), "HashData");
}

QByteArray TDigest::Finish()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    Check(EVP_DigestFinal_ex(FContext.get(), digest, &size), "FinishHash");
    return {reinterpret_cast<const char*>(digest), size};
}

QByteArray Digest(THashAlgorithm algorithm, QByteArrayView bytes)
{
    TDigest digest(algorithm);
    digest.Add(bytes);
    return digest.Finish();
}

std::uint32_t Crc32(QByteArrayView bytes, std::uint32_t soFar)
{
    // To zlib a null pointer means "start again".
    return bytes.isEmpty() ? soFar : crc32_z(soFar, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

} // namespace Quillax
