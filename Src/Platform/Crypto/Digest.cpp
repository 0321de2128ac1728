#include "Platform/Crypto/Digest.h"

#include "Platform/Text/LibraryErrors.h"

#include <nettle/nettle-meta.h>
#include <zlib.h>

namespace Quillax {

namespace {

// Digests are computed by nettle rather than OpenSSL: OpenSSL reads its configuration and registers all its
// algorithms at the first digest, which a run that only decrypts a stored password would pay at every start.
const nettle_hash& MethodOf(THashAlgorithm algorithm)
{
    switch (algorithm) {
    case THashAlgorithm::MD5:
        return nettle_md5;
    case THashAlgorithm::SHA1:
        return nettle_sha1;
    case THashAlgorithm::SHA256:
        return nettle_sha256;
    case THashAlgorithm::SHA384:
        return nettle_sha384;
    case THashAlgorithm::SHA512:
        return nettle_sha512;
    }
    throw EArgumentException("Unsupported hash algorithm");
}

std::size_t BlocksFor(std::size_t bytes)
{
    return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
}

} // namespace

TDigest::TDigest(THashAlgorithm algorithm)
    : FMethod(MethodOf(algorithm)), FContext(std::make_unique<std::max_align_t[]>(BlocksFor(FMethod.context_size)))
{
    FMethod.init(FContext.get());
}

void TDigest::Add(QByteArrayView bytes)
{
    FMethod.update(FContext.get(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

QByteArray TDigest::Finish()
{
    QByteArray digest(FMethod.digest_size, Qt::Uninitialized);
    FMethod.digest(FContext.get(), digest.size(), reinterpret_cast<std::uint8_t*>(digest.data()));
    return digest;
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
