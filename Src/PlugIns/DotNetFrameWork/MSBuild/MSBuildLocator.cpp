/*
 * Finds "msbuild.exe" for a version and architecture and remembers the answer. `Locate` looks in
 * the cache first and otherwise asks `LocateUncached`, which turns to the framework service up to
 * `v4`, to the registry for `v12` and `v14`, and to an environment variable or the Visual Studio
 * folders for later ones. The cache is shared by all callers in the process and guarded by a
 * mutex, which is not held during the search.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildLocator.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Registry.h"
#include "Platform/System/Environment.h"

#include <map>
#include <mutex>

namespace Quillax {

using enum TMSBuildVersion;
using enum TJQDotNetArchitectureVer;

namespace {

// Indexed by `TMSBuildVersion`, so the order must be that of the enum. `vUnknown` has no entry and
// must be handled before indexing.
const QString Names[] = {"v2.0", "v3.0", "v3.5", "v4.0", "v12.0", "v14.0", "v15.0", "v16.0", "v17.0", "v18.0"};

/// The major version, Visual Studio's year folder and its MSBuild folder of the versions from 15 on.
struct TStudioVersion {
    QString Major, Year, Folder;
};

TStudioVersion StudioVersion(TMSBuildVersion version)
{
    switch (version) {
    case v15:
        return {"15", "2017", "15.0"};
    case v16:
        return {"16", "2019", "Current"};
    case v17:
        return {"17", "2022", "Current"};
    case v18:
        return {"18", "18", "Current"};
    default:
        return {};
    }
}

// In order of preference: the first edition found on disk is used.
const char* const Editions[] = {"Enterprise", "Professional", "Community", "BuildTools", "Preview", "Insiders"};

// `Mutex` guards `Locations`, whose keys look like "v17.0_64", so that each architecture has an
// entry of its own.
struct TCache {
    std::mutex Mutex;
    std::map<QString, QString> Locations;
};

TCache& Cache()
{
    static TCache cache;
    return cache;
}

// The environment variable comes first and overrides the folder search. For `v17` it is
// "MSBuild17Path64" with `ta64` and "MSBuild17Path" otherwise.
QString FromStudio(TJQDotNetArchitectureVer architecture, TMSBuildVersion version)
{
    const TStudioVersion studio = StudioVersion(version);
    const QString variable = "MSBuild" + studio.Major + (architecture == ta64 ? "Path64" : "Path");
    if (!studio.Major.isEmpty()) {
        const QString value = TEnvironment::Value(variable);
        // The variable may name the file or its folder: "D:\Tools" becomes "D:\Tools\MSBuild.exe".
        // The result is returned without a check that it exists.
        if (!value.isEmpty())
            return value.endsWith("msbuild.exe", Qt::CaseInsensitive)
                       ? value
                       : IncludeTrailingPathDelimiter(value) + "MSBuild.exe";
    }
    const QString bin = architecture == ta64 ? "\\Bin\\amd64\\MSBuild.exe" : "\\Bin\\MSBuild.exe";
    // An edition is tried under both program folders before the next one. For `v16` and `ta64` the
    // first path is "C:\Program Files\Microsoft Visual
    // Studio\2019\Enterprise\MSBuild\Current\Bin\amd64\MSBuild.exe".
    for (const char* edition : Editions)
        for (const char* programFiles : {"C:\\Program Files", "C:\\Program Files (x86)"}) {
            const QString path = QString(programFiles) + "\\Microsoft Visual Studio\\" + studio.Year + '\\' + edition +
                                 "\\MSBuild\\" + studio.Folder + bin;
            if (FileExists(path))
                return path;
        }
    return {};
}

} // namespace

QString TMSBuildLocator::GetMSBuildVersionName(TMSBuildVersion version, const QString& unknown)
{
    return version == vUnknown ? unknown : Names[int(version)];
}

TMSBuildVersion TMSBuildLocator::GetMSBuildVersionFromName(const QString& name)
{
    for (int index = 0; index < int(vUnknown); ++index)
        if (Names[index] == name)
            return TMSBuildVersion(index);
    return v4;
}

// Two threads may search for the same key at once; `emplace` then keeps the first answer stored.
// An empty result is not kept, so a version installed later can still be found without a restart.
QString TMSBuildLocator::Locate(TJQDotNetArchitectureVer architecture, TMSBuildVersion version)
{
    const QString key = GetMSBuildVersionName(version) + '_' + (architecture == ta64 ? "64" : "32");
    TCache& cache = Cache();
    {
        const std::lock_guard lock(cache.Mutex);
        if (const auto found = cache.Locations.find(key); found != cache.Locations.end())
            return found->second;
    }
    bool cacheable = true;
    const QString path = LocateUncached(architecture, version, cacheable);
    if (cacheable && !path.isEmpty()) {
        const std::lock_guard lock(cache.Mutex);
        cache.Locations.emplace(key, path);
    }
    return path;
}

QString TMSBuildLocator::LocateUncached(TJQDotNetArchitectureVer architecture, TMSBuildVersion version, bool& cacheable)
{
    switch (version) {
    case v2:
    case v3:
    case v35:
    case v4: {
        const auto frameWork = DotNetFrameWorkInfoService()->GetFrameWorkByVersion(Names[int(version)]);
        return frameWork ? frameWork->GetToolPath("msbuild.exe", TJQDotNetToolType::ttFramework, architecture)
                         : QString();
    }
    case v12:
    case v14: {
        // The registry key carries the bare number, so `mid(1)` cuts the "v": "v14.0" becomes
        // "14.0". A missing key or value gives an empty path.
        const auto key =
            TRegistryKey::Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\MSBuild\\" + Names[int(version)].mid(1));
        const QString folder = key ? key->ReadString("MSBuildOverrideTasksPath") : QString();
        return folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder) + "msbuild.exe";
    }
    default: {
        const TStudioVersion studio = StudioVersion(version);
        const QString variable = "MSBuild" + studio.Major + (architecture == ta64 ? "Path64" : "Path");
        // An answer taken from the variable must not be cached, so that the next call reads the
        // variable again. Keep the name built here the same as in `FromStudio`.
        cacheable = studio.Major.isEmpty() || TEnvironment::Value(variable).isEmpty();
        return FromStudio(architecture, version);
    }
    }
}

} // namespace Quillax
