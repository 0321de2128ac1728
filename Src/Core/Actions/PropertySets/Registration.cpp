#include "Core/Actions/PropertySets/Registration.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/PropertySets/PropertySetDefineAction.h"
#include "Core/Actions/PropertySets/PropertySetIncAction.h"
#include "Core/Actions/PropertySets/PropertySetLoadActions.h"
#include "Core/Actions/PropertySets/PropertySetLogAction.h"
#include "Core/Actions/PropertySets/PropertySetSaveActions.h"
#include "Core/Actions/PropertySets/PropertySetToVariableAction.h"

namespace Quillax {

void RegisterPropertySetActions()
{
    const auto service = ActionService();
    const QString category = "Property Sets";
    service->RegisterAction<TJQPropertySetDefineAction>(category, "PROPSETDEFINE");
    service->RegisterAction<TJQPropertySetLoadFromINIAction>(category, "PROPSETLOADINI");
    service->RegisterAction<TJQPropertySetLoadFromRegAction>(category, "PROPSETLOADREG");
    service->RegisterAction<TJQPropertySetLoadFromJQDAction>(category, "PROPSETLOADJQD");
    service->RegisterAction<TJQPropertySetSaveToINIAction>(category, "PROPSETSAVEINI");
    service->RegisterAction<TJQPropertySetSaveToRegAction>(category, "PROPSETSAVEREG");
    service->RegisterAction<TJQPropertySetSaveToJQDAction>(category, "PROPSETSAVEJQD");
    service->RegisterAction<TJQPropertySetIncAction>(category, "PROPSETINC");
    service->RegisterAction<TJQPropertySetLogAction>(category, "PROPSETLOG");
    service->RegisterAction<TJQPropertySetSetValuesAction>(category, "PROPSETSETVALS");
    service->RegisterAction<TJQPropertySetToVariableAction>(category, "PROPSETTOVAR");
}

} // namespace Quillax
