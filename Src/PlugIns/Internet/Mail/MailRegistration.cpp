#include "PlugIns/Internet/Mail/MailRegistration.h"

#include "Core/Interfaces/Scripting.h"
#include "Core/Object/SerializationRegistry.h"
#include "PlugIns/Internet/Mail/EmailAction.h"
#include "PlugIns/Internet/News/NNTPAction.h"
#include "PlugIns/Internet/Registration.h"

namespace Quillax {

void RegisterEmailActions()
{
    RegisterInternetAction<TEmailAction>("JQEMAIL");
    TSerializationRegistry::RegisterClasses<TJQEmailAddress, TJQAddressList>();
    const TRef<ICoreScriptingService> scripting = CoreScriptingService();
    scripting->RegisterConstant("emNormal", 0);
    scripting->RegisterConstant("emIndividual", 1);
    scripting->RegisterEnumConstants(EnumInfo<TIdUseTLS>());
}

void RegisterNewsAction()
{
    RegisterInternetAction<TJQNNTPAction>("HNNTP");
}

} // namespace Quillax
