#pragma once

#include "Core/ActionBase/Loop.h"
#include "Core/Actions/Custom/ActionCode.h"
#include "Core/Actions/Custom/BackEndRules.h"
#include "Core/Actions/Custom/PackageService.h"
#include "Core/Object/CustomCopy.h"
#include "Core/Object/CustomDefaults.h"

namespace Quillax {

class TCustomEnvironmentBlock;

/// An action whose type an action package defines. Its properties and events come from the definition
/// (BaseUserAction.cpp), and it drives the action's code as its base type asks (UserActionDriver.cpp). A descendant is
/// a back end: it finds the code, and passes it to `ExecuteCode` and `ValidateCode`.
class TJQBaseUserAction : public TJQAction,
                          public TLoop,
                          public IDecisionAction,
                          public IJQTimeoutAction,
                          public IJQActionValidation,
                          public IJQCustomActionEvents,
                          public IJQCustomUserAction,
                          public IHasPropertyStore,
                          public ISerializeAs,
                          public ICustomPropertyObject,
                          public ICustomPropertyDefaults,
                          public ICustomPropertyCopy {
    QUILLAX_CLASS(TJQBaseUserAction, TJQAction);

public:
    bool TerminateOnTimeout = true;

    // ----- The definition

    /// Builds the properties and events. The ID stays empty when no loaded package defines it.
    void SetActionTypeID(const QString& id) override;
    /// Follows a reload of the package, keeping the values and events that still exist. An action whose definition has
    /// gone cannot run, but is saved as it was and recovers when the definition is back.
    void ReloadFromActionDef() override;
    /// The first gives null when there is none, the second raises.
    TRef<IJQUserActionDef> FindActionDef() const;
    TRef<IJQUserActionDef> GetActionDef() const;
    /// `StandardAction` without a definition.
    TJQUserActionBaseType GetBaseActionType() const;
    bool GetEncryptedPackage() const { return FType.IsEncrypted; }

    TJQActionType GetActionType() const override;
    QString InternalGetActionName() const override;
    QString GetFormattedDescription() const override;
    QString GetQuickHelpFilename() const override { return FType.QuickHelpFilename; }
    int GetHelpTopicID() const override { return FType.HelpTopicID; }
    int GetBaseEventCount() const override { return FBaseEventCount; }

    // ----- The values

    TRef<IPropertyStore> GetPropertyStore() const override { return FPropertyStore; }
    QString GetSerializeAs() const override { return FType.SerializeAs; }
    bool HasProperty(const QString& name) const override;
    void UpdateProperty(const QString& name, const QString& value) override;
    void WriteProperties(const ICustomPropertyWriter& write) override;
    bool HasDefaultText(const QString& name) const override;
    void CopyCustomPropertiesFrom(const ISerializable& source) override;

    // ----- Running

    bool GetCanTimeout() const override { return FType.RunsProgram; }
    bool CanImpersonateUser() const override { return FType.RunsProgram; }
    bool GetEnableTimeout() const override { return FEnableTimeout && GetCanTimeout(); }
    void SetEnableTimeout(bool enable) override { FEnableTimeout = enable && GetCanTimeout(); }
    unsigned GetTimeoutLength() const override { return FTimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { FTimeoutLength = minutes; }
    bool GetTimedOut() const override { return FTimedOut; }
    /// A `TCustomEnvironmentBlock` while a program is being prepared, else null.
    TRef<IInterface> GetEnvironmentBlock() const override;

    bool TestResult() const override { return FDecision; }
    bool IsLoopAction() const override;
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;
    QString GetStatusText() const override;
    void Reset() override;
    void TerminateAction() override;

    // ----- Design time

    void Loaded() override;
    void Updated() override;
    void AddValidationErrorMessage(const QString& name, const QString& message) override;
    void AddOptionsValidationError(const QString& message, const IInterface* options) override;

protected:
    explicit TJQBaseUserAction(const TBackEndRules& rules);

    // ----- A back end's part. What these raise is reported by the caller.

    /// An override calls this first.
    virtual void ActionDefLoaded(const IJQUserActionDef& definition);
    virtual bool DoCustomExecute(ICustomActionExecuteContext& context) = 0;
    virtual bool DoCustomValidate(ICustomActionValidateContext& context) = 0;
    virtual void DoCustomLoaded(ICustomActionDesignTimeContext& /*context*/) {}
    virtual void DoCustomPropertiesChanged(ICustomActionDesignTimeContext& /*context*/) {}
    virtual void DoCustomCleanUp(ICustomActionDesignTimeContext& /*context*/) {}

    /// One execution, or the validation, by the interface of the base type. Both raise `EMissingActionInterface`, and
    /// what the code raises. An `EFailAction` is best left to pass.
    bool ExecuteCode(const TUserActionCode& code, ICustomActionExecuteContext& context);
    bool ValidateCode(const TUserActionCode& code, ICustomActionValidateContext& context);

    /// `const auto call = NewCall<ICustomActionDesignTimeContext>();`
    template <class TContext>
    TContextCall<TContext> NewCall()
    {
        return {NewActionInfo(), FPropertyStore};
    }
    /// A back end that overrides `DoCustomCleanUp` calls this from its destructor. There the context has only the
    /// properties left.
    void CallCleanUp();

    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;
    void InitialiseScriptParams(TBuildScript& script) override;

    TLoopSettings GetLoopSettings() override;
    bool BeforeFirstIteration() override;
    TVariant GetCurrentValue() override;
    bool LogsIterations() const override { return false; }
    bool RunsAfterInitialisation() const override { return FRules.RunsAfterInitialisation; }

private:
    /// What the action keeps of its definition.
    struct TTypeFacts {
        QString ActionName;
        QString SerializeAs;
        QString DescriptionFormat;
        QString QuickHelpFilename;
        int HelpTopicID = -1;
        bool RunsProgram = false;
        bool IsEncrypted = false;
    };

    /// Null once the action is being destroyed.
    TRef<TJQActionInfo> NewActionInfo();
    /// These two are, for an action whose definition has gone, what they were before.
    QString GetStoredTypeID() const;
    QString GetStoredActionName() const;
    void BuildFrom(const TRef<IJQUserActionDef>& definition);
    void Rebuild(const QString& typeID);

    bool ExecuteStandard(const TRef<ICustomAction>& code, ICustomActionExecuteContext& context);
    bool ExecuteProgram(ICustomExecuteAction& code, ICustomActionExecuteContext& context);
    bool ExecuteIterator(ICustomIteratorAction& code, ICustomActionExecuteContext& context);

    const TBackEndRules& FRules;
    TTypeFacts FType;
    TWeak<IJQUserActionDef> FBuiltFrom;
    QString FLostTypeID; ///< Of a definition that has gone at a reload.
    QString FInternalCustomActionName;
    TRef<IPropertyStore> FPropertyStore;
    int FBaseEventCount = 0;
    bool FEnableTimeout = false;
    unsigned FTimeoutLength = 2;
    TJQActionValidationError* FValidationError = nullptr;

    bool FDecision = false;
    bool FTimedOut = false;
    bool FLiveCapture = false;
    TRef<TCustomEnvironmentBlock> FEnvironmentBlock;
    TRef<IStringsObject> FIteratorList;
    /// Both only during a step of the loop.
    ICustomIteratorAction* FIteratorCode = nullptr;
    ICustomActionExecuteContext* FIteratorContext = nullptr;

    std::recursive_mutex FTerminateMutex; ///< Guards the next member, and is held while it is called.
    std::function<void()> FTerminateCode;
};

} // namespace Quillax
