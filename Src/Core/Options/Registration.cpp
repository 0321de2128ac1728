/*
 * Puts the options service into the container, opens it to scripts and registers the general kinds
 * of options. The functions that use the service register it first, so a host need not do so
 * itself.
 */
#include "Core/Options/Registration.h"

#include "Core/Interfaces/Scripting.h"
#include "Core/Object/IoC.h"
#include "Core/Options/GeneralOptions.h"
#include "Core/Options/OptionsService.h"

namespace Quillax {

namespace {

class TOptionsAPIGlobalWrapper : public TObject {
    QUILLAX_CLASS(TOptionsAPIGlobalWrapper, TObject);

public:
    TVariant GetOptionsObject(const QString& name) const
    {
        // An unknown name gives the script a null to test instead of an error.
        const auto options = OptionsService()->GetOptionsByScriptName(name);
        return options ? CoreScriptingService()->GetDispatchWrapper(options) : TVariant::Null();
    }
};

void TOptionsAPIGlobalWrapper::Describe(TClassBuilder<Self>& type)
{
    type.Method("GetOptionsObject", &Self::GetOptionsObject, {"name"});
}

} // namespace

void RegisterOptionsTypes()
{
    TCoreIoCRegister::EnsureRegistered<IOptionsService>(TLifetime::Singleton);
}

void InitOptionsService()
{
    RegisterOptionsTypes();
    CoreScriptingService()->RegisterGlobalWrapper(TOptionsAPIGlobalWrapper::StaticClassInfo());
}

// Neither step is final: a later use builds the list and reads the files again.
void ShutDownOptionsService()
{
    ResetRegisteredOptionsList();
    TJQOptionsStore::CloseFiles();
}

// The texts name icons. Registering normally drops a list that is already built, so this belongs
// before the first use of the options.
void RegisterGeneralOptions()
{
    RegisterOptionsTypes();
    const auto service = OptionsService();
    service->RegisterOptions<TJQVariableOptions>("VARIABLESOPT");
    service->RegisterOptions<TJQValidateOptions>("VALIDATEOPTS");
    service->RegisterOptions<TJQScriptDebuggerOptions>("SCRIPTDEBUGOPT");
}

void RegisterOptionsCrypto()
{
    RegisterOptionsTypes();
    OptionsService()->RegisterOptions<TCryptoOptionsObject>("LOGOPT");
}

} // namespace Quillax
