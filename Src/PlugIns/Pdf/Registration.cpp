// The entry of the package.

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "PlugIns/Pdf/ConvertPdfToOtherAction.h"
#include "PlugIns/Pdf/ConvertToPdfAction.h"
#include "PlugIns/Pdf/PdfEditAction.h"
#include "PlugIns/Pdf/PdfMergeAction.h"

namespace Quillax {
namespace {

template <class TAction>
void Register(const char* iconName)
{
    ActionService()->RegisterAction<TAction>("PDF", iconName);
}

/// In the order in which the palette shows them.
void RegisterActions()
{
    Register<TJQPDFMergeAction>("PDF_MERGE");
    Register<TJQPDFConvertToPDFAction>("PDF_CONVERTTO");
    Register<TJQPDFEditAction>("PDF_EDIT");
    Register<TJQPDFConvertPDFToOtherAction>("PDF_CONVERT");
}

} // namespace
} // namespace Quillax

QUILLAX_PACKAGE(context)
{
    Quillax::RegisterActions();
    Quillax::RegisterDesign(context, "JQPDF");
}
