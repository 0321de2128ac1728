#include "Platform/Crypto/Backend/CryptoParts.h"

#include "Platform/Files/Path.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <mutex>

namespace Quillax {

namespace {

/// Reading and parsing the machine's bundle costs tens of milliseconds of CPU, more than a whole small transfer, so
/// one store serves every connection of the process until the files that it adds change.
struct TSharedRoots {
    std::mutex Lock;
    QString File;
    QString Folder;
    X509_STORE* Store = nullptr;
};

TSharedRoots& SharedRoots()
{
    // Never freed: connections on other threads may still hold it while the process ends.
    static TSharedRoots* const roots = new TSharedRoots;
    return *roots;
}

X509_STORE* NewRoots(const QString& file, const QString& folder)
{
    X509_STORE* store = X509_STORE_new();
    if (!store)
        throw ENetError("Could not set up TLS: out of memory");
    X509_STORE_set_default_paths(store);
    if (!file.isEmpty() || !folder.isEmpty())
        X509_STORE_load_locations(store, file.isEmpty() ? nullptr : ToNativeBytes(file).constData(),
                                  folder.isEmpty() ? nullptr : ToNativeBytes(folder).constData());
    // A file that is missing or unreadable leaves the machine's roots, as it always has.
    ERR_clear_error();
    return store;
}

} // namespace

void TrustSharedRoots(SSL_CTX* context, const QString& file, const QString& folder)
{
    TSharedRoots& roots = SharedRoots();
    const std::lock_guard lock(roots.Lock);
    if (!roots.Store || roots.File != file || roots.Folder != folder) {
        X509_STORE* fresh = NewRoots(file, folder);
        X509_STORE_free(roots.Store);
        roots.Store = fresh;
        roots.File = file;
        roots.Folder = folder;
    }
    // The context takes a reference of its own, so a store that is replaced lives on in the connections that use it.
    SSL_CTX_set1_cert_store(context, roots.Store);
}

} // namespace Quillax
