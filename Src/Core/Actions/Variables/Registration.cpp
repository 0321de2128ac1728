#include "Core/Actions/Variables/Registration.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Variables/AppendToVariableAction.h"
#include "Core/Actions/Variables/DefineVariableAction.h"
#include "Core/Actions/Variables/IfVariableDefined.h"
#include "Core/Actions/Variables/ResetVariableAction.h"
#include "Core/Actions/Variables/SetVariableAction.h"

namespace Quillax {

void RegisterVariableActions()
{
    const auto service = ActionService();
    const QString category = "Variables";
    service->RegisterAction<TAppendToVariableAction>(category, "HSETVARIABLE");
    service->RegisterAction<TSetVariableAction>(category, "HSETVARIABLE");
    service->RegisterAction<TJQIfVariableDefined>(category, "IFVARDEFINED");
    service->RegisterAction<TJQResetVariableAction>(category, "RESETVARIABLE");
    service->RegisterAction<TJQDefineVariableAction>(category, "DEFINEVARIABLE");
}

} // namespace Quillax
