#pragma once

#include "Core/Actions/Custom/BaseUserAction.h"

namespace Quillax {

class TJQUserScriptDef;

/// The scripts of a definition as the code of one action, for the length of one call to it.
class TScriptCode : public TObject, public ICustomAction, public ICustomExecuteAction, public ICustomIteratorAction {
public:
    using TArguments = std::initializer_list<TScriptArgument>;

    /// Raises when the action has no definition.
    explicit TScriptCode(TJQBaseUserAction& action);

    void RunIfPresent(const QString& name, TCustomActionContext& context, TArguments arguments = {});

    bool Validate(ICustomActionValidateContext& context) override;
    bool Execute(ICustomActionExecuteContext& context) override;

    QString GetExecutable(ICustomActionExecuteContext& context) override;
    QString GetStartDir(ICustomActionExecuteContext& context) override;
    bool GetCommandLine(ICustomActionExecuteContext& context, ICommandLineBuilder& builder) override;
    bool BeforeExecute(ICustomActionExecuteContext& context, ICommandLineBuilder& builder,
                       TProgramFlags& flags) override;
    void OnStdOut(ICustomActionExecuteContext& context, const QString& text) override;
    void OnStdErr(ICustomActionExecuteContext& context, const QString& text) override;
    bool InterpretResult(ICustomActionExecuteContext& context, int exitCode) override;
    bool OnSuccess(ICustomActionExecuteContext& context, int exitCode) override;
    bool OnFailure(ICustomActionExecuteContext& context, int exitCode) override;

    bool InitialiseIterator(ICustomActionExecuteContext& context, IStringsObject& items) override;
    TVariant GetCurrentValue(ICustomActionExecuteContext& context, IStringsObject& items, int iteration) override;
    bool IsVariableCompulsory(ICustomActionExecuteContext& context) override;

private:
    struct TOutcome;

    /// Raises when the definition has no such script. In a run a script's failure is logged; at design time it raises.
    TOutcome Run(const QString& name, TCustomActionContext& context, TArguments arguments = {});
    bool RunInEngine(TJQUserScriptDef& script, TVariant& result);
    QString RunForText(const QString& name, TCustomActionContext& context, const QString& whenFailed);

    TJQBaseUserAction& FAction;
    const TRef<IJQUserActionDef> FDefinition;
    const TRef<IJQUserActionPackageDef> FPackage;
};

} // namespace Quillax
