#pragma once

#include "Core/Scripting/DotNet/AppDomain.h"

namespace Quillax {

enum class TZQCLRFlavor { Workstation, Server };

/// The .NET runtime of the process, which is Mono. It starts once at most. Safe on any thread.
class TZQCLRHost : public TObject {
public:
    bool GetIsStarted() const;
    bool GetCanLoad() const;
    /// False when the runtime has been started before, and when it cannot be: then see `GetLoadError`.
    bool Load(const QString& version, TZQCLRFlavor flavor);
    QString GetLoadError() const;
    /// Ends the use of the runtime for good. Its threads stay, since it cannot be taken out of a process.
    void Unload();

    /// These two raise while the runtime is not started.
    TRef<TAppDomain> GetDefaultDomain() const;
    /// Null when the runtime refuses.
    TRef<TAppDomain> CreateDomain(const QString& friendlyName, const QString& applicationBase) const;
    HRESULT UnloadDomain(TAppDomain& domain) const;

private:
    mutable std::mutex FMutex;
    TRef<TAppDomain> FDefaultDomain;
    bool FUnloaded = false;
    QString FLoadError;
};

using IZQCLRHost = TZQCLRHost;

TRef<IZQCLRHost> CLRHost();

} // namespace Quillax
