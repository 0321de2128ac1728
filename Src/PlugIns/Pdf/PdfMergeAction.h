#pragma once

#include "PlugIns/Pdf/PdfBaseAction.h"

namespace Quillax {

/// Puts the pages of two PDF files into a third, which may be either of them.
class TJQPDFMergeAction : public TJQPDFBaseAction {
    QUILLAX_CLASS(TJQPDFMergeAction, TJQAction);

public:
    QString PDFFile1;
    QString PDFFile2;
    QString OutputPDFFile;
    bool IncludeOutlines = false;
    bool IncludeFormFields = false;
    bool RenameLikeNameFields = false;

    QString GetFormattedDescription() const override;

protected:
    bool DoPDFOperation() override;
};

} // namespace Quillax
