#include "Core/Scripting/DotNet/AssemblyCache.h"

#include "Core/Scripting/DotNet/CLRHost.h"
#include "Core/Scripting/DotNet/CLROptions.h"
#include "Core/Scripting/DotNet/FrameWorks.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"

namespace Quillax {
namespace {

const QString HostedVersion = u"v4.0"_s;
const QString Requirement = u" - Orvanta requires at least version 2.0 of the .NET framework."_s;

std::mutex PackageFoldersMutex;
QStringList PackageFolders;

QStringList AssemblyFolders()
{
    const std::lock_guard lock(PackageFoldersMutex);
    QStringList folders = PackageFolders + QStringList{ProgramFolder() + "/ActionDefs"};
    for (QString& folder : folders)
        folder = CombinePath(folder, "Assemblies");
    folders.removeDuplicates();
    return folders;
}

/// Any other dot is part of the name: "Acme.Actions".
QString KeyOf(const QString& name)
{
    return !name.contains(u',') && (EndsText(".dll", name) || EndsText(".exe", name)) ? name.chopped(4) : name;
}

void StartRuntime(const IJQDotNetFrameWork* frameWork)
{
    const auto host = CLRHost();
    if (!frameWork)
        throw Exception("Unable to load the CLR for .NET Framework version " + HostedVersion + Requirement);
    if (!host->Load(frameWork->GetCLRVersion(), TZQCLRFlavor::Server) && !host->GetIsStarted())
        throw Exception(Trim("Unable to start the .NET CLR" + Requirement + CRLF + host->GetLoadError()));
}

} // namespace

TJQAssemblyCache::TJQAssemblyCache(bool useCustomAppDomain) : FUseCustomAppDomain(useCustomAppDomain) {}

TRef<TAppDomain> TJQAssemblyCache::NewDomain() const
{
    const auto frameWork = DotNetFrameWorkInfoService()->GetFrameWorkByVersion(HostedVersion);
    const bool isFirstUse = !CLRHost()->GetIsStarted();
    if (isFirstUse)
        StartRuntime(frameWork.get());
    if (!frameWork)
        throw Exception(".NET Framework " + HostedVersion + " not found.");

    const auto domain = FUseCustomAppDomain ? CLRHost()->CreateDomain("Orvanta5", ProgramFolder() + u'/')
                                            : CLRHost()->GetDefaultDomain();
    if (!domain && isFirstUse)
        throw Exception("Unable to initialise the .NET CLR" + Requirement);
    if (domain)
        for (const QString& folder : AssemblyFolders())
            domain->AppendPrivatePath(folder + u'/' + frameWork->GetCustomActionDirectory());
    return domain;
}

TRef<TAppDomain> TJQAssemblyCache::GetDomain()
{
    const std::lock_guard lock(FDomainMutex);
    if (!FDomain || FDomain->IsUnloaded()) {
        ClearDomain();
        FDomain = NewDomain();
    }
    return FDomain;
}

TRef<TManagedAssembly> TJQAssemblyCache::GetAssembly(const QString& name)
{
    const std::lock_guard lock(FDomainMutex);
    const auto domain = GetDomain();
    if (!domain)
        return nullptr;
    const QString key = KeyOf(name);
    if (const auto found = FAssemblies.find(key); found != FAssemblies.end())
        return found->second;
    try {
        return FAssemblies.emplace(key, domain->Load(key)).first->second;
    } catch (const ECLRException& error) {
        const QString versions = error.IsFileNotFound() ? FindAssemblyVersions(name) : QString();
        if (versions.isEmpty())
            throw;
        throw error.Clone("Assembly " + key + " is only available under CLR version(s) " + versions +
                          ". To change your CLR version, go to Tools->Options->Dot Net Tools->CLR Hosting.");
    }
}

QString TJQAssemblyCache::FindAssemblyVersions(const QString& name) const
{
    QStringList versions;
    for (const QString& folder : AssemblyFolders())
        for (const TFoundFile& entry : FindFiles(folder + "/*"))
            if (entry.Name != u"1.0" && FileExists(entry.Path / (KeyOf(name) + ".dll")))
                versions.append(entry.Name);
    versions.removeDuplicates();
    return versions.join(", ");
}

void TJQAssemblyCache::UnloadDomain()
{
    std::unique_lock lock(FDomainMutex);
    const auto domain = FDomain;
    lock.unlock();
    if (!domain || !FUseCustomAppDomain)
        return;
    NotifyListeners();
    CLRHost()->UnloadDomain(*domain);

    lock.lock();
    if (FDomain == domain)
        ClearDomain();
}

void TJQAssemblyCache::NotifyListeners()
{
    std::unique_lock lock(FListenersMutex);
    const auto listeners = FListeners;
    lock.unlock();
    for (const auto& [number, weak] : listeners) {
        // One that fails must not keep the others from letting go.
        const TFinally notify([listener = weak.lock()] {
            if (listener)
                listener->NotifyUnloadPending();
        });
    }
}

void TJQAssemblyCache::ClearDomain()
{
    const std::lock_guard lock(FDomainMutex);
    FAssemblies.clear();
    FDomain = nullptr;
}

void TJQAssemblyCache::NotifyBuildEnd()
{
    if (const auto options = CLROptions(); options && options->UnloadOnBuildEnd)
        UnloadDomain();
}

void TJQAssemblyCache::AddUnloadNotify(IAppDomainUnloadNotify& listener)
{
    const std::lock_guard lock(FListenersMutex);
    FListeners[FListenerNumbers.try_emplace(&listener, ++FLastListener).first->second] = RefTo(&listener);
}

void TJQAssemblyCache::RemoveUnloadNotify(const IAppDomainUnloadNotify& listener)
{
    const std::lock_guard lock(FListenersMutex);
    if (const auto entry = FListenerNumbers.extract(&listener))
        FListeners.erase(entry.mapped());
}

TRef<IAssemblyCache> CoreAssemblyCache()
{
    // Never destroyed: an action may outlive the statics.
    static const auto& cache = *new TRef<IAssemblyCache>(Create<TJQAssemblyCache>(GetUseCustomAppDomain()));
    return cache;
}

void AddAssemblyPackageFolder(const QString& folder)
{
    const std::lock_guard lock(PackageFoldersMutex);
    PackageFolders.prepend(ExpandFileName(folder));
}

} // namespace Quillax
