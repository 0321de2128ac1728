#pragma once

#include "Platform/Text/Text.h"
#include "Platform/Crypto/RsaSign.h"
#include "Platform/Base/Exception.h"

namespace Quillax {

QUILLAX_EXCEPTION(EAzureJWTException, Exception);

/// Base64 for URLs and tokens: "-" and "_" for "+" and "/", no padding.
QString Base64Url(QByteArrayView bytes);

/// The signed token with which a certificate login proves who it is (an RS256 client assertion with the
/// certificate's thumbprint as "x5t"). It lives ten minutes from the moment it is made.
class TAzureJWTBuilder {
public:
    TAzureJWTBuilder(QString clientId, TPrivateKey key, QByteArray thumbprint, QString audience);

    QString BuildClientAssertion() const;

private:
    QString FClientId;
    TPrivateKey FKey;
    QByteArray FThumbprint;
    QString FAudience; ///< The token endpoint of the tenant.
};

} // namespace Quillax
