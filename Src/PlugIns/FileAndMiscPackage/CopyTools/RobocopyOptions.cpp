/*
 * Loads and registers the settings that tell the Robocopy actions where their tool is.
 */
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyOptions.h"

#include "Core/Options/OptionsService.h"

namespace Quillax {

void TJQRobocopyOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("RobocopyPath", &Self::RobocopyPath).StoredAs("Location");
}

void TJQRobocopyOptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    // A path saved as empty falls back to the default. The object is then marked as unmodified, so
    // that this replacement does not pass for a change by the user.
    if (RobocopyPath.isEmpty()) {
        RobocopyPath = DefaultPath;
        SetModified(false);
    }
}

void RegisterRobocopyOptions()
{
    OptionsService()->RegisterOptions<TJQRobocopyOptions>("ROBOCOPYICON");
}

TRef<IJQRobocopyOptions> RobocopyOptions()
{
    return OptionsOrDefaults<TJQRobocopyOptions>();
}

} // namespace Quillax
