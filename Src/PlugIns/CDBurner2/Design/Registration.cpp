/*
 * Runs the design library's two registration functions, options first, then action pages.
 */
#include "PlugIns/CDBurner2/Design/Registration.h"

#include "Core/Application/PackageEntry.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    Quillax::RegisterOptionsDesign();
    Quillax::RegisterActionPages();
}
