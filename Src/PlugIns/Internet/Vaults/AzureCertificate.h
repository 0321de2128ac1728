#pragma once

#include "Platform/Text/Text.h"
#include "Platform/Base/Enum.h"
#include "Platform/Base/Exception.h"
#include "Platform/Crypto/RsaSign.h"

namespace Quillax {

QUILLAX_ENUM(TCertificateStoreLocation, CurrentUser, LocalMachine);
QUILLAX_ENUM(TCertificateStoreName, My, Root, CertificateAuthority, TrustedPeople, TrustedPublisher, AddressBook,
             AuthRoot, Disallowed);

/// "Personal (My)" and so on, as the pages list the stores.
QString StoreDisplayString(TCertificateStoreName store);

/// A store is a folder of certificate files: for the current user under the user's configuration folder, for the
/// machine under the machine's, one folder per store name.
QString CertificateStoreFolder(TCertificateStoreLocation location, TCertificateStoreName store);

QUILLAX_EXCEPTION(EAzureCertificateException, Exception);

/// Bytes from hexadecimal text; blanks are passed over. Raises `EAzureCertificateException`.
QByteArray HexToBytes(const QString& text);

/// A certificate with its private key, which signs the client assertions of a certificate login.
class TAzureCertCredential {
public:
    /// The first certificate of the file that comes with an RSA key.
    static TAzureCertCredential CreateFromPfxFile(const QString& pfxFilePath, const QString& password);
    /// The certificate of that SHA-1 thumbprint in the store's folder, which holds PEM files (certificate and
    /// unencrypted key) or PFX files without a password.
    static TAzureCertCredential CreateFromStore(const QString& thumbprintHex, TCertificateStoreLocation location,
                                                TCertificateStoreName store);

    const TPrivateKey& Key() const { return FKey; }
    /// The SHA-1 digest of the certificate's encoded bytes.
    const QByteArray& Thumbprint() const { return FThumbprint; }

private:
    TAzureCertCredential(TPrivateKey key, QByteArray thumbprint)
        : FKey(std::move(key)), FThumbprint(std::move(thumbprint))
    {}

    TPrivateKey FKey;
    QByteArray FThumbprint;
};

} // namespace Quillax
