#include "Core/ActionBase/Registration.h"

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/ActionBase/OutputMonitor.h"
#include "Core/Object/IoC.h"
#include "Core/Object/SerializationRegistry.h"

namespace Quillax {

void RegisterActionTypes()
{
    TSerializationRegistry::RegisterClasses<TJQAction, TBuildScript, TJQActionOutputMonitor>();
    TCoreIoCRegister::EnsureRegistered<ICoreActionService>(TLifetime::Singleton);
    TCoreIoCRegister::EnsureRegistered<IJQActionOutputMonitor>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IJQActionValidateErrorList>(TLifetime::Transient);
}

} // namespace Quillax
