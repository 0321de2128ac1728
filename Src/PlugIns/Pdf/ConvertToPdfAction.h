#pragma once

#include "PlugIns/Pdf/PdfBaseAction.h"

namespace Quillax {

/// Lays a rich-text file out as a PDF file.
class TJQPDFConvertToPDFAction : public TJQPDFBaseAction {
    QUILLAX_CLASS(TJQPDFConvertToPDFAction, TJQAction);

public:
    QString SourceFile;
    QString OutputPDFFile;

    QString GetFormattedDescription() const override;

protected:
    bool DoPDFOperation() override;
};

} // namespace Quillax
