#include "Core/Actions/Custom/UserActionInfo.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"
#include "Core/Scripting/Dispatch/Conversions.h"

namespace Quillax {

namespace {

// A property's identifier is its index in the store. The settings and then the base's methods lie above those.
constexpr TDispID FirstSettingID = 997;
constexpr std::array<QStringView, 3> Settings{u"Description", u"IgnoreFailure", u"Enabled"};
constexpr TDispID MethodOffset = FirstSettingID + Settings.size();

} // namespace

TJQUserActionInfo::TJQUserActionInfo(const TRef<TJQAction>& action, const TRef<IPropertyStore>& properties)
    : TJQActionInfo(action, CoreScriptingService()->GetDispatchWrapper(properties)), FProperties(properties)
{}

TDispID TJQUserActionInfo::GetIDOfName(const QString& name)
{
    const auto setting = std::ranges::find_if(Settings, [&](QStringView each) { return SameText(each, name); });
    if (setting != Settings.end())
        return FirstSettingID + TDispID(setting - Settings.begin());
    if (const int index = FProperties->IndexOf(name); index >= 0)
        return index < FirstSettingID ? index : DISPID_UNKNOWN;
    const TDispID method = TJQActionInfo::GetIDOfName(name);
    return method == DISPID_UNKNOWN ? method : method + MethodOffset;
}

HRESULT TJQUserActionInfo::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                                  TExcepInfo& error)
{
    if (id >= MethodOffset)
        return TJQActionInfo::Invoke(id - MethodOffset, flags, arguments, result, error);
    if (id >= 0 && flags == DISPATCH_METHOD)
        return E_NOTIMPL;
    if (id < 0 || (!IsPut(flags) && (flags & DISPATCH_PROPERTYGET) == 0))
        return DISP_E_MEMBERNOTFOUND;
    if (IsPut(flags) && arguments.empty())
        return DISP_E_BADPARAMCOUNT;
    return GuardInvoke(error, [&] { return Access(id, IsPut(flags) ? &arguments.back().Value() : nullptr, result); });
}

HRESULT TJQUserActionInfo::Access(TDispID id, const TVariant* newValue, TVariant& result)
{
    if (id >= FirstSettingID) {
        const auto action = Action();
        const TPropertyInfo& setting = *action->ClassInfo().FindProperty(Settings[id - FirstSettingID].toString());
        if (newValue)
            setting.Set(*action, *newValue);
        else
            result = setting.Get(*action);
        return S_OK;
    }

    if (id >= FProperties->GetCount())
        return E_FAIL;
    IProperty& property = *FProperties->Items()[id];
    if (newValue)
        property.SetValue(newValue->IsObject() ? FromScriptValue(*newValue, TypeInfoOf<TStrings>()) : *newValue);
    else
        result = property.GetValue();
    return S_OK;
}

} // namespace Quillax
