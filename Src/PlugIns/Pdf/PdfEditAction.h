#pragma once

#include "PlugIns/Pdf/PdfBaseAction.h"

namespace Quillax {

/// Writes a piece of formatted text onto pages of a PDF file, in a copy or in the file itself.
class TJQPDFEditAction : public TJQPDFBaseAction {
    QUILLAX_CLASS(TJQPDFEditAction, TJQAction);

public:
    QString InputPDFFile;
    QString OutputPDFFile; ///< Not used when `EditInputFile` is set.
    QString HTMLTextOut;
    QString TextOutX;
    QString TextOutY;
    QString PageRange; ///< Empty stands for the first page.
    bool EditInputFile = false;

    QString GetFormattedDescription() const override;

protected:
    bool DoPDFOperation() override;

private:
    double Location(const QString& caption, const QString& text, const QString& axis);
};

} // namespace Quillax
