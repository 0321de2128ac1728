/*
 * Fills the IoC container with the scripting singletons, gives the engine classes and the build
 * context to them, and empties them at shutdown. The functions that add engines or the build
 * context first call RegisterScriptingTypes, so either may come first and still find the services
 * it resolves. Shutdown resolves the same interfaces but needs the concrete classes behind them.
 */
#include "Core/Scripting/Registration.h"

#include "Core/Object/IoC.h"
#include "Core/Scripting/BuildContext/VeltraneContext.h"
#include "Core/Scripting/Contexts/DataObjects.h"
#include "Core/Scripting/Dispatch/ClassInfoCache.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Core/Scripting/Engines/ActiveScriptClasses.h"
#include "Core/Scripting/Engines/Provider.h"
#include "Core/Scripting/Host/Debugging.h"
#include "Core/Scripting/Objects/TriggerFiles.h"

namespace Quillax {

void RegisterScriptingTypes()
{
    // RegScriptEngines and RegisterVeltraneContext both come through here, so all of this body can
    // run more than once in a process.
    TCoreIoCRegister::EnsureRegistered<ICoreScriptingService, TCoreScriptingService>(TLifetime::Singleton);
    TCoreIoCRegister::EnsureRegistered<IClassInfoCache>(TLifetime::Singleton);
    TCoreIoCRegister::EnsureRegistered<IJQScriptEngineProvider, TJQScriptEngineProvider>(TLifetime::Singleton);
    TCoreIoCRegister::EnsureRegistered<IJQScriptEngineHelper>(TLifetime::Singleton);
    TCoreIoCRegister::EnsureRegistered<IJQTriggerFiles, TJQTriggerFiles>(TLifetime::Singleton);

    const auto service = TCoreScriptingService::Instance();
    RegisterStringsWrapper(*service);
    RegisterPropertyStoreWrappers(*service);
}

void RegScriptEngines()
{
    RegisterScriptingTypes();
    const auto provider = TCoreScripting::Provider();
    provider->RegisterEngineClass(VBScriptEngineClass());
    provider->RegisterEngineClass(JavaScriptEngineClass());
}

void RegisterVeltraneContext()
{
    RegisterScriptingTypes();
    CoreScriptingService()->RegisterGlobalObject("Veltrane", VeltraneContext());
}

void ShutDownScripting()
{
    // TryResolve and the tests on its result let shutdown run when a service was never registered
    // or another class stands behind the interface; that step is then skipped.
    if (const auto provider = Supports<TJQScriptEngineProvider>(TCoreIoC::TryResolve<IJQScriptEngineProvider>()))
        provider->ClearPool();
    if (const auto service = Supports<TCoreScriptingService>(TCoreIoC::TryResolve<ICoreScriptingService>()))
        service->Cleanup();
    if (const auto files = Supports<TJQTriggerFiles>(TCoreIoC::TryResolve<IJQTriggerFiles>()))
        files->Clear();
    ShutDownVeltraneContext();
    ShutDownDebugManager();
}

} // namespace Quillax
