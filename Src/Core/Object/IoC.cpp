/*
 * Maps service names to activators and hands out either a new instance per request or one shared
 * singleton. A request finds its registration under the table lock, releases that, and then
 * constructs under a second, recursive lock, so that a constructor can resolve or register other
 * services. Singletons are also listed in order of creation, which `ReleaseSingletons` follows
 * backwards.
 */
#include "Core/Object/IoC.h"

#include <QHash>

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace Quillax {
namespace {

struct TIoCRegistration {
    TActivatorDelegate ActivatorDelegate;
    TLifetime Lifetime;
    TRef<IInterface> Instance; ///< Written once, before `HasInstance` is set.
    std::atomic<bool> HasInstance = false;
};

// `TableLock` guards `Table`, and `ConstructionLock` guards `Singletons` and the writing of each
// `Instance`.
struct TStore {
    std::shared_mutex TableLock;
    QHash<QString, TRef<TIoCRegistration>> Table;
    /// Constructors run one at a time, and may resolve other services.
    std::recursive_mutex ConstructionLock;
    /// In order of creation, so that a service outlives those that were built on it.
    std::vector<TRef<IInterface>> Singletons;
};

/// Never destroyed: singletons that the host does not release must not outlive the libraries they use.
TStore& Store()
{
    static auto* store = new TStore;
    return *store;
}

// Key "ilog" with name "File" gives "ilog_file"; without a name it stays "ilog".
QString KeyOf(const TServiceName& service, const QString& name)
{
    return name.isEmpty() ? service.Key : service.Key + '_' + name.toLower();
}

// Returns a shared reference, so the registration stays valid after the lock is gone, even if the
// table is cleared meanwhile. Null for an unknown key.
TRef<TIoCRegistration> Find(const QString& key)
{
    const std::shared_lock lock(Store().TableLock);
    return Store().Table.value(key);
}

TRef<IInterface> Activate(const TIoCRegistration& registration, const TServiceName& service)
{
    TRef<IInterface> instance = registration.ActivatorDelegate();
    if (!instance)
        throw EIoCResolutionException("The Activator Delegate registered for type " + service.Declared +
                                      " did not instantiate an instance");
    return instance;
}

/// A singleton is made on first use.
TRef<IInterface> InstanceOf(TIoCRegistration& registration, const TServiceName& service)
{
    // The usual path for a singleton takes no construction lock: once the flag reads true,
    // `Instance` is complete and no longer changes.
    if (registration.HasInstance)
        return registration.Instance;
    const std::lock_guard lock(Store().ConstructionLock);
    if (registration.Lifetime == TLifetime::Transient)
        return Activate(registration, service);
    // Asked again under the lock, since another thread may have built it meanwhile. If the
    // activator raises, the flag stays false and the next request tries again.
    if (!registration.HasInstance) {
        registration.Instance = Activate(registration, service);
        registration.HasInstance = true;
        // Added after construction, so services resolved by the constructor already stand before
        // it in the list.
        Store().Singletons.push_back(registration.Instance);
    }
    return registration.Instance;
}

} // namespace

void TCoreIoCRegister::Register(const TServiceName& service, const QString& name, TActivatorDelegate activator,
                                TLifetime lifetime)
{
    const std::unique_lock lock(Store().TableLock);
    // `[]` adds a null entry for a new key, and null means that the key is free.
    TRef<TIoCRegistration>& registration = Store().Table[KeyOf(service, name)];
    if (registration)
        throw EIoCException("An implementation for type " + service.Declared + " with name " + name +
                            " is already registered with IoC");
    registration = std::make_shared<TIoCRegistration>(std::move(activator), lifetime);
}

bool TCoreIoCRegister::Contains(const TServiceName& service)
{
    // Looks at the unnamed registration only; an implementation registered under a name does not
    // count.
    return Find(service.Key) != nullptr;
}

TRef<IInterface> TCoreIoC::Instance(const TServiceName& service, const QString& name)
{
    const TRef<TIoCRegistration> registration = Find(KeyOf(service, name));
    if (!registration)
        throw EIoCResolutionException("No implementation registered for type " + service.Declared);
    return InstanceOf(*registration, service);
}

TRef<IInterface> TCoreIoC::InstanceIfRegistered(const TServiceName& service)
{
    const TRef<TIoCRegistration> registration = Find(service.Key);
    return registration ? InstanceOf(*registration, service) : nullptr;
}

void TCoreIoC::RaiseNotImplemented(const TServiceName& service)
{
    throw EIoCResolutionException("The Implementation registered for type " + service.Declared +
                                  " does not actually implement " + service.Declared);
}

void TCoreIoC::ReleaseSingletons()
{
    std::vector<TRef<IInterface>> singletons;
    {
        // Takes both locks together without deadlock, although a constructor on another thread may
        // hold the first and ask for the second.
        const std::scoped_lock lock(Store().ConstructionLock, Store().TableLock);
        singletons.swap(Store().Singletons);
        // The local list still refers to the singletons, so clearing the table destroys none of
        // them under the locks.
        Store().Table.clear();
    }
    // Outside the locks, because a destructor may ask the container.
    while (!singletons.empty())
        singletons.pop_back();
}

} // namespace Quillax
