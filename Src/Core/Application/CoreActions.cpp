#include "Core/Application/Init.h"

#include "Core/Actions/FlowControl/Registration.h"
#include "Core/Scripting/Registration.h"

namespace Quillax {

// Within a category, a studio lists the actions in the order in which they register here.
void RegisterCoreActions()
{
    static bool isRegistered = false;
    if (isRegistered)
        return;

    RegScriptEngines();

    RegisterGroupAndWhileActions();
    RegisterActionListActions();
    RegisterTryActions();

    RegisterForLoopAction();

    isRegistered = true;
}

} // namespace Quillax
