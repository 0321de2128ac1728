#pragma once

#include "Platform/Base/Exception.h"

#include <QByteArray>

// The modes here are those of the stored formats. They hide a value from a casual reader and prove nothing about it.

namespace Quillax {

QUILLAX_EXCEPTION(ECipherError, Exception);

constexpr int AesBlockSize = 16;

/// AES-256 in ECB mode with PKCS#7 padding, under a key of 32 bytes. Failures raise `ECipherError`.
QByteArray AesEncrypt(QByteArrayView key, QByteArrayView plain);
QByteArray AesDecrypt(QByteArrayView key, QByteArrayView cipher);

enum class TBlowfishMode {
    Cfb8, ///< For texts.
    Cbc,  ///< For streams. A short last block is XORed with the encrypted chaining block.
};

/// Blowfish under a key of 8 to 56 bytes. The initial vector is the encryption of eight zeros, and the result is as
/// long as the input.
QByteArray BlowfishEncrypt(TBlowfishMode mode, QByteArrayView key, QByteArray plain);
QByteArray BlowfishDecrypt(TBlowfishMode mode, QByteArrayView key, QByteArray cipher);

} // namespace Quillax
