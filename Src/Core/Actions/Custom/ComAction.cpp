#include "Core/Actions/Custom/ComAction.h"

#include "Core/Actions/Custom/Definitions/ActionDef.h"
#include "Platform/Storage/ProgID.h"

namespace Quillax {

namespace {

TUserActionCode CreateCode(const IJQUserActionDef& definition)
{
    if (definition.ProgID.isEmpty())
        throw EMissingActionInterface("ProgID not set in Action definition!");
    return TUserActionCode::Of(CreateOleObject(definition.ProgID));
}

} // namespace

void TJQComBasedAction::Describe(TClassBuilder<Self>&) {}

bool TJQComBasedAction::DoCustomExecute(ICustomActionExecuteContext& context)
{
    try {
        return ExecuteCode(CreateCode(*GetActionDef()), context);
    } catch (const EMissingActionInterface& error) {
        return Fail(error.Message());
    }
}

bool TJQComBasedAction::DoCustomValidate(ICustomActionValidateContext& context)
{
    try {
        return ValidateCode(CreateCode(*GetActionDef()), context);
    } catch (const EMissingActionInterface& error) {
        AddValidationErrorMessage("Error", error.Message());
    } catch (const std::exception& error) {
        AddValidationErrorMessage("Error executing action", MessageOf(error));
    }
    return false;
}

} // namespace Quillax
