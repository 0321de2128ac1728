/*
 * Forwards both readers to the back end, so a call can also raise because that cannot be loaded.
 */
#include "Platform/Crypto/Pkcs12.h"

#include "Platform/Crypto/CryptoKit.h"

namespace Quillax {

std::optional<TCertificateWithKey> ReadPkcs12(QByteArrayView bytes, const QString& password)
{
    return CryptoKit().ReadPkcs12(bytes, password);
}

std::optional<TCertificateWithKey> ReadPemCertificateWithKey(QByteArrayView pem)
{
    return CryptoKit().ReadPem(pem);
}

} // namespace Quillax
