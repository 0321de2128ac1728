/*
 * Makes the signed token that a certificate login sends in place of a client secret.
 * BuildClientAssertion encodes a header and a payload, joins them with a dot, signs exactly that
 * text and appends the signature as third part.
 */
#include "PlugIns/Internet/Vaults/AzureJwt.h"

#include "Platform/Crypto/BaseEncoding.h"
#include "PlugIns/Internet/Vaults/VaultHttp.h"

#include <QDateTime>
#include <QUuid>

namespace Quillax {

namespace {

constexpr int LifetimeSeconds = 600;

} // namespace

QString Base64Url(QByteArrayView bytes)
{
    QString text = EncodeBase64(bytes);
    // The bytes FB FF are "+/8=" in plain Base64 and leave here as "-_8". Line breaks go too, as
    // they would otherwise end up inside the token.
    text.remove(u'\r').remove(u'\n').replace(u'+', u'-').replace(u'/', u'_');
    while (text.endsWith(u'='))
        text.chop(1);
    return text;
}

TAzureJWTBuilder::TAzureJWTBuilder(QString clientId, TPrivateKey key, QByteArray thumbprint, QString audience)
    : FClientId(std::move(clientId)), FKey(std::move(key)), FThumbprint(std::move(thumbprint)),
      FAudience(std::move(audience))
{}

QString TAzureJWTBuilder::BuildClientAssertion() const
{
    // The thumbprint goes in as raw bytes, not as hex text: 20 bytes give 27 characters once the
    // padding is cut.
    const QString header = CompactJsonObject({{"alg", "RS256"}, {"typ", "JWT"}, {"x5t", Base64Url(FThumbprint)}});
    // Whole seconds cut, never rounded up: a token that is not valid yet would be refused.
    const qint64 notBefore = QDateTime::currentSecsSinceEpoch();
    // Issuer and subject are both the client, which vouches for itself. The random "jti" keeps two
    // tokens of the same second apart.
    const QString payload = CompactJsonObject({{"aud", FAudience},
                                               {"iss", FClientId},
                                               {"sub", FClientId},
                                               {"jti", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                                               {"nbf", QString::number(notBefore), true},
                                               {"exp", QString::number(notBefore + LifetimeSeconds), true}});
    const QString signingInput = Base64Url(header.toUtf8()) + u'.' + Base64Url(payload.toUtf8());
    QByteArray signature;
    try {
        signature = SignRsaSha256(FKey, signingInput.toUtf8());
    } catch (const Exception& error) {
        throw EAzureJWTException("Signing the client assertion failed: " + error.Message());
    }
    return signingInput + u'.' + Base64Url(signature);
}

} // namespace Quillax
