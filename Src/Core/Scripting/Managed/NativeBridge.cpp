#include "Core/Scripting/Managed/NativeBridge.h"

#include "Core/Scripting/Dispatch/DispatchBase.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Core/Stepping/ActionInfo.h"

namespace Quillax {
namespace {

using TMemberKind = TNativeObject::TMemberKind;

std::vector<TVariant> RowsBelow(const TVariantArray& array, std::vector<int>& indices)
{
    const TArrayBounds bounds = array.Bounds(int(indices.size()));
    std::vector<TVariant> rows;
    for (std::int64_t index = bounds.Low; index <= bounds.High; ++index) {
        indices.push_back(int(index));
        rows.push_back(std::ssize(indices) == array.Dimensions() ? array.At(indices)
                                                                 : TVariantArray::Of(RowsBelow(array, indices)));
        indices.pop_back();
    }
    return rows;
}

/// An object that is not ours can only be asked: what cannot be read as it stands has to be called.
TMemberKind ProbeKind(IDispatch& object, TDispID id)
{
    TVariant value;
    TExcepInfo error;
    const HRESULT code = object.Invoke(id, DISPATCH_PROPERTYGET, {}, value, error);
    return code == DISP_E_MEMBERNOTFOUND || code == DISP_E_BADPARAMCOUNT ? TMemberKind::Callable : TMemberKind::Value;
}

/// Of an object whose members are all methods; null for any other.
const TMethodInfo* TableMethod(IDispatch& object, const QString& name)
{
    const auto* table = Supports<TMethodTableObject>(&object);
    return table ? table->ClassInfo().FindMethod(name) : nullptr;
}

} // namespace

TRef<INativeClassInfo> GetNativeClassInfo(const TClassInfo& type)
{
    return ClassInfoCache()->GetClassInfo(&type);
}

TNativeObject::TNativeObject(TRef<IDispatch> object) : FObject(std::move(object))
{
    if (!FObject)
        throw EOleException("The object no longer exists.", E_POINTER);
}

TRef<INativeClassInfo> TNativeObject::ClassInfo() const
{
    const TObject* described = Supports<TObject>(FObject.get());
    if (const auto* wrapper = Supports<TDispatchWrapper>(FObject.get());
        wrapper && !Supports<const TBaseWrapper>(wrapper))
        described = wrapper->GetObject().get();
    return described ? GetNativeClassInfo(described->ClassInfo()) : nullptr;
}

QStringList TNativeObject::MemberNames() const
{
    QStringList names;
    if (const auto info = ClassInfo()) {
        for (const TScriptMethodInfo& method : info->Methods)
            names.append(method.Name);
        for (const TScriptPropertyInfo& property : info->Properties)
            names.append(property.Name);
        for (const TIndexedPropertyInfo* indexed : info->Class->IndexedProperties)
            names.append(indexed->Name);
    }
    return names;
}

std::optional<TVariant> TNativeObject::EarlyBound(const QString& name) const
{
    const auto* info = SameText(name, u"EnvironmentBlock") ? Supports<TJQActionInfo>(FObject.get()) : nullptr;
    return info ? std::optional(ToScriptValue(TVariant::FromObject(info->Get_EnvironmentBlock()))) : std::nullopt;
}

TMemberKind TNativeObject::KindOf(const QString& name) const
{
    const TDispID id = FObject->GetIDOfName(name);
    if (id == DISPID_UNKNOWN)
        return TableMethod(*FObject, "Get_" + name) || EarlyBound(name) ? TMemberKind::Value : TMemberKind::None;
    if (auto* wrapper = Supports<TJQInterfacedDispatchWrapper>(FObject.get()))
        return wrapper->KindOf(id) == TJQInterfacedDispatchWrapper::TMemberKind::Value ? TMemberKind::Value
                                                                                       : TMemberKind::Callable;
    return TableMethod(*FObject, name) ? TMemberKind::Callable : ProbeKind(*FObject, id);
}

TVariant TNativeObject::Invoke(const QString& name, TInvokeFlags flags, std::span<TVariant> arguments) const
{
    if (const TDispID id = name.isEmpty() ? DISPID_VALUE : FObject->GetIDOfName(name); id != DISPID_UNKNOWN)
        return InvokeMember(*FObject, id, flags, arguments);
    if (const TMethodInfo* accessor = TableMethod(*FObject, (IsPut(flags) ? "Set_" : "Get_") + name))
        return InvokeMember(*FObject, FObject->GetIDOfName(accessor->Name), DISPATCH_METHOD, arguments);
    if (const auto value = IsPut(flags) ? std::nullopt : EarlyBound(name))
        return *value;
    throw EOleException(ResultMessage(DISP_E_UNKNOWNNAME) + " : " + name, DISP_E_UNKNOWNNAME);
}

std::vector<TVariant> RowsOf(const TVariantArray& array)
{
    if (array.Dimensions() <= 1)
        return {array.Elements().begin(), array.Elements().end()};
    std::vector<int> indices;
    return RowsBelow(array, indices);
}

} // namespace Quillax
