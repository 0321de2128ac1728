/*
 * Enters the .NET hosting options, the action class and the script engines into registries shared
 * by the process; the action class takes the array slot of its enumerator, replacing what was
 * there.
 */
#include "Core/Application/CLRHostReg.h"

#include "Core/Actions/Custom/DotNet/DotNetAction.h"
#include "Core/Scripting/DotNet/CLROptions.h"
#include "Core/Scripting/Managed/Languages.h"

namespace Quillax {

void RegisterCLRHost()
{
    RegisterCLROptions();
    CustomActionClasses[int(TJQUserActionImplType::atDotNet)] = &TJQDotNetCustomAction::StaticClassInfo();
    const auto provider = TCoreScripting::Provider();
    provider->RegisterEngineClass(PowerShellEngineClass());
    provider->RegisterEngineClass(PythonEngineClass());
}

} // namespace Quillax
