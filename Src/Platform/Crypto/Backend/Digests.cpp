#include "Platform/Crypto/Backend/CryptoParts.h"

#include "Platform/Text/LibraryErrors.h"

#include <nettle/nettle-meta.h>

namespace Quillax {

// Digests are computed by nettle rather than OpenSSL: OpenSSL reads its configuration and registers all its
// algorithms at the first digest.
const nettle_hash& NettleHash(THashAlgorithm algorithm)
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

} // namespace Quillax
