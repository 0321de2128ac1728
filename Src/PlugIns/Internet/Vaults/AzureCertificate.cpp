/*
 * Finds a certificate and its private key, in a PFX file or in a folder that serves as certificate
 * store, and pairs the key with the SHA-1 digest of the certificate. Both ways end in the same
 * kind of credential or raise. The store search takes the wanted digest from HexToBytes and the
 * place from CertificateStoreFolder, then reads file after file until one matches.
 */
#include "PlugIns/Internet/Vaults/AzureCertificate.h"

#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/Pkcs12.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Format.h"

#include <cstring>

namespace Quillax {

namespace {

constexpr int ThumbprintSize = 20;

// The content decides the format, not the file name: bytes with a PEM marker are read as PEM,
// everything else as PFX. A PFX that cannot be opened gives nullopt, so that a store search passes
// over it instead of failing.
std::optional<TCertificateWithKey> ReadCertificateFile(const QByteArray& bytes)
{
    if (bytes.contains("-----BEGIN"))
        return ReadPemCertificateWithKey(bytes);
    try {
        return ReadPkcs12(bytes, {});
    } catch (const EPkcs12Error&) {
        return std::nullopt;
    }
}

} // namespace

QString StoreDisplayString(TCertificateStoreName store)
{
    using enum TCertificateStoreName;
    switch (store) {
    case My:
        return u"Personal (My)"_s;
    case Root:
        return u"Trusted Root Certification Authorities (Root)"_s;
    case CertificateAuthority:
        return u"Intermediate Certification Authorities (CertificateAuthority)"_s;
    case TrustedPeople:
        return u"Trusted People (TrustedPeople)"_s;
    case TrustedPublisher:
        return u"Trusted Publishers (TrustedPublisher)"_s;
    case AddressBook:
        return u"Other People (AddressBook)"_s;
    case AuthRoot:
        return u"Third-Party Root Certification Authorities (AuthRoot)"_s;
    case Disallowed:
        return u"Untrusted Certificates (Disallowed)"_s;
    }
    // Reached only by a value outside the enumerators, such as a bad cast. As the switch has no
    // default label, a compiler can point out an enumerator that was added without a text.
    throw Exception(u"Invalid TCertificateStoreName value"_s);
}

QString CertificateStoreFolder(TCertificateStoreLocation location, TCertificateStoreName store)
{
    const QString base = location == TCertificateStoreLocation::CurrentUser
                             ? UserConfigFolder() + "/Orvanta5"
                             : MachineConfigFolder() + "/Quillax/Orvanta5";
    // The enumerator's name is the folder's name, so renaming an enumerator would leave existing
    // stores unfound.
    return base + "/Certificates/" + EnumName(store);
}

QByteArray HexToBytes(const QString& text)
{
    QString digits = text;
    digits.remove(u' ');
    if (digits.size() % 2 != 0)
        throw EAzureCertificateException(u"Invalid hex string: odd number of characters"_s);
    QByteArray bytes;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        bool isHex = false;
        const int byte = digits.mid(i, 2).toInt(&isHex, 16);
        // toInt takes a sign as well, so "+5" would pass as 5; the test of the first character
        // keeps such pairs out.
        if (!isHex || !digits[i].isLetterOrNumber())
            throw EAzureCertificateException(
                Format("Invalid hex string: \"%s\" is no hexadecimal number", digits.mid(i, 2)));
        bytes.append(char(byte));
    }
    return bytes;
}

TAzureCertCredential TAzureCertCredential::CreateFromPfxFile(const QString& pfxFilePath, const QString& password)
{
    const TPath path = TPath::Literal(pfxFilePath);
    if (!FileExists(path))
        throw EAzureCertificateException(Format("PFX file not found: %s", pfxFilePath));
    std::optional<TCertificateWithKey> found;
    try {
        // Only PFX errors are reworded below; a failure to read the file passes on as it is.
        found = ReadPkcs12(ReadAllBytes(path), password);
    } catch (const EPkcs12Error& error) {
        throw EAzureCertificateException(Format("Failed to import PFX file. Error: %s", error.Message()));
    }
    if (!found)
        throw EAzureCertificateException(u"No certificate with a private key found in the PFX file"_s);
    return {found->Key, Digest(THashAlgorithm::SHA1, found->Certificate)};
}

TAzureCertCredential TAzureCertCredential::CreateFromStore(const QString& thumbprintHex,
                                                           TCertificateStoreLocation location,
                                                           TCertificateStoreName store)
{
    // Compared as bytes later on, so case and blanks in the text do not matter: "AB CD" and "abcd"
    // are the same two bytes.
    const QByteArray thumbprint = HexToBytes(thumbprintHex);
    // 40 digits make the 20 bytes of a SHA-1 digest; a thumbprint of any other length could never
    // match.
    if (thumbprint.size() != ThumbprintSize)
        throw EAzureCertificateException(
            Format("Invalid SHA-1 thumbprint: expected 40 hex characters, got %d", thumbprintHex.size()));
    const QString display = StoreDisplayString(store);
    const auto folder = TFolder::Open(TPath::Literal(CertificateStoreFolder(location, store)));
    if (!folder)
        throw EAzureCertificateException(
            Format("Failed to open certificate store \"%s\". Error: %s", display, QString(std::strerror(errno))));
    for (const TFolderEntry& entry : folder->Entries()) {
        if (!entry.IsFile())
            continue;
        QByteArray bytes;
        // One unreadable file must not end the search, as the wanted certificate may be in a later
        // one.
        try {
            bytes = ReadAllBytes(folder->PathOf(entry));
        } catch (const Exception&) {
            continue;
        }
        const auto certificate = ReadCertificateFile(bytes);
        // The digest is computed from the certificate itself, so files in the store may have any
        // name. The first match wins.
        if (certificate && Digest(THashAlgorithm::SHA1, certificate->Certificate) == thumbprint)
            return {certificate->Key, thumbprint};
    }
    throw EAzureCertificateException(
        Format("Certificate with thumbprint \"%s\" not found in store \"%s\"", thumbprintHex, display));
}

} // namespace Quillax
