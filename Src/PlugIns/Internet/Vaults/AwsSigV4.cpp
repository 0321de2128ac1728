/*
 * Builds the Authorization header of a Signature Version 4 request; nothing is sent from here.
 * SignRequest turns the request into canonical text, hashes that into a string to sign, and signs
 * it with a key derived from secret, day, region and service. The signer keeps no state between
 * calls, so the caller has to send the same time stamp, headers and payload that it passed in.
 */
#include "PlugIns/Internet/Vaults/AwsSigV4.h"

#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/Hmac.h"

#include <QDateTime>

#include <map>

namespace Quillax {

namespace {

QString Sha256Hex(const QString& text)
{
    return QString::fromLatin1(Digest(THashAlgorithm::SHA256, text.toUtf8()).toHex());
}

QByteArray HmacSha256(QByteArrayView key, const QString& message)
{
    return Hmac(THashAlgorithm::SHA256, key, message.toUtf8());
}

} // namespace

// Four strings in a row, in another order than the fields: swapped arguments still compile and
// give a wrong signature.
TAwsSigV4Signer::TAwsSigV4Signer(QString accessKeyId, QString service, QString region, QString secretAccessKey)
    : FAccessKeyId(std::move(accessKeyId)), FSecretAccessKey(std::move(secretAccessKey)), FRegion(std::move(region)),
      FService(std::move(service))
{}

QString TAwsSigV4Signer::GetAmzDate()
{
    return QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
}

QString TAwsSigV4Signer::SignRequest(const QString& method, const QString& /*host*/, const QString& amzDate,
                                     const TStringList& headers, const QString& payload, const QString& queryString,
                                     const QString& path) const
{
    // The day is cut from the time stamp, "20240131" from "20240131T235959Z", so scope, key and
    // signed text cannot disagree around midnight.
    const QString dateStamp = amzDate.left(8);
    QString signedHeaders;
    const QString canonicalRequest = BuildCanonicalRequest(method, path, queryString, headers, payload, signedHeaders);
    const QString scope = CredentialScope(dateStamp);
    const QString stringToSign = "AWS4-HMAC-SHA256\n" + amzDate + '\n' + scope + '\n' + Sha256Hex(canonicalRequest);
    const QString signature = QString::fromLatin1(HmacSha256(DeriveSigningKey(dateStamp), stringToSign).toHex());
    return "AWS4-HMAC-SHA256 Credential=" + FAccessKeyId + '/' + scope + ", SignedHeaders=" + signedHeaders +
           ", Signature=" + signature;
}

QString TAwsSigV4Signer::BuildCanonicalRequest(const QString& method, const QString& path, const QString& queryString,
                                               const TStringList& headers, const QString& payload,
                                               QString& signedHeaders) const
{
    std::map<QString, QString> canonical; // Sorted by name.
    // Names are lower-cased before they become keys, so "Host" and "host" are one entry and the
    // later value wins.
    for (int i = 0; i < headers.Count(); ++i)
        canonical[headers.Name(i).trimmed().toLower()] = headers.ValueFromIndex(i).trimmed();
    QString lines;
    QStringList names;
    for (const auto& [name, value] : canonical) {
        lines += name + ':' + value + '\n';
        names.append(name);
    }
    signedHeaders = names.join(u';');
    // Query and path go in as given, so they must already be encoded as sent. `lines` ends in a
    // line break, and the one added after it makes the blank line the format asks for.
    return method + '\n' + (path.isEmpty() ? u"/"_s : path) + '\n' + queryString + '\n' + lines + '\n' + signedHeaders +
           '\n' + Sha256Hex(payload);
}

QString TAwsSigV4Signer::CredentialScope(const QString& dateStamp) const
{
    return dateStamp + '/' + FRegion + '/' + FService + "/aws4_request";
}

QByteArray TAwsSigV4Signer::DeriveSigningKey(const QString& dateStamp) const
{
    // The raw digest of one round, not its hex text, is the key of the next: day, region, service,
    // then the fixed ending.
    QByteArray key = HmacSha256(("AWS4" + FSecretAccessKey).toUtf8(), dateStamp);
    for (const QString& part : {FRegion, FService, u"aws4_request"_s})
        key = HmacSha256(key, part);
    return key;
}

} // namespace Quillax
