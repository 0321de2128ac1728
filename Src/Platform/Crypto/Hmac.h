#pragma once

#include "Platform/Crypto/Digest.h"

namespace Quillax {

/// The keyed digest of RFC 2104. An empty key or message is allowed.
QByteArray Hmac(THashAlgorithm algorithm, QByteArrayView key, QByteArrayView message);

} // namespace Quillax
