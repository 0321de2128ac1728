#pragma once

#include "Core/Actions/Custom/BaseUserAction.h"

namespace Quillax {

/// A user-defined action whose code is the scripts of its definition.
class TJQScriptBasedAction : public TJQBaseUserAction, public IActionRenameVariableReferences {
    QUILLAX_CLASS(TJQScriptBasedAction, TJQBaseUserAction);

public:
    TJQScriptBasedAction() : TJQBaseUserAction(ScriptRules) {}

    void TerminateAction() override;
    void RenameVariableReference(const QStringList& renames) override;

protected:
    bool DoCustomExecute(ICustomActionExecuteContext& context) override;
    bool DoCustomValidate(ICustomActionValidateContext& context) override;
    void DoCustomLoaded(ICustomActionDesignTimeContext& context) override;
    void DoCustomPropertiesChanged(ICustomActionDesignTimeContext& context) override;

private:
    void RunDesignTimeScript(const QString& name, ICustomActionDesignTimeContext& context);
};

} // namespace Quillax
