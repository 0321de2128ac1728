#include "Core/Actions/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "PlugIns/Pdf/Design/PdfFrames.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    using namespace Quillax;
    RegisterPdfPages();
}
