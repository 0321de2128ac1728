#include "Core/Application/Init.h"

#include "Core/Actions/Credentials/Registration.h"
#include "Core/Actions/FileSets/Registration.h"
#include "Core/Actions/FlowControl/Registration.h"
#include "Core/Actions/Lists/Registration.h"
#include "Core/Actions/Misc/Registration.h"
#include "Core/Actions/PropertySets/Registration.h"
#include "Core/Actions/Variables/Registration.h"
#include "Core/Scripting/Registration.h"

namespace Quillax {

// Within a category, a studio lists the actions in the order in which they register here.
void RegisterCoreActions()
{
    static bool isRegistered = false;
    if (isRegistered)
        return;

    RegScriptEngines();

    RegisterMiscActions();
    RegisterGroupAndWhileActions();
    RegisterIncludeProjectAction();
    RegisterActionListActions();
    RegisterTryActions();
    RegisterDecisionAndDelayActions();

    RegisterVariableActions();
    RegisterPropertySetActions();
    RegisterForLoopAction();
    RegisterFileSetActions();
    RegisterListActions();
    RegisterCredentialActions();

    isRegistered = true;
}

} // namespace Quillax
