#include "PlugIns/Pdf/PdfBaseAction.h"

#include "Platform/Files/FileStatus.h"

namespace Quillax {

TJQPDFBaseAction::TJQPDFBaseAction()
{
    SetCanTerminate(true);
}

bool TJQPDFBaseAction::Execute()
{
    return DoPDFOperation();
}

TPath TJQPDFBaseAction::ExistingFile(const QString& caption, const QString& text, const QString& missing)
{
    const TExpandedText path = ExpandRequired(caption, text);
    if (!FileExists(path.Value))
        throw EFailAction(MaskSecrets(missing + path.Value));
    return path.Value;
}

} // namespace Quillax
