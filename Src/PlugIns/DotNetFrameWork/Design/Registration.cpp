// The pages of the seven registered actions, in the order of the package's table.

#include "Core/Application/PackageEntry.h"
#include "PlugIns/DotNetFrameWork/Design/Frames.h"

namespace Quillax {

void RegisterDotNetPages()
{
    RegisterRegistrationToolPages();
    RegisterAspNetCompilerPages();
    RegisterGACPages();
}

} // namespace Quillax

QUILLAX_PACKAGE_DESIGN(context)
{
    Quillax::RegisterDotNetPages();
}
