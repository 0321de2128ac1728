/*
 * Turns a PDF's bytes into an open document that the caller owns.
 */
#pragma once

#include "PlugIns/Pdf/PdfKit.h"

namespace Quillax {

std::unique_ptr<IPdfDocument> OpenPdfDocument(const QByteArray& pdf, const TPdfWork& work);

} // namespace Quillax
