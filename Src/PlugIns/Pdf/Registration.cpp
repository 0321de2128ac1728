// The entry of the package.

#include "Core/Actions/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "PlugIns/Pdf/ConvertPdfToOtherAction.h"
#include "PlugIns/Pdf/ConvertToPdfAction.h"
#include "PlugIns/Pdf/PdfEditAction.h"
#include "PlugIns/Pdf/PdfMergeAction.h"

QUILLAX_PACKAGE(context)
{
    using namespace Quillax;
    constexpr char category[] = "PDF";
    ActionService()->RegisterAction<TJQPDFMergeAction>(category, "PDF_MERGE");
    ActionService()->RegisterAction<TJQPDFConvertToPDFAction>(category, "PDF_CONVERTTO");
    ActionService()->RegisterAction<TJQPDFEditAction>(category, "PDF_EDIT");
    ActionService()->RegisterAction<TJQPDFConvertPDFToOtherAction>(category, "PDF_CONVERT");
    RegisterDesign(context, "JQPDF");
}
