#pragma once

#include "Core/Scripting/VBScript/Errors.h"

namespace Quillax::VBScript {

inline constexpr TInvokeFlags CallOrGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

/// An object that the language itself makes. Scripts call it directly, so errors keep their numbers and positions;
/// the host sees an ordinary automation object.
class TScriptObject : public TObject, public IDispatch {
public:
    virtual QString TypeName() const = 0;
    /// An empty name means the default member; a put has its value last. The base serves the class description.
    virtual TVariant Call(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments);
    virtual bool HasMember(const QString& name) const;

    TDispID GetIDOfName(const QString& name) final;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) final;

private:
    /// The names that the host has asked for, by identifier.
    QStringList FNames{QString()};
};

/// Calls a member of one of the language's objects or of the host's. Raises "Object required" for anything else.
TVariant CallMember(const TVariant& object, const QString& name, TInvokeFlags flags, std::span<TVariant> arguments);
TVariant CallHost(IDispatch& object, TDispID id, const QString& name, TInvokeFlags flags,
                  std::span<TVariant> arguments);

/// An element of an array, or the default member of an object.
TVariant IndexInto(const TVariant& value, std::span<TVariant> indexes);
std::vector<int> ToSubscripts(std::span<const TVariant> indexes);

} // namespace Quillax::VBScript
