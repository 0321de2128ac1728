#include "Platform/Crypto/Backend/CryptoParts.h"

#include "Platform/Files/Path.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

#include <array>
#include <mutex>

namespace Quillax {

namespace {

/// When a file or folder of roots last changed; all zero where there is none.
struct TRootsStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;

    bool operator==(const TRootsStamp&) const = default;
};

TRootsStamp StampOf(const char* path)
{
    struct stat status {};
    if (!path || !*path || stat(path, &status) != 0)
        return {};
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

/// Where a store was read from: the names that were added to the machine's roots, and when each of the four places
/// last changed, so that a bundle that is replaced or a folder that gains a root is read again by the next connection.
struct TRootsSource {
    QString File;
    QString Folder;
    std::array<TRootsStamp, 4> Stamps;

    bool operator==(const TRootsSource&) const = default;
};

TRootsSource SourceOf(const QString& file, const QString& folder)
{
    return {file, folder,
            std::array{StampOf(X509_get_default_cert_file()), StampOf(X509_get_default_cert_dir()),
                       StampOf(ToNativeBytes(file).constData()), StampOf(ToNativeBytes(folder).constData())}};
}

/// Reading and parsing the machine's bundle costs tens of milliseconds of CPU, more than a whole small transfer, so
/// one store serves every connection of the process until the files that it was read from change.
struct TSharedRoots {
    std::mutex Lock;
    TRootsSource Source;
    X509_STORE* Store = nullptr;
};

TSharedRoots& SharedRoots()
{
    // Never freed: connections on other threads may still hold it while the process ends.
    static TSharedRoots* const roots = new TSharedRoots;
    return *roots;
}

/// OpenSSL works out what a certificate's extensions say the first time that a check looks at them, unordered with
/// another thread that looks at the same root then; worked out here, before the store is shared, they are only read.
void WorkOutExtensions(X509_STORE* store)
{
    STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(store);
    for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i)
        if (X509* root = X509_OBJECT_get0_X509(sk_X509_OBJECT_value(objects, i)))
            X509_check_purpose(root, -1, 0);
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
    WorkOutExtensions(store);
    ERR_clear_error();
    return store;
}

} // namespace

void TrustSharedRoots(SSL_CTX* context, const QString& file, const QString& folder)
{
    TSharedRoots& roots = SharedRoots();
    TRootsSource source = SourceOf(file, folder);
    const std::lock_guard lock(roots.Lock);
    if (!roots.Store || roots.Source != source) {
        X509_STORE* fresh = NewRoots(file, folder);
        X509_STORE_free(roots.Store);
        roots.Store = fresh;
        roots.Source = std::move(source);
    }
    // The context takes a reference of its own, so a store that is replaced lives on in the connections that use it.
    SSL_CTX_set1_cert_store(context, roots.Store);
}

} // namespace Quillax
