#pragma once

#include "Platform/Base/Enum.h"

#include <QByteArray>

#include <memory>

struct nettle_hash;

namespace Quillax {

QUILLAX_ENUM(THashAlgorithm, MD5, SHA1, SHA256, SHA384, SHA512);

/// A digest of bytes that arrive in pieces.
class TDigest {
public:
    explicit TDigest(THashAlgorithm algorithm);

    void Add(QByteArrayView bytes);
    /// Call it once, after the last `Add`.
    QByteArray Finish();

private:
    const nettle_hash& FMethod;
    std::unique_ptr<std::max_align_t[]> FContext;
};

QByteArray Digest(THashAlgorithm algorithm, QByteArrayView bytes);

/// The checksum of zip files. To go on with further bytes, pass the result so far.
std::uint32_t Crc32(QByteArrayView bytes, std::uint32_t soFar = 0);

} // namespace Quillax
