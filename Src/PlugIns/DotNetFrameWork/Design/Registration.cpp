// The pages of the seven registered actions, in the order of the package's table.

#include "Core/Application/PackageEntry.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    Quillax::RegisterDotNetPages();
}
