#pragma once

#include "Core/Interfaces/Scripting.h"
#include "Platform/Text/Text.h"
#include "Platform/Values/Dispatch.h"

#include <mutex>
#include <typeindex>

namespace Quillax {

/// Values by name, whatever its case, in the order of their first registration.
class TNamedValues {
public:
    using TEntry = std::pair<QString, TVariant>;

    const std::vector<TEntry>& Entries() const { return FEntries; }
    /// -1 when there is none.
    int IndexOf(const QString& name) const;
    void Set(const QString& name, const TVariant& value);

private:
    std::vector<TEntry> FEntries;
    TNameMap<int> FIndexes;
};

/// What every script may see, at one moment.
struct TDispatchWrapperData {
    using TWrapperFactory = TRef<IDispatch> (*)(const TRef<TObject>& object);
    using TNamedObjects = std::vector<std::pair<QString, TRef<IDispatch>>>;

    TNamedValues Constants;
    /// For each class name, the object that has the class's constructors.
    TNamedValues Classes;
    /// By class name. Their members need no qualifier.
    TNamedObjects GlobalWrappers;
    TNamedObjects GlobalObjects;
    std::unordered_map<std::type_index, TWrapperFactory> WrapperClasses;
};

/// Safe on any thread. One object of each global wrapper class serves all scripts.
class TCoreScriptingService : public TObject, public ICoreScriptingService {
public:
    static TRef<TCoreScriptingService> Instance();

    TVariant GetDispatchWrapper(const TRef<TObject>& object) override;
    /// A wrapper even for an object that does its own late binding.
    TVariant GetDispatchWrapper2(const TRef<TObject>& object);
    TRef<TObject> ObjectFromVar(const TVariant& value) override;

    void RegisterConstant(const QString& name, const TVariant& value) override;
    void RegisterEnumConstants(const TEnumInfo& type) override;
    void RegisterSetConstants(const TEnumInfo& elementType) override;
    void RegisterGlobalWrapper(const TClassInfo& type) override;
    void RegisterGlobalObject(const QString& name, const TVariant& object) override;
    /// Scripts reach the methods of `classMembers` through the class's name: `TStringList.Create()`.
    void RegisterClass(const QString& name, const TRef<TObject>& classMembers);

    /// A `TWrapper`, made from the object, stands for each object whose class is `T`.
    template <class T, class TWrapper>
    void RegisterWrapper()
    {
        RegisterWrapper(typeid(T), [](const TRef<TObject>& object) -> TRef<IDispatch> {
            return Create<TWrapper>(std::static_pointer_cast<T>(object));
        });
    }

    /// Later registrations leave it as it is.
    TRef<const TDispatchWrapperData> Data() const;
    void Cleanup();

private:
    /// What is registered now, without waiting for the packages.
    TRef<const TDispatchWrapperData> Snapshot() const;
    void RegisterWrapper(const std::type_info& type, TDispatchWrapperData::TWrapperFactory factory);
    void Change(const std::function<void(TDispatchWrapperData&)>& change);

    mutable std::mutex FMutex;
    TRef<TDispatchWrapperData> FData = std::make_shared<TDispatchWrapperData>();
    /// Whether `Data` has handed `FData` out, so that a change has to go to a copy.
    mutable bool FIsShared = false;
};

/// The value as scripts take it: any object of ours becomes a late-bound one.
TVariant ToScriptValue(const TVariant& value);

} // namespace Quillax
