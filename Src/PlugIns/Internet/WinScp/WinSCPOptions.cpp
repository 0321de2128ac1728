/*
 * Keeps the location of the WinSCP console program as an option, looks for it on PATH when none is
 * stored, and hands the options object to callers.
 */
#include "PlugIns/Internet/WinScp/WinSCPOptions.h"

#include "Core/Options/OptionsService.h"
#include "Core/Process/Spawn.h"

namespace Quillax {

void TWinSCPOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("WinSCPLocation", &Self::GetWinSCPLocation, &Self::SetWinSCPLocation);
}

void TWinSCPOptions::SetWinSCPLocation(const QString& value)
{
    if (value == FWinSCPLocation)
        return;
    FWinSCPLocation = value;
    SetModified(true);
}

void TWinSCPOptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    // Assigned to the field directly, with the flag reset below, so a found program does not count
    // as a change.
    for (const char* name : {"WinSCP.com", "WinSCP"})
        if (FWinSCPLocation.isEmpty())
            FWinSCPLocation = FindOnPath(name);
    SetModified(false);
}

void RegisterWinSCPOptions()
{
    OptionsService()->RegisterOptions<TWinSCPOptions>("WINSCP");
}

TRef<IWinSCPOptions> WinSCPOptions()
{
    return OptionsOrDefaults<TWinSCPOptions>();
}

} // namespace Quillax
