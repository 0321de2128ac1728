/*
 * Registers the logging types with the service container and the log options with the options
 * service.
 */
#include "Core/Logging/Registration.h"

#include "Core/Logging/Archive.h"
#include "Core/Logging/History.h"
#include "Core/Logging/LogOptions.h"
#include "Core/Object/IoC.h"
#include "Core/Options/OptionsService.h"
#include "Core/Options/Registration.h"

namespace Quillax {

void RegisterLoggingTypes()
{
    // Transient gives each request for an archive or history its own instance.
    TCoreIoCRegister::EnsureRegistered<IJQLogArchive>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IJQBuildHistoryCollection>(TLifetime::Transient);
}

void RegisterLogOptions()
{
    RegisterOptionsTypes();
    OptionsService()->RegisterOptions<TJQLogOptions>("LOGOPT");
}

} // namespace Quillax
