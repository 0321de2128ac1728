#pragma once

#include "Platform/Crypto/Digest.h"

namespace Quillax {

class TStream;

/// Digests of streams, from their current position, and of files. The texts are lower-case hexadecimal.
class THash {
public:
    static QByteArray GetHashBytes(TStream& stream, THashAlgorithm algorithm);
    static QString GetHashString(TStream& stream, THashAlgorithm algorithm);
    static QByteArray GetHashBytesFromFile(const QString& fileName, THashAlgorithm algorithm);
    static QString GetHashStringFromFile(const QString& fileName, THashAlgorithm algorithm);
    static QString DigestAsString(const QByteArray& digest);
};

} // namespace Quillax
