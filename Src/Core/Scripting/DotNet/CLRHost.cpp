/*
 * Guards the single default domain of the process and the one-way path from not started, through
 * started, to unloaded. Load connects the domain, the other calls work through it, and Unload
 * takes it away for good. The state sits behind one mutex, which the getters hold just long enough
 * to copy a value.
 */
#include "Core/Scripting/DotNet/CLRHost.h"

#include "Platform/System/Backend.h"

namespace Quillax {

bool TZQCLRHost::GetIsStarted() const
{
    const std::lock_guard lock(FMutex);
    return FDefaultDomain != nullptr;
}

bool TZQCLRHost::GetCanLoad() const
{
    const std::lock_guard lock(FMutex);
    return !FUnloaded;
}

bool TZQCLRHost::Load(const QString& version, TZQCLRFlavor flavor)
{
    const std::lock_guard lock(FMutex);
    // A failed start leaves both fields unset, so a later call may try again.
    if (FDefaultDomain || FUnloaded)
        return false;
    try {
        FDefaultDomain = TAppDomain::Connect([&](TPort corePort, std::int64_t id) {
            return LoadBackend<IMonoBackend>("Mono").Start(version, flavor == TZQCLRFlavor::Server, corePort, id);
        });
    } catch (const std::exception& error) {
        FLoadError = MessageOf(error);
    }
    return FDefaultDomain != nullptr;
}

QString TZQCLRHost::GetLoadError() const
{
    const std::lock_guard lock(FMutex);
    return FLoadError;
}

void TZQCLRHost::Unload()
{
    std::unique_lock lock(FMutex);
    const auto domain = std::exchange(FDefaultDomain, nullptr);
    // Unloading before any start finds no domain and leaves Load possible.
    FUnloaded = FUnloaded || domain;
    // The domain is unloaded outside the lock, so other callers of the host need not wait for it.
    lock.unlock();
    if (domain)
        domain->Unload();
}

TRef<TAppDomain> TZQCLRHost::GetDefaultDomain() const
{
    const std::lock_guard lock(FMutex);
    if (!FDefaultDomain)
        throw Exception("CLR not loaded!");
    return FDefaultDomain;
}

TRef<TAppDomain> TZQCLRHost::CreateDomain(const QString& friendlyName, const QString& applicationBase) const
{
    try {
        // A refusal by the runtime gives null, but the exception for a runtime that is not started
        // passes through.
        return GetDefaultDomain()->CreateDomain(friendlyName, applicationBase);
    } catch (const ECLRException&) {
        return nullptr;
    }
}

HRESULT TZQCLRHost::UnloadDomain(TAppDomain& domain) const
{
    try {
        if (GetIsStarted() && GetDefaultDomain().get() == &domain)
            return E_INVALIDARG;
        domain.Unload();
        return S_OK;
    } catch (const ECLRException& error) {
        return error.Error().Code;
    }
}

TRef<IZQCLRHost> CLRHost()
{
    // Never destroyed: the runtime outlives the statics.
    static const auto& host = *new TRef<IZQCLRHost>(Create<TZQCLRHost>());
    return host;
}

} // namespace Quillax
