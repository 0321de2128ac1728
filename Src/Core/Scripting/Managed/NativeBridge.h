#pragma once

// How a language with types of its own, Python or .NET, sees the objects of the core.

#include "Core/Scripting/Dispatch/ClassInfoCache.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

using INativeClassInfo = const TScriptClassInfo;

TRef<INativeClassInfo> GetNativeClassInfo(const TClassInfo& type);

/// What stands behind the language's wrapper of one object. Its calls raise `EOleException`.
class TNativeObject {
public:
    enum class TMemberKind { None, Value, Callable };

    /// Raises for null.
    explicit TNativeObject(TRef<IDispatch> object);

    const TRef<IDispatch>& Dispatch() const { return FObject; }
    /// The class whose members it has. Null for an object that is not ours.
    TRef<INativeClassInfo> ClassInfo() const;
    QStringList MemberNames() const;

    /// Methods and indexed properties are callable.
    TMemberKind KindOf(const QString& name) const;
    /// The empty name is the default member. A pair of methods "Get_X" and "Set_X" also serves as the property "X".
    TVariant Invoke(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments = {}) const;

private:
    /// What the "Action" object of an action's code has for these languages alone.
    std::optional<TVariant> EarlyBound(const QString& name) const;

    TRef<IDispatch> FObject;
};

/// The elements along the first dimension, which are arrays in their turn while further dimensions are left.
std::vector<TVariant> RowsOf(const TVariantArray& array);

} // namespace Quillax
