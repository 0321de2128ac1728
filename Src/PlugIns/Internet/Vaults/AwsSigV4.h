#pragma once

#include "Platform/Text/Text.h"
#include "Platform/Base/Exception.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

QUILLAX_EXCEPTION(EAwsSigV4Exception, Exception);

/// Signs one request with Signature Version 4 ("AWS4-HMAC-SHA256") for one service in one region.
class TAwsSigV4Signer {
public:
    TAwsSigV4Signer(QString accessKeyId, QString service, QString region, QString secretAccessKey);

    /// The value of the Authorization header. `headers` are name=value lines, "host" among them, and all of them are
    /// signed; `host` itself takes no part.
    QString SignRequest(const QString& method, const QString& host, const QString& amzDate, const TStringList& headers,
                        const QString& payload, const QString& queryString, const QString& path) const;

    /// Now, in UTC: "20240131T235959Z".
    static QString GetAmzDate();

private:
    QString BuildCanonicalRequest(const QString& method, const QString& path, const QString& queryString,
                                  const TStringList& headers, const QString& payload, QString& signedHeaders) const;
    QString CredentialScope(const QString& dateStamp) const;
    QByteArray DeriveSigningKey(const QString& dateStamp) const;

    QString FAccessKeyId;
    QString FSecretAccessKey;
    QString FRegion;
    QString FService;
};

} // namespace Quillax
