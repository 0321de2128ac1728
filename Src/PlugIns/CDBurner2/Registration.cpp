// The entry of the package.

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "PlugIns/CDBurner2/Actions/BurnCDAction.h"
#include "PlugIns/CDBurner2/Actions/BurnISOAction.h"
#include "PlugIns/CDBurner2/Actions/CheckReadyAction.h"
#include "PlugIns/CDBurner2/Actions/CreateISOAction.h"
#include "PlugIns/CDBurner2/Actions/EraseAction.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"

namespace Quillax {
namespace {

// Keeps the category text in one place, so every action registered through it lands in the same
// palette group and only the icon differs.
template <class TAction>
void Register(const char* iconName)
{
    ActionService()->RegisterAction<TAction>("CD/DVD Burning", iconName);
}

/// In the order in which the palette shows them.
void RegisterActions()
{
    Register<TJQCDBurnCDAction>("BURNCD");
    Register<TJQCDCreateISOAction>("CREATEISO");
    Register<TJQCDBurnISOAction>("BURNISO");
    Register<TJQCDCheckReadyAction>("CDREADY");
    Register<TJQCDEraseCDRWAction>("ERASECDRW");
    RegisterCDOptions();
}

} // namespace
} // namespace Quillax

// RegisterActions lives in an unnamed namespace, yet the qualified call finds it, because members
// of such a namespace are visible in the enclosing one within the same source file.
QUILLAX_PACKAGE(context)
{
    Quillax::RegisterActions();
    Quillax::RegisterDesign(context, "JQCDburner");
}
