#include "Core/Actions/Custom/Registration.h"

#include "Core/Actions/Custom/ComAction.h"
#include "Core/Actions/Custom/Definitions/PackageDef.h"
#include "Core/Actions/Custom/InfoServices.h"
#include "Core/Actions/Custom/ScriptBasedAction.h"
#include "Core/Object/IoC.h"

namespace Quillax {

namespace {

template <class... T>
void RegisterTransients()
{
    (TCoreIoCRegister::EnsureRegistered<T>(TLifetime::Transient), ...);
}

} // namespace

void RegisterCustomActionTypes()
{
    RegisterTransients<IJQUserActionPropertyPageDef, IJQUserPropPageWithScriptDef, IJQUserActionPropertyPageProxyDef,
                       IJQUserSharedPropertyPage, IJQUserActionControlEventDef, IJQUserActionPropertyDef,
                       IJQUserActionEventDef, IJQUserActionScriptParamDef, IJQUserActionDef, IJQUserOptionsDef,
                       IJQUserActionPackageDef>();
    TCoreIoCRegister::EnsureRegistered<IJQUserScriptDef, TJQUserScriptDef>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IJQUserPropertySetDef, TJQUserPropertySetDef>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IJQCustomActionServices>(TLifetime::Singleton);
    TCoreIoCRegister::EnsureRegistered<IActionInfoServices, TActionInfoServices>(TLifetime::Singleton);
}

void InitCustomActionServices()
{
    using enum TJQUserActionImplType;
    CustomActionClasses[int(atScript)] = &TJQScriptBasedAction::StaticClassInfo();
    CustomActionClasses[int(atRuntimeScript)] = &TJQScriptBasedAction::StaticClassInfo();
    CustomActionClasses[int(atComObject)] = &TJQComBasedAction::StaticClassInfo();
}

void ShutDownCustomActionServices()
{
    if (const auto service = TCoreIoC::TryResolve<IJQCustomActionServices>())
        service->Clear();
}

} // namespace Quillax
