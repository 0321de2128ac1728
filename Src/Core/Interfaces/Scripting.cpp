#include "Core/Interfaces/Scripting.h"

#include "Core/Object/IoC.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

TRef<ICoreScriptingService> CoreScriptingService()
{
    return TCoreIoC::Resolve<ICoreScriptingService>();
}

TRef<IJQScriptEngineProvider> TCoreScripting::Provider()
{
    return TCoreIoC::Resolve<IJQScriptEngineProvider>();
}

TScriptEngineLease::TScriptEngineLease(const TRef<TJQAction>& action, const QString& language, bool enableDebugger)
    : FProvider(TCoreScripting::Provider()), FEngine(FProvider->GetEngine(language))
{
    try {
        FEngine->SetAction(action);
        FEngine->SetDisableDebugger(!enableDebugger);
    } catch (...) {
        Release();
        throw;
    }
}

TScriptEngineLease::~TScriptEngineLease()
{
    Release();
}

void TScriptEngineLease::Release() noexcept
{
    const TFinally giveBack([&] { FProvider->ReleaseEngine(FEngine); });
    const TFinally detach([&] { FEngine->SetAction(nullptr); });
}

} // namespace Quillax
