#include "Core/Actions/Custom/ScriptBasedAction.h"

#include "Core/Actions/Custom/ActionSupport.h"
#include "Core/Actions/Custom/ScriptCode.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"
#include "Core/Scripting/Contexts/DataObjects.h"

namespace Quillax {

void TJQScriptBasedAction::Describe(TClassBuilder<Self>&) {}

bool TJQScriptBasedAction::DoCustomExecute(ICustomActionExecuteContext& context)
{
    return ExecuteCode(TUserActionCode::Of(Create<TScriptCode>(*this)), context);
}

bool TJQScriptBasedAction::DoCustomValidate(ICustomActionValidateContext& context)
{
    try {
        return ValidateCode(TUserActionCode::Of(Create<TScriptCode>(*this)), context);
    } catch (const std::exception& error) {
        AddValidationErrorMessage("Script", "Script Execution Failed : " + MessageOf(error));
        return false;
    }
}

void TJQScriptBasedAction::RunDesignTimeScript(const QString& name, ICustomActionDesignTimeContext& context)
{
    try {
        Create<TScriptCode>(*this)->RunIfPresent(name, context);
    } catch (const std::exception& error) {
        throw Exception(name + " script execution failed : " + MessageOf(error));
    }
}

void TJQScriptBasedAction::DoCustomLoaded(ICustomActionDesignTimeContext& context)
{
    RunDesignTimeScript("OnLoaded", context);
}

void TJQScriptBasedAction::DoCustomPropertiesChanged(ICustomActionDesignTimeContext& context)
{
    RunDesignTimeScript("OnPropertiesChanged", context);
}

void TJQScriptBasedAction::RenameVariableReference(const QStringList& renames)
{
    if (GetActionTypeID().isEmpty())
        return;
    ShowingEventErrors("OnRenameVariables", [&] {
        const auto call = NewCall<ICustomActionDesignTimeContext>();
        const auto names = Create<TStringsImpl>(renames);
        Create<TScriptCode>(*this)->RunIfPresent("OnRenameVariables", *call.Context,
                                                 {{"Properties", *GetPropertyStore()}, {"List", *names}});
    });
}

void TJQScriptBasedAction::TerminateAction()
{
    Inherited::TerminateAction();
    TCoreScripting::Provider()->InterruptScriptOf(*this);
}

} // namespace Quillax
