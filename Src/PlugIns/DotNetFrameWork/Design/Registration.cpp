#include "PlugIns/DotNetFrameWork/Design/Registration.h"

#include "Core/Application/PackageEntry.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    using namespace Quillax;
    // In the order of the palette.
    RegisterRegistrarPages();
    RegisterAspNetCompilerPages();
    RegisterGACPages();
}
