// The entry of the package: the five actions in palette order, the options, and in a studio the pages.

#include "Core/Actions/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "PlugIns/CDBurner2/Actions/BurnCDAction.h"
#include "PlugIns/CDBurner2/Actions/BurnISOAction.h"
#include "PlugIns/CDBurner2/Actions/CheckReadyAction.h"
#include "PlugIns/CDBurner2/Actions/CreateISOAction.h"
#include "PlugIns/CDBurner2/Actions/EraseAction.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"

namespace Quillax {

namespace {

constexpr char DiscCategory[] = "CD/DVD Burning";

template <class TAction>
void Register(const QString& iconName)
{
    ActionService()->RegisterAction<TAction>(DiscCategory, iconName);
}

} // namespace

} // namespace Quillax

QUILLAX_PACKAGE(context)
{
    using namespace Quillax;
    Register<TJQCDBurnCDAction>("BURNCD");
    Register<TJQCDCreateISOAction>("CREATEISO");
    Register<TJQCDBurnISOAction>("BURNISO");
    Register<TJQCDCheckReadyAction>("CDREADY");
    Register<TJQCDEraseCDRWAction>("ERASECDRW");
    RegisterCDOptions();
    RegisterDesign(context, "JQCDburner");
}
