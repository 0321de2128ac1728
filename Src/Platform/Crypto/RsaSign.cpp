#include "Platform/Crypto/RsaSign.h"

#include "Platform/Base/Exception.h"
#include "Platform/Crypto/CryptoKit.h"

namespace Quillax {

// Only the back end makes keys, so it is loaded by the time that one is freed.
TPrivateKey::TPrivateKey(evp_pkey_st* key) : FKey(key, [](evp_pkey_st* owned) { CryptoKit().FreeKey(owned); }) {}

bool TPrivateKey::IsRsa() const
{
    return FKey && CryptoKit().IsRsa(FKey.get());
}

QByteArray SignRsaSha256(const TPrivateKey& key, QByteArrayView message)
{
    if (!key.IsRsa())
        throw Exception("The key is no RSA key");
    return CryptoKit().SignRsaSha256(key.Handle(), message);
}

} // namespace Quillax
