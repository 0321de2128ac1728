#pragma once

#include "PlugIns/Pdf/PdfBaseAction.h"

namespace Quillax {

/// Converts a PDF file into a document or picture format.
class TJQPDFConvertPDFToOtherAction : public TJQPDFBaseAction {
    QUILLAX_CLASS(TJQPDFConvertPDFToOtherAction, TJQAction);

public:
    QString SourcePDFFile;
    QString OutputFile;
    TPDFOutputType OutputType = TPDFOutputType::otUnknown;

    QString GetFormattedDescription() const override;

protected:
    bool DoPDFOperation() override;

private:
    bool Convert(IPdfDocument& document, const TPath& output);
};

/// "Unknown", "HTML", ... "XHTML", as messages show a type.
QString OutputTypeText(TPDFOutputType type);
/// Where the page of a format with one file a page goes: the output itself for the first, "name_2.ext" and so on
/// beside it for the others.
TPath PageFileName(const TPath& output, int page);

} // namespace Quillax
