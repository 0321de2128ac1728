/*
 * Runs a user-defined action through an object of the .NET class that its definition names.
 * Executing, validating and the design-time events get the object from GetCode, which uses a
 * single slot, while clean-up takes only an object that is already there. The action is on the
 * assembly cache's notify list from construction to destruction, and an unload notice makes it
 * clean up the object and empty the slot.
 */
#include "Core/Actions/Custom/DotNet/DotNetAction.h"

#include "Core/Actions/Custom/ActionSupport.h"
#include "Core/Actions/Custom/Definitions/ActionDef.h"
#include "Core/Scripting/Contexts/DataObjects.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

void TJQDotNetCustomAction::Describe(TClassBuilder<Self>& type)
{
    type.Method("InvokeAssemblyMethod", &Self::InvokeAssemblyMethod, {"MethodName", "Parameter"});
}

void TJQDotNetCustomAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    CoreAssemblyCache()->AddUnloadNotify(*this);
}

TJQDotNetCustomAction::~TJQDotNetCustomAction()
{
    const TFinally cleanUp([this] {
        // The action leaves the list before its object goes. The call after it resolves to this
        // class's own NotifyUnloadPending, as virtual calls in a destructor do, and gives the
        // object the same clean-up as an unload.
        CoreAssemblyCache()->RemoveUnloadNotify(*this);
        NotifyUnloadPending();
    });
}

TRef<const TManagedCode> TJQDotNetCustomAction::GetCode()
{
    const auto definition = FindActionDef();
    if (definition)
        return FCode.Get(*this, definition->Assembly, definition->ProgID);
    LogError("Unable to find ActionDef for action type " + GetActionTypeID());
    return nullptr;
}

bool TJQDotNetCustomAction::DoCustomExecute(ICustomActionExecuteContext& context)
{
    // This stands outside the try block, so an exception from GetCode goes to the caller and not
    // to FailManagedExecution.
    const auto code = GetCode();
    try {
        return code && ExecuteCode(*code, context);
    } catch (const EFailAction&) {
        // Passed on ahead of the general handler, so that the caller gets it unchanged.
        throw;
    } catch (const std::exception& error) {
        return FailManagedExecution(*this, error);
    }
}

bool TJQDotNetCustomAction::DoCustomValidate(ICustomActionValidateContext& context)
{
    // Answers false in each case, so that a caller can report a problem and return in one
    // statement.
    const auto refuse = [this](const QString& name, const QString& message) {
        AddValidationErrorMessage(name, message);
        return false;
    };
    const auto definition = FindActionDef();
    if (!definition)
        return refuse("ActionDef", "Unable to get Actiondef for action");
    const auto code = GetCode();
    if (!code)
        return refuse("Unable to create an instance of ", definition->ProgID);

    try {
        return ValidateCode(*code, context);
    } catch (const ECLRException& error) {
        refuse("Error executing Action", error.Message());
        refuse("Source", error.Source());
        // The result is false with or without a stack trace; the test only keeps an empty entry
        // out of the messages.
        return !error.StackTrace().isEmpty() && refuse("StackTrace", error.StackTrace());
    } catch (const std::exception& error) {
        const bool runsProgram = definition->GetBaseType() == TJQUserActionBaseType::ExecuteProgramAction;
        return refuse(runsProgram ? "Error" : "Error executing Action", MessageOf(error));
    }
}

void TJQDotNetCustomAction::DoCustomLoaded(ICustomActionDesignTimeContext& context)
{
    CallLoaded([this] { return GetCode(); }, context);
}

void TJQDotNetCustomAction::DoCustomPropertiesChanged(ICustomActionDesignTimeContext& context)
{
    CallPropertiesChanged([this] { return GetCode(); }, context);
}

void TJQDotNetCustomAction::DoCustomCleanUp(ICustomActionDesignTimeContext& context)
{
    // Current is used instead of GetCode, so that cleaning up does not create an object.
    if (const auto code = FCode.Current(); code && code->Cleanup)
        code->Cleanup->CleanUp(context);
}

void TJQDotNetCustomAction::RenameVariableReference(const QStringList& renames)
{
    DetailingErrors({}, [&] {
        const auto code = GetCode();
        if (!code || !code->Renaming)
            return;
        // Held in a variable because the context is passed on by reference and must last through
        // the call.
        const auto call = NewCall<ICustomActionDesignTimeContext>();
        const auto names = Create<TStringsImpl>(renames);
        ShowingEventErrors("OnRenameVariables", [&] { code->Renaming->RenameVariables(*call.Context, *names); });
    });
}

void TJQDotNetCustomAction::NotifyUnloadPending()
{
    // The clean-up comes before Drop, since DoCustomCleanUp finds the object through the slot.
    if (FCode.Current())
        CallCleanUp();
    FCode.Drop();
}

void TJQDotNetCustomAction::ReloadFromActionDef()
{
    Inherited::ReloadFromActionDef();
    CoreAssemblyCache()->UnloadDomain();
}

TVariant TJQDotNetCustomAction::InvokeAssemblyMethod(const QString& methodName, const TVariant& parameter)
{
    const auto definition = FindActionDef();
    // Both failures raise, because a returned value could not be told from a result of the method.
    if (!definition)
        throw Exception("Could not find ActionDef for this action.");
    const auto code = GetCode();
    if (!code)
        throw Exception("Unable to create an instance of " + definition->ProgID);
    return code->Object->Call({}, methodName, {parameter.Value()});
}

} // namespace Quillax
