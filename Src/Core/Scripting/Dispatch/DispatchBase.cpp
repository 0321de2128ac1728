#include "Core/Scripting/Dispatch/DispatchBase.h"

#include "Core/Scripting/Dispatch/Component.h"
#include "Core/Scripting/Dispatch/Conversions.h"
#include "Core/Scripting/Dispatch/MemberList.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"

namespace Quillax {
namespace {

constexpr TInvokeFlags CallOrGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

HRESULT CallDescribed(TObject& object, const TMethodInfo& method, std::span<TVariant> arguments, TVariant& result)
{
    // A call without arguments goes ahead, and raises inside a method that needs some.
    std::vector<TVariant> converted;
    if (!method.IsVariadic && !arguments.empty()) {
        if (arguments.size() != method.Parameters.size())
            return DISP_E_BADPARAMCOUNT;
        for (const TParameterInfo& parameter : method.Parameters) {
            const TVariant& argument = arguments[converted.size()];
            if (!FitsParameter(argument, parameter.Type))
                return DISP_E_TYPEMISMATCH;
            converted.push_back(FromScriptValue(argument, parameter.Type));
        }
        arguments = converted;
    }
    result = ResultToScriptValue(method.Invoke(object, arguments), method.Result);
    return S_OK;
}

/// Indexes and values take any conversion that a variant has.
HRESULT CallAccessor(TObject& object, const TMethodInfo& accessor, std::span<TVariant> arguments, TVariant& result)
{
    if (arguments.size() != accessor.Parameters.size())
        return DISP_E_BADPARAMCOUNT;
    std::vector<TVariant> converted;
    for (const TParameterInfo& parameter : accessor.Parameters)
        converted.push_back(FromScriptValue(arguments[converted.size()], parameter.Type));
    result = PropertyToScriptValue(accessor.Invoke(object, converted), accessor.Result);
    return S_OK;
}

std::vector<int> Subscripts(std::span<const TVariant> indexes)
{
    std::vector<int> subscripts;
    for (const TVariant& index : indexes)
        subscripts.push_back(index.ToInt32());
    return subscripts;
}

/// In `action.Lines(0)` the arguments are meant for the member's value: an array, or an object's default member.
HRESULT PassOn(const TVariant& value, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result)
{
    if (arguments.empty()) {
        result = value;
    } else if (value.IsArray() && !IsPut(flags)) {
        const std::vector<int> subscripts = Subscripts(arguments);
        result = value.Array().At(subscripts);
    } else if (const auto object = value.IsObject() ? value.ToDispatch() : nullptr) {
        result = InvokeMember(*object, DISPID_VALUE, IsPut(flags) ? flags : CallOrGet, arguments);
    } else {
        return DISP_E_BADPARAMCOUNT;
    }
    return S_OK;
}

HRESULT PutDescribed(TObject& object, const TPropertyInfo& property, const TVariant& value)
{
    const TTypeKind kind = property.Type.Kind;
    if (value.IsEmpty() && kind != TTypeKind::Variant && kind != TTypeKind::Object)
        return DISP_E_TYPEMISMATCH;
    property.Set(object, FromScriptValue(value, property.Type));
    return S_OK;
}

} // namespace

const TMemberList& TJQInterfacedDispatchWrapper::Members()
{
    if (!FMembers)
        FMembers = &TMemberList::Of(Described().ClassInfo());
    return *FMembers;
}

TDispID TJQInterfacedDispatchWrapper::GetIDOfName(const QString& name)
{
    const TDispID id = Members().IDOf(name);
    return id != DISPID_UNKNOWN ? id : IDOfDynamicMember(FindDynamicMember(name));
}

TDispID TJQInterfacedDispatchWrapper::IDOfDynamicMember(int index)
{
    return index < 0 || index > INT_MAX - Members().EndID() ? DISPID_UNKNOWN : Members().EndID() + index;
}

TJQInterfacedDispatchWrapper::TMemberKind TJQInterfacedDispatchWrapper::KindOf(TDispID id)
{
    const TMemberData* member = Members().Find(id);
    if (!member || member->Property)
        return TMemberKind::Value;
    const bool isPlain = member->Method && !member->Method->IsVariadic && member->Method->Parameters.empty();
    return isPlain ? TMemberKind::MethodWithoutParameters : TMemberKind::NeedsArguments;
}

bool TJQInterfacedDispatchWrapper::HasDefaultMember()
{
    return Members().Find(DISPID_VALUE) != nullptr;
}

HRESULT TJQInterfacedDispatchWrapper::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments,
                                             TVariant& result, TExcepInfo& error)
{
    if (!IsPut(flags) && (flags & CallOrGet) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (IsPut(flags) && arguments.empty())
        return DISP_E_BADPARAMCOUNT;
    return GuardInvoke(error, [&] {
        if (const TMemberData* member = Members().Find(id))
            return InvokeMember(*member, flags, arguments, result);
        return id < Members().EndID() ? DISP_E_MEMBERNOTFOUND
                                      : InvokeDynamic(id - Members().EndID(), flags, arguments, result);
    });
}

HRESULT TJQInterfacedDispatchWrapper::InvokeMember(const TMemberData& member, TInvokeFlags flags,
                                                   std::span<TVariant> arguments, TVariant& result)
{
    TObject& object = Described();
    if (member.Method)
        return IsPut(flags) ? E_FAIL : CallDescribed(object, *member.Method, arguments, result);
    if (member.Indexed && !IsPut(flags))
        return arguments.empty() ? DISP_E_MEMBERNOTFOUND
                                 : CallAccessor(object, member.Indexed->Getter, arguments, result);
    if (member.Indexed) {
        const auto& setter = member.Indexed->Setter;
        return setter && arguments.size() > 1 ? CallAccessor(object, *setter, arguments, result) : E_FAIL;
    }

    const TPropertyInfo& property = *member.Property;
    if (IsPut(flags) && arguments.size() == 1)
        return property.CanWrite() ? PutDescribed(object, property, arguments[0]) : ReadOnlyResult();
    if (!property.CanRead())
        return DISP_E_MEMBERNOTFOUND;
    return PassOn(PropertyToScriptValue(property.Get(object), property.Type), flags, arguments, result);
}

HRESULT TJQInterfacedDispatchWrapper::InvokeDynamic(int index, TInvokeFlags flags, std::span<TVariant> arguments,
                                                    TVariant& result)
{
    if (IsPut(flags) && arguments.size() == 1)
        return SetDynamicMember(index, arguments[0].Value()) ? S_OK : E_FAIL;
    TVariant value = ToScriptValue(GetDynamicMember(index));
    if (!IsPut(flags) || !value.IsArray())
        return PassOn(value, flags, arguments, result);

    const std::vector<int> subscripts = Subscripts(arguments.first(arguments.size() - 1));
    value.MutableArray().At(subscripts) = arguments.back().Value();
    return SetDynamicMember(index, value) ? S_OK : E_FAIL;
}

int TDispatchWrapper::FindDynamicMember(const QString& name)
{
    const auto* owner = Supports<TComponent>(FObject.get());
    for (int index = 0; owner && index < int(owner->Components.size()); ++index)
        if (SameText(owner->Components[index]->Name, name))
            return index;
    return -1;
}

TVariant TDispatchWrapper::GetDynamicMember(int index)
{
    const auto& components = As<TComponent>(*FObject).Components;
    CheckListIndex(index, int(components.size()));
    return TVariant::FromObject(components[index]);
}

} // namespace Quillax
