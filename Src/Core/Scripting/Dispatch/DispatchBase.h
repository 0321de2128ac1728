#pragma once

#include "Platform/Reflection/ClassBuilder.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

struct TMemberData;
class TMemberList;

/// Late binding by class description: scripts see the scriptable properties, the methods and the indexed properties,
/// whatever their case. A hand-written script object derives from this and describes its members.
class TJQInterfacedDispatchWrapper : public TObject, public IDispatch {
public:
    enum class TMemberKind { Value, MethodWithoutParameters, NeedsArguments };

    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;

    /// For a language that has to tell a value from a function before it calls.
    TMemberKind KindOf(TDispID id);
    bool HasDefaultMember();

protected:
    /// The object whose described members are shown.
    virtual TObject& Described() { return *this; }
    /// The answer to a write to a member that cannot be written.
    virtual HRESULT ReadOnlyResult() const { return E_FAIL; }

    /// Members that no description can list, such as variables. They come after the described ones, and have indexes
    /// of the class's own choice; -1 is none. The setter answers false for a read-only one.
    virtual int FindDynamicMember(const QString& /*name*/) { return -1; }
    virtual TVariant GetDynamicMember(int /*index*/) { return {}; }
    virtual bool SetDynamicMember(int /*index*/, const TVariant& /*value*/) { return false; }
    TDispID IDOfDynamicMember(int index);

private:
    const TMemberList& Members();
    HRESULT InvokeMember(const TMemberData& member, TInvokeFlags flags, std::span<TVariant> arguments,
                         TVariant& result);
    HRESULT InvokeDynamic(int index, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result);

    std::atomic<const TMemberList*> FMembers = nullptr;
};

/// Stands in a script for another object, and keeps it alive.
class TDispatchWrapper : public TJQInterfacedDispatchWrapper {
public:
    explicit TDispatchWrapper(TRef<TObject> object) : FObject(std::move(object)) {}

    const TRef<TObject>& GetObject() const { return FObject; }

protected:
    TObject& Described() override { return *FObject; }
    HRESULT ReadOnlyResult() const override { return DISP_E_TYPEMISMATCH; }
    /// The components that a `TComponent` owns.
    int FindDynamicMember(const QString& name) override;
    TVariant GetDynamicMember(int index) override;

private:
    const TRef<TObject> FObject;
};

/// A wrapper that shows members of its own in place of the object's. See `TCoreScriptingService::RegisterWrapper`.
class TBaseWrapper : public TDispatchWrapper {
public:
    using TDispatchWrapper::TDispatchWrapper;

protected:
    TObject& Described() override { return *this; }
};

} // namespace Quillax
