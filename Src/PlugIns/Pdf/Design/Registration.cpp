/*
 * Registers the PDF action pages through the package's design entry point.
 */
#include "PlugIns/Pdf/Design/Registration.h"

#include "Core/Application/PackageEntry.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    Quillax::RegisterPdfPages();
}
