#pragma once

// The base of a built-in action whose behaviour lives in a class of a .NET assembly:
//
//     void TZipAction::Describe(TClassBuilder<Self>& type)
//     {
//         type.SerializeAs("action.acme.zip").ActionName("Zip");
//         PropertyDefinition<bool>(type, "Recursive", "True", {.Description = "Includes the folders below"});
//     }
//
// The descendant also answers `GetAssemblyName` and `GetTypeName`.

#include "Core/ActionBase/Action.h"
#include "Core/Actions/Custom/DotNet/ManagedCode.h"
#include "Core/Process/Process.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"

namespace Quillax {

class TCustomActionMailbox;
using ICustomActionMessage = class TJQCustomActionMessageImpl;

/// The exchange of messages with the object behind an action.
class IJQActionMailbox : public virtual IInterface {
public:
    using TOnMailReceivedWithAction = std::function<void(const TRef<ICustomActionMessage>& message, TJQAction& action)>;

    virtual void SendToAll(const TRef<ICustomActionMessage>& message) = 0;
    virtual TOnMailReceivedWithAction GetOnReceivedActionMail() const = 0;
    /// Also attaches the action's mailbox to the object. The handler runs on the sender's thread.
    virtual void SetOnReceivedActionMail(TOnMailReceivedWithAction handler) = 0;
};

class TJQDotNetBackedAction : public TJQAction,
                              public IJQDotNetBackedAction,
                              public IJQActionMailbox,
                              public IJQActionValidation,
                              public IJQCustomActionEvents,
                              public IJQTimeoutAction,
                              public IHasPropertyStore,
                              public IActionRenameVariableReferences,
                              public IJQActionNeedsRuntimeReset,
                              public IAppDomainUnloadNotify,
                              public IStdIOCallback {
    QUILLAX_CLASS(TJQDotNetBackedAction, TJQAction);

public:
    bool TerminateOnTimeout = true;

    void AfterConstruction() override;
    ~TJQDotNetBackedAction() override;

    /// Null when there is no such assembly or class.
    TVariant GetActionObject() override;
    TRef<IPropertyStore> GetPropertyStore() const override { return FPropertyStore; }
    /// Comes only to an action that its class has entered with `AddUnloadNotify`.
    void NotifyUnloadPending() override;

    QString GetFormattedDescription() const override;
    int GetBaseEventCount() const override { return GetScriptCount(); }
    void Loaded() override;
    void Updated() override;
    void RenameVariableReference(const QStringList& renames) override;
    void AddValidationErrorMessage(const QString& name, const QString& message) override;
    void AddOptionsValidationError(const QString& message, const IInterface* options) override;

    bool GetCanTimeout() const override { return FCanTimeout; }
    bool CanImpersonateUser() const override { return FCanImpersonateUser; }
    bool GetEnableTimeout() const override { return FEnableTimeout && FCanTimeout; }
    void SetEnableTimeout(bool enable) override { FEnableTimeout = enable; }
    unsigned GetTimeoutLength() const override { return FTimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { FTimeoutLength = minutes; }
    void Reset() override {}
    void TerminateAction() override;

    void SendToAll(const TRef<ICustomActionMessage>& message) override;
    TOnMailReceivedWithAction GetOnReceivedActionMail() const override;
    void SetOnReceivedActionMail(TOnMailReceivedWithAction handler) override;

    void OnStdOutData(IProcess& process, const QString& text) override;
    void OnStdErrData(IProcess& process, const QString& text) override;

protected:
    /// Publishes a property whose value lives in the property store, where the object finds it. `TValue` is `QString`,
    /// `TStrings`, `int`, `bool`, `TDateTime` or `double`.
    template <class TValue, class T>
    static TPropertyBuilder<T> PropertyDefinition(TClassBuilder<T>& type, const QString& name,
                                                  const QString& defaultValue = {}, const TPropertyTraits& traits = {});

    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;
    /// A descendant that runs a program overrides these two.
    virtual bool DoCustomExecute(ICustomActionExecuteContext& context);
    virtual bool DoCustomValidate(ICustomActionValidateContext& context);
    TRef<const TManagedCode> GetCode() { return FCode.Get(*this, GetAssemblyName(), GetTypeName()); }
    void SetTimeoutOptions(IProcess& process) const;

    /// See `FormatActionDescription`.
    QString FDescriptionTemplate;
    bool FCanTimeout = false;
    bool FCanImpersonateUser = false;
    /// With both of these, a program's output goes to the object line by line; else it is added to `FOutPut`.
    TRef<ICustomExecuteAction> FExecAction;
    bool FLiveCapture = false;
    TStringList FOutPut;

private:
    using TClassTest = bool (*)(TObject& action);
    static void Define(TClassTest appliesTo, const TUserPropertyDefinition& definition, const TPropertyTraits& traits);
    static TJQUserActionPropertyType PropertyTypeOf(const TTypeInfo& type);
    void DefinePropertyStore();

    template <class TContext>
    TContextCall<TContext> NewCall();
    void Output(void (ICustomExecuteAction::*event)(ICustomActionExecuteContext&, const QString&), const QString& text);
    void CallMailbox(const std::function<void(TManagedObject& mailbox, const TVariant& context)>& call);
    void Attach(TManagedObject& mailbox);
    void ReleaseObject();

    TManagedCodeSlot FCode;
    const TRef<IPropertyStore> FPropertyStore = Create<TPropertyStore>();
    TJQActionValidationError* FValidationErrors = nullptr;
    bool FEnableTimeout = false;
    unsigned FTimeoutLength = 2;
    TRef<TCustomActionMailbox> FActionMailbox;

    mutable std::mutex FMailMutex; ///< Guards the next two.
    TOnMailReceivedWithAction FOnReceivedActionMail;
    TWeak<TManagedObject> FAttachedTo;

    std::recursive_mutex FRunMutex; ///< Guards the next two, and is held while the object is told to terminate.
    TRef<ICustomAction> FCustomAction;
    ICustomActionExecuteContext* FExecuteContext = nullptr;
};

template <class TValue, class T>
TPropertyBuilder<T> TJQDotNetBackedAction::PropertyDefinition(TClassBuilder<T>& type, const QString& name,
                                                              const QString& defaultValue,
                                                              const TPropertyTraits& traits)
{
    Define([](TObject& action) { return Supports<T>(&action) != nullptr; },
           {name, PropertyTypeOf(TypeInfoOf<TValue>()), defaultValue}, traits);
    const auto get = [name](T& action) {
        const TVariant value = action.GetPropertyStore()->Find(name)->GetValue();
        if constexpr (std::is_same_v<TValue, TStrings>)
            return TStrings::FromText(value.ToString());
        else
            return FromVariant<TValue>(value);
    };
    const auto set = [name](T& action, const TValue& value) {
        action.GetPropertyStore()->Find(name)->SetValue(ToVariant(value));
    };
    return type.Property(name, get, set);
}

} // namespace Quillax
