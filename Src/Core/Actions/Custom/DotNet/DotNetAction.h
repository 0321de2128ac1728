#pragma once

#include "Core/Actions/Custom/BaseUserAction.h"
#include "Core/Actions/Custom/DotNet/ManagedCode.h"

namespace Quillax {

/// A user-defined action whose definition names a class of a .NET assembly. It keeps one object of that class until
/// the assembly's domain is unloaded.
class TJQDotNetCustomAction : public TJQBaseUserAction,
                              public IActionRenameVariableReferences,
                              public IAppDomainUnloadNotify {
    QUILLAX_CLASS(TJQDotNetCustomAction, TJQBaseUserAction);

public:
    TJQDotNetCustomAction() : TJQBaseUserAction(DotNetRules) {}
    void AfterConstruction() override;
    ~TJQDotNetCustomAction() override;

    /// Calls a public method of the object that takes one parameter.
    TVariant InvokeAssemblyMethod(const QString& methodName, const TVariant& parameter);

    /// Also unloads the domain, so that every .NET action loads its assembly anew.
    void ReloadFromActionDef() override;
    void RenameVariableReference(const QStringList& renames) override;
    void NotifyUnloadPending() override;

protected:
    bool DoCustomExecute(ICustomActionExecuteContext& context) override;
    bool DoCustomValidate(ICustomActionValidateContext& context) override;
    void DoCustomLoaded(ICustomActionDesignTimeContext& context) override;
    void DoCustomPropertiesChanged(ICustomActionDesignTimeContext& context) override;
    void DoCustomCleanUp(ICustomActionDesignTimeContext& context) override;

private:
    /// Null when it cannot be had, which is logged.
    TRef<const TManagedCode> GetCode();

    TManagedCodeSlot FCode;
};

} // namespace Quillax
