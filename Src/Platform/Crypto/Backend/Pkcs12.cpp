/*
 * Reads a certificate and its private key from PKCS #12 or PEM bytes. Both readers collect every
 * certificate and key they can take into one list each, and a shared search then picks the first
 * certificate that has a matching RSA key. The PKCS #12 reader checks the MAC, unpacks the safes
 * and walks their bags, all with one password. It raises on a file that it cannot read or decrypt,
 * whereas the PEM reader then returns nothing.
 */
#include "Platform/Crypto/Backend/CryptoParts.h"

#include "Platform/Text/Encoding.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <mutex>
#include <vector>

namespace Quillax {
namespace {

// The deleter is the type of a lambda without captures, so it needs no value at construction.
template <class T, void (*Free)(T*)>
using TOwned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

// Frees the elements together with the list, so whoever keeps an element needs a reference of
// their own.
void FreeSafes(STACK_OF(PKCS7) * list)
{
    sk_PKCS7_pop_free(list, PKCS7_free);
}
void FreeBags(STACK_OF(PKCS12_SAFEBAG) * list)
{
    sk_PKCS12_SAFEBAG_pop_free(list, PKCS12_SAFEBAG_free);
}
void FreeInfos(STACK_OF(X509_INFO) * list)
{
    sk_X509_INFO_pop_free(list, X509_INFO_free);
}
// BIO_free returns an int, which does not fit the deleter's signature.
void FreeBio(BIO* bio)
{
    BIO_free(bio);
}

using TX509 = TOwned<X509, X509_free>;
using TKey = TOwned<EVP_PKEY, EVP_PKEY_free>;

/// Old files are encrypted with RC2-40, which only OpenSSL's legacy provider has. It is loaded into a library context
/// of its own, beside the default provider, so that nothing else of the process can choose the old ciphers.
OSSL_LIB_CTX* PfxContext()
{
    // Made once, at the first use, and kept until the process ends.
    static OSSL_LIB_CTX* context = [] {
        OSSL_LIB_CTX* made = OSSL_LIB_CTX_new();
        if (made) {
            OSSL_PROVIDER_load(made, "default");
            OSSL_PROVIDER_load(made, "legacy");
        }
        return made;
    }();
    return context;
}

[[noreturn]] void Raise(const char* fallback)
{
    // The newest error is the one reported. The text has to be taken before the queue is emptied.
    const unsigned long code = ERR_peek_last_error();
    char text[256] = {};
    if (code)
        ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    throw EPkcs12Error(code ? QString::fromLatin1(text) : QString::fromLatin1(fallback));
}

/// What the bags hold, in their order.
struct TBagContents {
    std::vector<TX509> Certificates;
    std::vector<TKey> Keys;
};

// Adds what the bags hold to `contents`, and calls itself for bags nested in bags. Each object
// added is a new one or a new reference, so the caller may free `bags` afterwards.
void TakeBags(const STACK_OF(PKCS12_SAFEBAG) * bags, const QByteArray& password, TBagContents& contents)
{
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
        const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
        switch (PKCS12_SAFEBAG_get_nid(bag)) {
        case NID_keyBag:
            if (EVP_PKEY* key = EVP_PKCS82PKEY_ex(PKCS12_SAFEBAG_get0_p8inf(bag), PfxContext(), nullptr))
                contents.Keys.emplace_back(key);
            break;
        case NID_pkcs8ShroudedKeyBag: {
            TOwned<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free> info(
                PKCS12_decrypt_skey_ex(bag, password.constData(), int(password.size()), PfxContext(), nullptr));
            // A key that cannot be decrypted raises, but one that is decrypted and then not
            // understood is left out.
            if (!info)
                Raise("The private key could not be decrypted");
            if (EVP_PKEY* key = EVP_PKCS82PKEY_ex(info.get(), PfxContext(), nullptr))
                contents.Keys.emplace_back(key);
            break;
        }
        case NID_certBag:
            if (PKCS12_SAFEBAG_get_bag_nid(bag) == NID_x509Certificate)
                if (X509* certificate = PKCS12_SAFEBAG_get1_cert(bag))
                    contents.Certificates.emplace_back(certificate);
            break;
        case NID_safeContentsBag:
            TakeBags(PKCS12_SAFEBAG_get0_safes(bag), password, contents);
            break;
        default:
            break;
        }
    }
}

// Goes by the order of the certificates. In a file with an authority's certificate first, then the
// owner's and the owner's key, the first matches no key and the second is returned.
std::optional<TCertificateWithKey> FirstWithRsaKey(TBagContents& contents)
{
    for (const TX509& certificate : contents.Certificates) {
        for (TKey& key : contents.Keys) {
            if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA ||
                X509_check_private_key(certificate.get(), key.get()) != 1)
                continue;
            // A null pointer makes i2d_X509 allocate the buffer, which must go back through
            // OPENSSL_free.
            unsigned char* der = nullptr;
            const int size = i2d_X509(certificate.get(), &der);
            if (size <= 0)
                continue;
            QByteArray bytes(reinterpret_cast<const char*>(der), size);
            OPENSSL_free(der);
            // `release` hands the key to the result; otherwise `contents` would free it too.
            return TCertificateWithKey{bytes, TPrivateKey(key.release())};
        }
    }
    // Pairs that did not match leave errors in the thread's queue, where a later OpenSSL call
    // could take them for its own.
    ERR_clear_error();
    return std::nullopt;
}

} // namespace

std::optional<TCertificateWithKey> OpenSslReadPkcs12(QByteArrayView bytes, const QString& password)
{
    // One file is read at a time in the whole process.
    static std::mutex loading;
    const std::lock_guard lock(loading);
    // `Raise` prefers a queued error to its own text, so an old one would be reported as this
    // file's.
    ERR_clear_error();
    const QByteArray secret = ToUtf8(password);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    TOwned<PKCS12, PKCS12_free> file(PKCS12_init_ex(NID_pkcs7_data, PfxContext(), nullptr));
    // d2i_PKCS12 may free or replace the object that it is given, so the owner lets go first and
    // takes the result back only after success.
    PKCS12* parsed = file.release();
    if (!d2i_PKCS12(&parsed, &data, long(bytes.size())))
        Raise("The file is no PKCS #12 file");
    file.reset(parsed);
    // A wrong password shows here, before any safe is decrypted. A file without a MAC goes
    // straight on.
    if (PKCS12_mac_present(file.get()) && !PKCS12_verify_mac(file.get(), secret.constData(), int(secret.size())))
        Raise("mac verify failure");

    const TOwned<STACK_OF(PKCS7), FreeSafes> safes(PKCS12_unpack_authsafes(file.get()));
    if (!safes)
        Raise("The file's contents could not be read");
    TBagContents contents;
    for (int i = 0; i < sk_PKCS7_num(safes.get()); ++i) {
        PKCS7* safe = sk_PKCS7_value(safes.get(), i);
        STACK_OF(PKCS12_SAFEBAG)* bags = nullptr;
        switch (OBJ_obj2nid(safe->type)) {
        case NID_pkcs7_data:
            bags = PKCS12_unpack_p7data(safe);
            break;
        case NID_pkcs7_encrypted:
            bags = PKCS12_unpack_p7encdata(safe, secret.constData(), int(secret.size()));
            break;
        default:
            // Continues the loop over the safes: one of another type is skipped and not taken for
            // a failed decryption.
            continue;
        }
        if (!bags)
            Raise("A safe of the file could not be decrypted");
        // Frees the bags even if `TakeBags` throws.
        const TOwned<STACK_OF(PKCS12_SAFEBAG), FreeBags> owned(bags);
        TakeBags(bags, secret, contents);
    }
    return FirstWithRsaKey(contents);
}

std::optional<TCertificateWithKey> OpenSslReadPem(QByteArrayView pem)
{
    // The BIO reads straight from the caller's memory, which has to stay valid until the items are
    // read.
    const TOwned<BIO, FreeBio> input(BIO_new_mem_buf(pem.data(), int(pem.size())));
    const TOwned<STACK_OF(X509_INFO), FreeInfos> items(PEM_X509_INFO_read_bio(input.get(), nullptr, nullptr, nullptr));
    // Reading errors are dropped: without items the loop does not run, and the result is empty.
    ERR_clear_error();
    TBagContents contents;
    for (int i = 0; items && i < sk_X509_INFO_num(items.get()); ++i) {
        X509_INFO* item = sk_X509_INFO_value(items.get(), i);
        // The list frees its items at the end, so the certificate needs another reference to
        // outlive it; the key below does too.
        if (item->x509 && X509_up_ref(item->x509))
            contents.Certificates.emplace_back(item->x509);
        if (item->x_pkey && item->x_pkey->dec_pkey && EVP_PKEY_up_ref(item->x_pkey->dec_pkey))
            contents.Keys.emplace_back(item->x_pkey->dec_pkey);
    }
    return FirstWithRsaKey(contents);
}

} // namespace Quillax
