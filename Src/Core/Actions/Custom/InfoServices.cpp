#include "Core/Actions/Custom/InfoServices.h"

#include "Core/ActionBase/Action.h"
#include "Core/Actions/Custom/Definitions/PackageDef.h"
#include "Core/Actions/Custom/PackageService.h"
#include "Core/Actions/Custom/UserOptionsObject.h"
#include "Core/Options/OptionsService.h"
#include "Core/Scripting/Contexts/DataObjects.h"

namespace Quillax {

namespace {

/// One script event, whose parameters the code sets before it has the event run, and reads afterwards.
class TJQCustomScriptEventWrapper : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TJQCustomScriptEventWrapper, TObject);

public:
    explicit TJQCustomScriptEventWrapper(TRef<TBuildScript> script) : FScript(std::move(script)) {}

    /// Null for null.
    static TRef<Self> Over(const TRef<TBuildScript>& script) { return script ? Create<Self>(script) : nullptr; }

private:
    QString GetParameterName(int index) const
    {
        const TScriptParam* parameter = FScript->GetParams().GetParam(index);
        return parameter ? parameter->Name : QString();
    }
    TVariant GetParameterValue(const QString& name) const
    {
        const TScriptParam* parameter = FScript->GetParams().GetParamByName(name);
        return parameter ? parameter->Value : TVariant::Null();
    }
    void SetParameterValue(const QString& name, const TVariant& value)
    {
        if (TScriptParam* parameter = FScript->GetParams().GetParamByName(name))
            parameter->Value = value.Value();
    }

    const TRef<TBuildScript> FScript;
};

void TJQCustomScriptEventWrapper::Describe(TClassBuilder<Self>& type)
{
    type.Property("EventName", [](Self& self) { return self.FScript->Name; });
    type.Property("ParameterCount", [](Self& self) { return self.FScript->GetParams().GetCount(); });
    type.Indexed("ParameterNames", &Self::GetParameterName);
    type.Indexed("ParameterValues", &Self::GetParameterValue, &Self::SetParameterValue);
}

/// The events that an action's definition declares.
class TJQCustomActionEventsWrapper : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TJQCustomActionEventsWrapper, TObject);

public:
    /// It holds the events and not the action, which may itself hold the code that keeps this object.
    explicit TJQCustomActionEventsWrapper(TJQAction& action)
        : FEvents(action.Scripts()), FBaseCount(As<IJQCustomActionEvents>(action).GetBaseEventCount())
    {}

private:
    using TEventWrapper = TJQCustomScriptEventWrapper;

    int GetCount() const { return int(FEvents.size()) - FBaseCount; }
    TRef<TEventWrapper> GetEvent(int index) const
    {
        return TEventWrapper::Over(index >= 0 && index < GetCount() ? FEvents[FBaseCount + index] : nullptr);
    }
    TRef<TEventWrapper> GetEventByName(const QString& name) const
    {
        const auto found = std::ranges::find_if(FEvents, [&](const auto& each) { return SameText(each->Name, name); });
        return TEventWrapper::Over(found == FEvents.end() ? nullptr : *found);
    }

    const std::vector<TRef<TBuildScript>> FEvents;
    const int FBaseCount;
};

void TJQCustomActionEventsWrapper::Describe(TClassBuilder<Self>& type)
{
    type.Property("Count", &Self::GetCount);
    type.Indexed("ActionEvents", &Self::GetEvent);
    type.Indexed("ActionEventsByName", &Self::GetEventByName);
}

class TJQCustomOptionsObjectWrapper : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TJQCustomOptionsObjectWrapper, TObject);

public:
    explicit TJQCustomOptionsObjectWrapper(TRef<IJQCustomOptionsObject> options) : FOptions(std::move(options)) {}

private:
    const TRef<IJQCustomOptionsObject> FOptions;
};

void TJQCustomOptionsObjectWrapper::Describe(TClassBuilder<Self>& type)
{
    type.Property("Category", [](Self& self) { return self.FOptions->GetOptionsCategory(); });
    type.Property("Name", [](Self& self) { return self.FOptions->GetOptionsName(); });
    type.Property("Properties", [](Self& self) { return self.FOptions->GetPropertyStore(); });
    type.Property("SearchKeywords", [](Self& self) { return self.FOptions->GetSearchKeyWords(); });
}

} // namespace

TRef<IDispatch> TActionInfoServices::CreateScriptEvents(const TRef<TJQAction>& action)
{
    return Create<TJQCustomActionEventsWrapper>(*action);
}

TRef<IDispatch> TActionInfoServices::CreateVariablesList(const QStringList& names)
{
    return Create<TVariablesList>(names);
}

TRef<IDispatch> TActionInfoServices::WrapOptionsObject(const QString& category, const QString& name)
{
    const auto options = Supports<IJQCustomOptionsObject>(OptionsService()->GetOptions(category, name));
    return options ? Create<TJQCustomOptionsObjectWrapper>(options) : nullptr;
}

TRef<IInterface> TActionInfoServices::FindPackageOptions(const QString& actionTypeID)
{
    const auto package = TCoreCustomActions::Services()->GetActionPackageDef(actionTypeID);
    return package ? OptionsService()->GetOptions(package->Options->Category, package->Options->OptionTitle) : nullptr;
}

} // namespace Quillax
