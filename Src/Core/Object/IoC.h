#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Base/Object.h"

#include <functional>

namespace Quillax {

QUILLAX_EXCEPTION(EIoCException, Exception);
QUILLAX_EXCEPTION(EIoCRegistrationException, EIoCException);
QUILLAX_EXCEPTION(EIoCResolutionException, EIoCException);

enum class TLifetime { Transient, Singleton };

using TActivatorDelegate = std::function<TRef<IInterface>()>;

/// What the service container knows an interface by.
struct TServiceName {
    explicit TServiceName(const std::type_info& type) : Declared(TypeName(type)), Key(Declared.toLower()) {}

    template <class I>
    static const TServiceName& Of()
    {
        static const auto* name = new TServiceName(typeid(I));
        return *name;
    }

    QString Declared;
    QString Key;
};

/// The registering side of the process-wide service container.
class TCoreIoCRegister {
public:
    /// Raises `EIoCException` when `I` already has an implementation of that name.
    template <class I, class T = I>
    static void RegisterType(TLifetime lifetime, const QString& name = {})
    {
        RegisterDelegate<I>([] { return Create<T>(); }, lifetime, name);
    }

    /// Registers `T` unless `I` already has an implementation.
    template <class I, class T = I>
    static void EnsureRegistered(TLifetime lifetime)
    {
        if (!IsRegistered<I>())
            RegisterType<I, T>(lifetime);
    }

    template <class I>
    static void RegisterDelegate(TActivatorDelegate activator, TLifetime lifetime, const QString& name = {})
    {
        Register(TServiceName::Of<I>(), name, std::move(activator), lifetime);
    }

    template <class I>
    static bool IsRegistered()
    {
        return Contains(TServiceName::Of<I>());
    }

private:
    static void Register(const TServiceName& service, const QString& name, TActivatorDelegate activator,
                         TLifetime lifetime);
    static bool Contains(const TServiceName& service);
};

/// The resolving side of the service container. Safe on any thread.
class TCoreIoC {
public:
    /// Raises `EIoCResolutionException` when it has no `I` to give.
    template <class I>
    static TRef<I> Resolve(const QString& name = {})
    {
        const TServiceName& service = TServiceName::Of<I>();
        return As<I>(service, Instance(service, name));
    }

    /// Null when nothing is registered for `I`.
    template <class I>
    static TRef<I> TryResolve()
    {
        const TServiceName& service = TServiceName::Of<I>();
        const TRef<IInterface> instance = InstanceIfRegistered(service);
        return instance ? As<I>(service, instance) : nullptr;
    }

    /// Drops every registration and the singleton it holds. For the host, at exit.
    static void ReleaseSingletons();

private:
    static TRef<IInterface> Instance(const TServiceName& service, const QString& name);
    /// Null when nothing is registered. One look-up, since actions ask for services at every step.
    static TRef<IInterface> InstanceIfRegistered(const TServiceName& service);
    [[noreturn]] static void RaiseNotImplemented(const TServiceName& service);
    /// The registered instance as `I`, which it has to implement.
    template <class I>
    static TRef<I> As(const TServiceName& service, const TRef<IInterface>& instance)
    {
        TRef<I> result = Supports<I>(instance);
        if (!result)
            RaiseNotImplemented(service);
        return result;
    }
};

} // namespace Quillax
