// A user-defined action's ties to its definition, its stored form and its design-time calls.

#include "Core/Actions/Custom/BaseUserAction.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Custom/ActionSupport.h"
#include "Core/Actions/Custom/Definitions/PackageDef.h"
#include "Core/Actions/Custom/UserActionInfo.h"
#include "Core/Utils/Crypto.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

using enum TJQUserActionBaseType;

namespace {

void DeclareParameters(TBuildScript& script, const IJQUserActionEventDef& event)
{
    TScriptParams& parameters = script.GetParams();
    parameters.Clear();
    parameters.Declare("Action, ActionProperties: PropertyStore");
    for (const auto& parameter : event.Parameters) {
        const bool isInOut = parameter->ParamType == TJQEventParamType::ptInOut;
        parameters.AddParam(parameter->Name, isInOut ? TScriptParamType::ptVar : TScriptParamType::ptConst);
    }
}

void CopyValues(const IPropertyStore& source, const IPropertyStore& target)
{
    for (const auto& old : source.Items()) {
        const auto property = target.Find(old->Name);
        if (property && property->Type == old->Type)
            property->Text = old->Text;
        else if (property)
            property->SetValue(old->GetValue());
    }
}

void CopyEvent(const TBuildScript& source, TBuildScript& target)
{
    target.ScriptLanguage = source.ScriptLanguage;
    // `SetScript` takes a final line break off.
    target.SetScript(source.GetScript() + CRLF);
    for (const int line : source.BreakPoints())
        target.AddBreakPoint(line);
}

} // namespace

void TJQBaseUserAction::Describe(TClassBuilder<Self>& type)
{
    const auto cannotTimeOut = [](Self& action) { return !action.GetCanTimeout(); };
    type.Property("ActionTypeID", &Self::GetStoredTypeID, &Self::SetActionTypeID).NonSearch();
    type.Property("PropertyStore", &Self::GetPropertyStore).Hidden();
    type.Property("EnableTimeout", &Self::GetEnableTimeout, &Self::SetEnableTimeout).HiddenWhen(cannotTimeOut);
    type.Property("TimeoutLength", &Self::GetTimeoutLength, &Self::SetTimeoutLength).HiddenWhen(cannotTimeOut);
    type.Property("TerminateOnTimeout", &Self::TerminateOnTimeout).HiddenWhen(cannotTimeOut);
    type.Property("CustomActionName", &Self::GetStoredActionName,
                  [](Self& action, const QString& name) { action.FInternalCustomActionName = name; })
        .NonSearch()
        .ReadOnlyInInspector();
    for (const char* name : {"ImpersonateUser", "ImpersonateToken", "ImpersonateUserName", "ImpersonateUseNetCredOnly"})
        type.Publish(name);
}

TJQBaseUserAction::TJQBaseUserAction(const TBackEndRules& rules)
    : TLoop(static_cast<TJQAction&>(*this)), FRules(rules), FPropertyStore(Create<TPropertyStore>())
{}

// ----- The definition

TRef<IJQUserActionDef> TJQBaseUserAction::FindActionDef() const
{
    const QString& id = GetActionTypeID();
    return id.isEmpty() ? nullptr : TCoreCustomActions::Services()->GetActionDef(id);
}

TRef<IJQUserActionDef> TJQBaseUserAction::GetActionDef() const
{
    auto definition = FindActionDef();
    if (!definition)
        throw Exception("ActionDef not found for type " + GetActionTypeID());
    return definition;
}

TJQUserActionBaseType TJQBaseUserAction::GetBaseActionType() const
{
    const auto definition = FindActionDef();
    return definition ? definition->GetBaseType() : StandardAction;
}

TJQActionType TJQBaseUserAction::GetActionType() const
{
    switch (GetBaseActionType()) {
    case IteratorAction:
        return TJQActionType::atIteratorAction;
    case DecisionAction:
        return TJQActionType::atIfThenAction;
    default:
        return TJQActionType::atStandardAction;
    }
}

QString TJQBaseUserAction::InternalGetActionName() const
{
    return FType.ActionName.isEmpty() ? FInternalCustomActionName : FType.ActionName;
}

QString TJQBaseUserAction::GetFormattedDescription() const
{
    return FormatActionDescription(FType.DescriptionFormat, FType.ActionName, *FPropertyStore);
}

void TJQBaseUserAction::SetActionTypeID(const QString& id)
{
    const QString currentID = TJQCustomActionServices::GetCurrentActionTypeID(id);
    if (currentID == GetActionTypeID())
        return;
    Inherited::SetActionTypeID(currentID);
    FLostTypeID.clear();
    FPropertyStore->Clear();
    if (const auto definition = FindActionDef())
        BuildFrom(definition);
    else
        Inherited::SetActionTypeID({});
}

void TJQBaseUserAction::ActionDefLoaded(const IJQUserActionDef& definition)
{
    const auto package = TCoreCustomActions::Services()->GetActionPackageDef(definition.ActionID);
    FType = {.ActionName = definition.ActionName,
             .SerializeAs = definition.SerializeAs,
             .DescriptionFormat = definition.DescriptionFormat,
             .QuickHelpFilename = definition.QuickHelpFilename,
             .HelpTopicID = definition.HelpTopicID,
             .RunsProgram = definition.GetBaseType() == ExecuteProgramAction,
             .IsEncrypted = package && package->GetIsEncrypted()};
    SetCanTerminate(FType.RunsProgram);
    if (definition.GetBaseType() == IteratorAction)
        AddLoopScripts();
}

void TJQBaseUserAction::BuildFrom(const TRef<IJQUserActionDef>& definition)
{
    FBuiltFrom = definition;
    ActionDefLoaded(*definition);
    for (const auto& property : definition->Properties)
        FPropertyStore->Add(property->ValueDefinition(), *property);
    FBaseEventCount = GetScriptCount();
    for (const auto& event : definition->Events)
        if (!GetScriptByName(event->Name))
            DeclareParameters(AddScript(event->Name), *event);
}

void TJQBaseUserAction::InitialiseScriptParams(TBuildScript& script)
{
    const auto definition = FindActionDef();
    if (const auto event = definition ? definition->Events.Find(script.Name) : nullptr)
        DeclareParameters(script, *event);
}

void TJQBaseUserAction::ReloadFromActionDef()
{
    const QString typeID = GetStoredTypeID();
    const auto definition = TCoreCustomActions::Services()->GetActionDef(typeID);
    if (!definition) {
        FInternalCustomActionName = GetStoredActionName();
        FLostTypeID = typeID;
        Inherited::SetActionTypeID({});
        FType.ActionName = "Invalid Action (Action Definition Not Found)";
    } else if (definition != FBuiltFrom.lock() || !FLostTypeID.isEmpty())
        Rebuild(typeID);
}

void TJQBaseUserAction::Rebuild(const QString& typeID)
{
    const auto oldValues = std::exchange(FPropertyStore, Create<TPropertyStore>());
    const auto oldEvents = Scripts();
    ClearScripts();
    Inherited::SetActionTypeID({});
    SetActionTypeID(typeID);

    CopyValues(*oldValues, *FPropertyStore);
    for (const auto& old : oldEvents)
        if (const auto event = GetScriptByName(old->Name))
            CopyEvent(*old, *event);
    ActionService()->UpdateActionImageIndex(*this);
}

// ----- The stored form

QString TJQBaseUserAction::GetStoredTypeID() const
{
    return FLostTypeID.isEmpty() ? GetActionTypeID() : FLostTypeID;
}

QString TJQBaseUserAction::GetStoredActionName() const
{
    return FLostTypeID.isEmpty() ? InternalGetActionName() : FInternalCustomActionName;
}

bool TJQBaseUserAction::HasProperty(const QString& name) const
{
    return FPropertyStore->IndexOf(name) >= 0;
}

void TJQBaseUserAction::UpdateProperty(const QString& name, const QString& value)
{
    try {
        if (const auto property = FPropertyStore->Find(name))
            property->Text = property->Encrypted ? DecryptString(value) : value;
    } catch (const ECryptoError&) {
        // The project still loads, and the property keeps its default.
    }
}

void TJQBaseUserAction::WriteProperties(const ICustomPropertyWriter& write)
{
    for (const auto& property : FPropertyStore->Items())
        write(property->Name, property->StoredType(),
              property->Encrypted ? EncryptString(property->Text) : property->Text);
}

bool TJQBaseUserAction::HasDefaultText(const QString& name) const
{
    const auto definition = FindActionDef();
    const auto property = definition ? definition->Properties.Find(name) : nullptr;
    // A definition that has gone may come back with any default.
    return !property || !property->DefaultValue.isEmpty();
}

void TJQBaseUserAction::CopyCustomPropertiesFrom(const ISerializable& source)
{
    const auto& original = As<const Self>(source);
    if (!GetActionTypeID().isEmpty())
        return CopyValues(*original.FPropertyStore, *FPropertyStore);

    // With the definition gone, the original is all that knows the type.
    FType = original.FType;
    FLostTypeID = original.GetStoredTypeID();
    FEnableTimeout = original.FEnableTimeout;
    for (const auto& property : original.FPropertyStore->Items())
        FPropertyStore->Add({property->Name, property->Type, property->Text}, *property);
}

// ----- Design time

TRef<TJQActionInfo> TJQBaseUserAction::NewActionInfo()
{
    const auto self = RefTo(this);
    return self ? Create<TJQUserActionInfo>(self, FPropertyStore) : nullptr;
}

bool TJQBaseUserAction::Validate(TJQActionValidationError& errors)
{
    if (!errors.Require(GetActionTypeID(), "Action", "Action Definition (jqap) Missing for this action."))
        return false;
    FValidationError = &errors;
    const TFinally done([&] { FValidationError = nullptr; });
    try {
        return DoCustomValidate(*NewCall<ICustomActionValidateContext>().Context);
    } catch (const std::exception& error) {
        AddValidationFailure(errors, error);
        return false;
    }
}

void TJQBaseUserAction::AddValidationErrorMessage(const QString& name, const QString& message)
{
    if (FValidationError)
        FValidationError->AddError(name, message);
}

void TJQBaseUserAction::AddOptionsValidationError(const QString& message, const IInterface* options)
{
    if (FValidationError)
        AddOptionsError(*FValidationError, message, options);
}

void TJQBaseUserAction::Loaded()
{
    Inherited::Loaded();
    if (!GetActionTypeID().isEmpty())
        ShowingEventErrors("OnLoaded", [&] { DoCustomLoaded(*NewCall<ICustomActionDesignTimeContext>().Context); });
}

void TJQBaseUserAction::Updated()
{
    Inherited::Updated();
    if (GetActionTypeID().isEmpty())
        throw Exception("[PropertiesChanged] Action Definition Missing for this Action!");
    try {
        DoCustomPropertiesChanged(*NewCall<ICustomActionDesignTimeContext>().Context);
    } catch (const std::exception& error) {
        throw Exception("Error calling OnPropertiesChanged : " + MessageOf(error));
    }
}

void TJQBaseUserAction::CallCleanUp()
{
    if (!GetActionTypeID().isEmpty())
        ShowingEventErrors("Cleanup", [&] { DoCustomCleanUp(*NewCall<ICustomActionDesignTimeContext>().Context); });
}

} // namespace Quillax
