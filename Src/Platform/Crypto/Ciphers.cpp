/*
 * Hands each call to the back end, which has one function per cipher and a flag for the direction;
 * the first call may have to load it.
 */
#include "Platform/Crypto/Ciphers.h"

#include "Platform/Crypto/CryptoKit.h"

namespace Quillax {

QByteArray AesEncrypt(QByteArrayView key, QByteArrayView plain)
{
    return CryptoKit().Aes(true, key, plain);
}

QByteArray AesDecrypt(QByteArrayView key, QByteArrayView cipher)
{
    return CryptoKit().Aes(false, key, cipher);
}

// The bytes come by value and are moved on, so a caller can give up its array.
QByteArray BlowfishEncrypt(TBlowfishMode mode, QByteArrayView key, QByteArray plain)
{
    return CryptoKit().Blowfish(true, mode, key, std::move(plain));
}

QByteArray BlowfishDecrypt(TBlowfishMode mode, QByteArrayView key, QByteArray cipher)
{
    return CryptoKit().Blowfish(false, mode, key, std::move(cipher));
}

} // namespace Quillax
