#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Crypto/RsaSign.h"

#include <optional>

namespace Quillax {

/// A certificate, DER-encoded, and the RSA private key that belongs to it.
struct TCertificateWithKey {
    QByteArray Certificate;
    TPrivateKey Key;
};

/// Bytes that are no PKCS #12 file, or a password that does not open it. The message is OpenSSL's.
QUILLAX_EXCEPTION(EPkcs12Error, Exception);

/// Walks the safe bags of a PKCS #12 (PFX) file in order and gives the first certificate whose RSA private key the
/// file holds; nothing when none has one. Files made the old way (RC2-40) are read too.
std::optional<TCertificateWithKey> ReadPkcs12(QByteArrayView bytes, const QString& password);

/// The same for PEM text that holds certificates and private keys, unencrypted.
std::optional<TCertificateWithKey> ReadPemCertificateWithKey(QByteArrayView pem);

} // namespace Quillax
