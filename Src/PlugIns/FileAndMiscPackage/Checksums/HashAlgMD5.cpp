/*
 * Wraps the general hash functions for MD5 and words the failure for the actions that use it.
 */
#include "PlugIns/FileAndMiscPackage/Checksums/HashAlgMD5.h"

#include "Core/Utils/Hash.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/Stream.h"

namespace Quillax {

std::optional<QByteArray> THashAlgMD5::HashFile(const TPath& file)
{
    try {
        // Opening and reading both lie inside the try; exceptions other than EOSError still reach
        // the caller.
        TFileStream stream(file);
        return THash::GetHashBytes(stream, THashAlgorithm::MD5);
    } catch (const EOSError&) {
        return {};
    }
}

QString THashAlgMD5::HashToDisplay(const QByteArray& digest)
{
    return THash::DigestAsString(digest).toUpper();
}

QString THashAlgMD5::FailureText(const TPath& file)
{
    return "Hash of file " + file.Shown() + " failed";
}

} // namespace Quillax
