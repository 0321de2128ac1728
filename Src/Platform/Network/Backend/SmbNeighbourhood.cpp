#include "Platform/Network/Neighbourhood.h"

#include "Platform/System/Backend.h"

#include <ifaddrs.h>
#include <libsmbclient.h>
#include <mntent.h>
#include <net/if.h>

#include <cerrno>

namespace Quillax {

namespace {

using enum TNetUsageKind;
using TResources = std::vector<TNetworkResource>;

constexpr int TimeoutMilliseconds = 5000;
constexpr char Provider[] = "SMB";

/// Without an interface to work on, the library ends the process.
bool HasNetwork()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return false;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && (entry->ifa_flags & IFF_UP) &&
            (entry->ifa_flags & (IFF_BROADCAST | IFF_LOOPBACK)))
            return true;
    return false;
}

TResources SharesInMountTable(const char* fileName, TNetScope scope)
{
    TResources shares;
    const std::unique_ptr<FILE, int (*)(FILE*)> table(setmntent(fileName, "re"), endmntent);
    mntent entry;
    char buffer[8192];
    while (table && getmntent_r(table.get(), &entry, buffer, sizeof buffer))
        if (const QByteArray type = entry.mnt_type; type == "cifs" || type == "smb3")
            shares.push_back({scope,
                              TNetResourceType::nrDisk,
                              TNetDisplay::ndShare,
                              {nuConnectable},
                              entry.mnt_dir,
                              QString(entry.mnt_fsname).replace('/', '\\'),
                              {},
                              Provider});
    return shares;
}

QByteArray UrlOf(QString name)
{
    return "smb://" + name.remove('\\').toUtf8().toPercentEncoding();
}

std::optional<TNetworkResource> ResourceOf(const smbc_dirent& entry, TNetScope scope, const QString& containerName)
{
    const QString name = QString::fromUtf8(+entry.name);
    const auto resource = [&](TNetResourceType type, TNetDisplay display, TNetUsageKind usage, const QString& prefix) {
        return TNetworkResource{scope, type, display, {usage}, {}, prefix + name, entry.comment, Provider};
    };
    const TNetDisplay share = name.endsWith('$') ? TNetDisplay::ndShareAdmin : TNetDisplay::ndShare;
    switch (entry.smbc_type) {
    case SMBC_WORKGROUP:
        return resource(TNetResourceType::nrAny, TNetDisplay::ndDomain, nuContainer, {});
    case SMBC_SERVER:
        return resource(TNetResourceType::nrAny, TNetDisplay::ndServer, nuContainer, "\\\\");
    case SMBC_FILE_SHARE:
        return resource(TNetResourceType::nrDisk, share, nuConnectable, containerName + '\\');
    case SMBC_PRINTER_SHARE:
        return resource(TNetResourceType::nrPrint, share, nuConnectable, containerName + '\\');
    default:
        return std::nullopt;
    }
}

class TSmbNeighbourhood : public INeighbourhood {
public:
    TResources List(TNetScope scope, const TNetworkResource* container) override
    {
        if (scope == TNetScope::nsConnected || scope == TNetScope::nsRemembered)
            return SharesInMountTable(scope == TNetScope::nsConnected ? "/proc/self/mounts" : "/etc/fstab", scope);

        const std::lock_guard lock(FMutex);
        if (!Prepare())
            return {};
        const QString top = scope == TNetScope::nsContext ? smbc_getWorkgroup(FContext) : "";
        const QString name = container ? container->RemoteName : top;
        TResources resources;
        Read(name, [&](const smbc_dirent& entry) {
            if (auto resource = ResourceOf(entry, scope, name))
                resources.push_back(std::move(*resource));
        });
        return resources;
    }

    bool Answers(const TNetworkResource& server) override
    {
        const std::lock_guard lock(FMutex);
        if (!Prepare())
            return false;
        const int error = Read(server.RemoteName, [](const smbc_dirent&) {});
        return error == 0 || error == EACCES || error == EPERM;
    }

private:
    bool Prepare()
    {
        if (!HasNetwork())
            return false;
        if (FContext)
            return true;
        SMBCCTX* context = smbc_new_context();
        if (!context)
            return false;
        smbc_setLogCallback(context, nullptr, [](void*, int, const char*) {});
        smbc_setTimeout(context, TimeoutMilliseconds);
        smbc_setFunctionAuthData(context, [](const char*, const char*, char*, int, char* user, int, char* password,
                                             int) { *user = *password = '\0'; });
        FContext = smbc_init_context(context);
        if (!FContext)
            smbc_free_context(context, true);
        return FContext != nullptr;
    }

    /// Gives 0, or the reason why the container could not be opened.
    int Read(const QString& name, const std::function<void(const smbc_dirent&)>& visit)
    {
        SMBCFILE* folder = smbc_getFunctionOpendir(FContext)(FContext, UrlOf(name).constData());
        if (!folder)
            return errno ? errno : EIO;
        while (const smbc_dirent* entry = smbc_getFunctionReaddir(FContext)(FContext, folder))
            visit(*entry);
        smbc_getFunctionClosedir(FContext)(FContext, folder);
        smbc_getFunctionPurgeCachedServers(FContext)(FContext);
        return 0;
    }

    std::mutex FMutex; ///< The library has state of its own and is not made for threads.
    SMBCCTX* FContext = nullptr;
};

} // namespace

QUILLAX_EXPORT_COMPANION(INeighbourhood, TSmbNeighbourhood);

} // namespace Quillax
