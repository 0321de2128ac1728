#include "Core/Actions/Credentials/Registration.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Credentials/CredentialActions.h"

namespace Quillax {

void RegisterCredentialActions()
{
    const auto service = ActionService();
    const QString category = "Windows";
    service->RegisterAction<TWindowsCredentialReadAction>(category, "HWINCREDREAD");
    service->RegisterAction<TWindowsCredentialWriteAction>(category, "HWINCREDWRITE");
    service->RegisterAction<TWindowsCredentialDeleteAction>(category, "HWINCREDDELETE");
}

} // namespace Quillax
