#pragma once

#include "Core/Scripting/DotNet/AppDomain.h"

#include <map>

namespace Quillax {

class IAppDomainUnloadNotify : public virtual IInterface {
public:
    /// The domain is about to go: the last chance to call into it. Comes on the unloading thread.
    virtual void NotifyUnloadPending() = 0;
};

/// Owns the domain in which assemblies are loaded, and starts the runtime when that is first needed. An assembly is a
/// file named after it in "Assemblies/4.0" of a package folder, or one of the runtime's own. Safe on any thread.
class TJQAssemblyCache : public TObject {
public:
    explicit TJQAssemblyCache(bool useCustomAppDomain);

    /// These three raise when there is no runtime. False, or null, when it gives no domain.
    bool InitDomain() { return GetDomain() != nullptr; }
    TRef<TAppDomain> GetDomain();
    /// By its name, with or without ".dll" or ".exe" and whatever its case, or by its full display name.
    TRef<TManagedAssembly> GetAssembly(const QString& name);
    /// The CLR versions whose folders have that assembly: "2.0, 4.0". It needs no runtime.
    QString FindAssemblyVersions(const QString& name) const;

    bool GetUseCustomAppDomain() const { return FUseCustomAppDomain; }
    /// Tells the listeners and unloads the domain, unless it is the default one. The next use makes a new one.
    void UnloadDomain();
    /// Forgets the domain and its assemblies, and tells nobody.
    void ClearDomain();
    /// For the host: unloads when the options ask for that at the end of a run.
    void NotifyBuildEnd();

    /// The list keeps no listener alive, and has each once.
    void AddUnloadNotify(IAppDomainUnloadNotify& listener);
    void RemoveUnloadNotify(const IAppDomainUnloadNotify& listener);

private:
    void NotifyListeners();
    TRef<TAppDomain> NewDomain() const;

    const bool FUseCustomAppDomain;
    std::recursive_mutex FDomainMutex; ///< Guards the next two.
    TRef<TAppDomain> FDomain;
    TNameMap<TRef<TManagedAssembly>> FAssemblies;

    std::mutex FListenersMutex; ///< Guards the rest.
    std::map<std::uint64_t, TWeak<IAppDomainUnloadNotify>> FListeners;
    std::unordered_map<const IAppDomainUnloadNotify*, std::uint64_t> FListenerNumbers;
    std::uint64_t FLastListener = 0;
};

using IAssemblyCache = TJQAssemblyCache;

TRef<IAssemblyCache> CoreAssemblyCache();

/// A package folder besides "ActionDefs" in the program folder, and ahead of it. It counts for domains made later.
void AddAssemblyPackageFolder(const QString& folder);

} // namespace Quillax
