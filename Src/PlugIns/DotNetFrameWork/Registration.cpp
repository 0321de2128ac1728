// The entry of the package. It makes seven actions known; the others that it carries stay out of the registry
// (CarriedActions.h).

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "PlugIns/DotNetFrameWork/AspNet/AspNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/GAC/GACActions.h"
#include "PlugIns/DotNetFrameWork/Registrars/AspNetIISAction.h"
#include "PlugIns/DotNetFrameWork/Registrars/RegAsmAction.h"
#include "PlugIns/DotNetFrameWork/Registrars/RegSvcsAction.h"

namespace Quillax {
namespace {

constexpr char DotNetTools[] = ".Net Tools";

template <class TAction>
void Register(const char* iconName)
{
    ActionService()->RegisterAction<TAction>(DotNetTools, iconName);
}

void RegisterActions()
{
    Register<TASPIISRegGeneric>("RUNASPNETREGIIS");
    Register<TASPNetCompilerAction>("ASPNETCOMPILER");
    Register<TGACInstallAction>("GACINSTALL");
    Register<TGACUninstallAction>("GACUNINSTALL");
    Register<TGACListAction>("GACLIST");
    Register<TJQRegasmAction>("RUNREGASM");
    Register<TRegsvcsAction>("REGSVCS");
}

} // namespace
} // namespace Quillax

QUILLAX_PACKAGE(context)
{
    Quillax::RegisterActions();
    Quillax::RegisterDesign(context, "JQDotNetFrameWork");
}
