/*
 * Forwards to the back end, which the first call for any cryptography loads.
 */
#include "Platform/Crypto/Hmac.h"

#include "Platform/Crypto/CryptoKit.h"

namespace Quillax {

QByteArray Hmac(THashAlgorithm algorithm, QByteArrayView key, QByteArrayView message)
{
    return CryptoKit().Hmac(algorithm, key, message);
}

} // namespace Quillax
