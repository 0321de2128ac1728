#include "Core/Scripting/VBScript/ScriptObject.h"

#include "Core/Scripting/VBScript/Conversions.h"
#include "Platform/Reflection/ClassInfo.h"

namespace Quillax::VBScript {
namespace {

const TMethodInfo* FindCallable(const TClassInfo& type, const QString& name)
{
    const TIndexedPropertyInfo* indexed = type.FindIndexedProperty(name);
    return indexed ? &indexed->Getter : type.FindMethod(name);
}

TVariant ForType(const TVariant& value, const TTypeInfo& type)
{
    return type.Kind == TTypeKind::String ? TVariant(ToText(value)) : value.Value();
}

/// Descriptions hand objects out as plain ones, and scripts need automation objects.
TVariant ForScript(const TVariant& value)
{
    return value.Type() == VT_UNKNOWN ? TVariant(Supports<IDispatch>(value.ToObject())) : value;
}

TVariant CallDescribedMethod(TObject& object, const TMethodInfo& method, std::span<TVariant> arguments)
{
    if (method.IsVariadic)
        return method.Invoke(object, arguments);
    if (arguments.size() != method.Parameters.size())
        Raise(TError::WrongArgumentCount, method.Name);
    std::vector<TVariant> converted;
    for (const TParameterInfo& parameter : method.Parameters)
        converted.push_back(ForType(arguments[converted.size()], parameter.Type));
    return ForScript(method.Invoke(object, converted));
}

} // namespace

TVariant TScriptObject::Call(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments)
{
    const QString& member = name.isEmpty() ? ClassInfo().DefaultPropertyName : name;
    if (const TMethodInfo* method = FindCallable(ClassInfo(), member); method && !IsPut(flags))
        return CallDescribedMethod(*this, *method, arguments);
    const TPropertyInfo* property = ClassInfo().FindProperty(member);
    if (!property)
        Raise(TError::NoSuchMember, name);
    if (!IsPut(flags))
        return IndexInto(ForScript(property->Get(*this)), arguments);
    if (!property->CanWrite() || arguments.size() != 1)
        Raise(TError::WrongArgumentCount, name);
    property->Set(*this, ForType(arguments[0], property->Type));
    return {};
}

bool TScriptObject::HasMember(const QString& name) const
{
    return ClassInfo().FindProperty(name) || FindCallable(ClassInfo(), name);
}

TDispID TScriptObject::GetIDOfName(const QString& name)
{
    if (!HasMember(name))
        return DISPID_UNKNOWN;
    if (!FNames.contains(name))
        FNames.append(name);
    return TDispID(FNames.indexOf(name));
}

HRESULT TScriptObject::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                              TExcepInfo& error)
{
    if (id < 0 || id >= FNames.size())
        return DISP_E_MEMBERNOTFOUND;
    return GuardInvoke(error, [&] {
        result = Call(QString(FNames[id]), flags, arguments);
        return S_OK;
    });
}

TVariant CallMember(const TVariant& object, const QString& name, TInvokeFlags flags, std::span<TVariant> arguments)
{
    const auto target = object.IsObject() ? Supports<IDispatch>(object.ToObject()) : nullptr;
    if (!target)
        Raise(TError::ObjectRequired);
    if (auto* own = Supports<TScriptObject>(target.get()))
        return own->Call(name, flags, arguments);
    const TDispID id = name.isEmpty() ? DISPID_VALUE : target->GetIDOfName(name);
    if (id == DISPID_UNKNOWN)
        Raise(TError::NoSuchMember, name);
    return CallHost(*target, id, name, flags, arguments);
}

TVariant CallHost(IDispatch& object, TDispID id, const QString& name, TInvokeFlags flags, std::span<TVariant> arguments)
{
    TVariant result;
    TExcepInfo info;
    const HRESULT code = object.Invoke(id, flags, arguments, result, info);
    CheckHostCall(code, info, name);
    return result.Value();
}

TVariant IndexInto(const TVariant& value, std::span<TVariant> indexes)
{
    if (indexes.empty())
        return value.Value();
    if (value.IsObject())
        return CallMember(value, {}, CallOrGet, indexes);
    if (!value.IsArray())
        Raise(TError::TypeMismatch);
    const std::vector<int> subscripts = ToSubscripts(indexes);
    return value.Array().At(subscripts);
}

std::vector<int> ToSubscripts(std::span<const TVariant> indexes)
{
    std::vector<int> subscripts;
    for (const TVariant& index : indexes)
        subscripts.push_back(ToLong(index));
    return subscripts;
}

} // namespace Quillax::VBScript
