#pragma once

// The core's handles to what lives in the runtime. A call raises `ECLRException` for whatever the managed side throws,
// and with `COR_E_APPDOMAINUNLOADED` once the domain has gone. All of it is safe on any thread.

#include "Core/Scripting/DotNet/CLRException.h"
#include "Core/Scripting/DotNet/Mono.h"
#include "Core/Scripting/DotNet/Wire.h"

namespace Quillax {

/// A .NET object. As an automation object it has its public instance members, whatever their case.
class TManagedObject : public TObject, public IDispatch {
public:
    TManagedObject(TRef<TAppDomain> domain, std::int64_t handle) : FDomain(std::move(domain)), FHandle(handle) {}
    ~TManagedObject() override;

    const TRef<TAppDomain>& Domain() const { return FDomain; }
    std::int64_t Handle() const { return FHandle; }

    /// Interfaces are those of our own assembly, by their plain names: "ICustomAction".
    bool Implements(const QString& interfaceName);
    /// A method of such an interface or, without one, of the class. By-reference arguments get their new values.
    TVariant Call(const QString& interfaceName, const QString& method, std::vector<TVariant> arguments = {});

    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;

private:
    TVariant InvokeByName(const QString& interfaceName, const QString& name, TInvokeFlags flags,
                          std::span<TVariant> arguments);

    const TRef<TAppDomain> FDomain;
    const std::int64_t FHandle;
    std::mutex FMutex;
    QStringList FNames{QString()}; ///< By identifier. The default member has none.
};

class TManagedAssembly : public TObject {
public:
    explicit TManagedAssembly(TRef<TManagedObject> assembly) : FAssembly(std::move(assembly)) {}

    /// By the class's full name, whatever its case. Null when the assembly has no such class.
    TRef<TManagedObject> CreateInstance(const QString& typeName) const;

private:
    const TRef<TManagedObject> FAssembly;
};

class TAppDomain : public TObject {
public:
    /// `connect` is given the core's port and the domain's ID, and answers the domain's port.
    static TRef<TAppDomain> Connect(const std::function<TPort(TPort, std::int64_t)>& connect);
    ~TAppDomain() override;

    /// A further domain, which can be unloaded.
    TRef<TAppDomain> CreateDomain(const QString& friendlyName, const QString& applicationBase);
    /// No call starts from now on. The runtime lets go of the domain when those under way have ended.
    void Unload();
    bool IsUnloaded() const;

    /// A folder in which assemblies are sought; a relative one starts at the application base.
    void AppendPrivatePath(const QString& folder);
    /// By display name. Assemblies of the private paths are read whole, so their files may be replaced at any time.
    TRef<TManagedAssembly> Load(const QString& name);

    /// One operation of Assembly/Operations.cs.
    TVariant Request(std::vector<TVariant> request);
    TWire& Wire() { return FWire; }

private:
    static char* Receive(std::int64_t domainID, const char* message) noexcept;
    TWire::TMessage Answer(const char* message);
    TVariant Perform(const TVariantArray& request);
    void Enter();
    void Leave();

    std::int64_t FID = 0;
    TPort FPort = nullptr;
    TWire FWire{*this};
    mutable std::mutex FMutex; ///< Guards the rest.
    TRef<TAppDomain> FCreator; ///< Until it has been asked to unload this one.
    int FCalls = 0;
    bool FIsUnloaded = false;
};

} // namespace Quillax
