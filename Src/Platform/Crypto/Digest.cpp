/*
 * Computes digests through a nettle method table that the back end supplies, and zip checksums
 * directly through zlib. A TDigest keeps the table and a raw context of the size that the table
 * names, and passes both to each step.
 */
#include "Platform/Crypto/Digest.h"

#include "Platform/Crypto/CryptoKit.h"

#include <nettle/nettle-meta.h>
#include <zlib.h>

namespace Quillax {

namespace {

// Rounds up to whole units: with units of 32 bytes, 104 bytes take (104 + 31) / 32 = 4.
std::size_t BlocksFor(std::size_t bytes)
{
    return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
}

} // namespace

// FMethod has to stay declared before FContext, whose size is read from it.
TDigest::TDigest(THashAlgorithm algorithm)
    : FMethod(CryptoKit().HashMethod(algorithm)),
      FContext(std::make_unique<std::max_align_t[]>(BlocksFor(FMethod.context_size)))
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
