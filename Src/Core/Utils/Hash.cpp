#include "Core/Utils/Hash.h"

#include "Platform/Files/Stream.h"

namespace Quillax {

QByteArray THash::GetHashBytes(TStream& stream, THashAlgorithm algorithm)
{
    constexpr qsizetype BlockSize = 1024 * 1024;
    TDigest digest(algorithm);
    QByteArray block(BlockSize, Qt::Uninitialized);
    while (const std::int64_t count = stream.Read(block.data(), BlockSize))
        digest.Add({block.constData(), count});
    return digest.Finish();
}

QString THash::GetHashString(TStream& stream, THashAlgorithm algorithm)
{
    return DigestAsString(GetHashBytes(stream, algorithm));
}

QByteArray THash::GetHashBytesFromFile(const QString& fileName, THashAlgorithm algorithm)
{
    TFileStream file(fileName);
    return GetHashBytes(file, algorithm);
}

QString THash::GetHashStringFromFile(const QString& fileName, THashAlgorithm algorithm)
{
    return DigestAsString(GetHashBytesFromFile(fileName, algorithm));
}

QString THash::DigestAsString(const QByteArray& digest)
{
    return QString::fromLatin1(digest.toHex());
}

} // namespace Quillax
