#include "Core/Application/Init.h"

#include "Core/Actions/Custom/Registration.h"
#include "Core/ActionBase/Registration.h"
#include "Core/Application/PackageLoader.h"
#include "Core/Logging/Registration.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Object/IoC.h"
#include "Core/Options/Registration.h"
#include "Core/Process/Registration.h"
#include "Core/Project/Files/Registration.h"
#include "Core/Project/Registration.h"
#include "Core/ProjectObjects/Registration.h"
#include "Core/Scripting/Registration.h"
#include "Core/Variables/Registration.h"

namespace Quillax {

namespace {

bool IsInitialised = false;

/// What needs no other service to register.
void RegisterServices()
{
    RegisterProcessTypes();
    RegisterActionTypes();
    RegisterVariableTypes();
    RegisterScriptingTypes();
    RegisterOptionsTypes();
    RegisterProjectObjectTypes();
    RegisterProjectTypes();
    RegisterProjectFileTypes();
    RegisterLoggingTypes();
    RegisterCustomActionTypes();
    TCoreIoCRegister::EnsureRegistered<ICorePackageLoaderService, TCorePackageLoaderService>(TLifetime::Singleton);
}

} // namespace

void InitCore()
{
    if (IsInitialised)
        return;
    RegisterServices();
    RegisterFileSetScriptConstants(*CoreScriptingService());
    RegisterScriptFunctions();
    InitOptionsService();
    InitCustomActionServices();
    RegisterCoreActions();
    RegisterVeltraneContext();
    IsInitialised = true;
}

void ShutDownCore()
{
    if (!IsInitialised)
        return;
    ShutDownScripting();
    ShutDownOptionsService();
    ShutDownCustomActionServices();
}

} // namespace Quillax
