#include "Core/Actions/Registration.h"

#include "Core/Actions/Action.h"
#include "Core/Actions/ActionService.h"
#include "Core/Actions/OutputMonitor.h"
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
