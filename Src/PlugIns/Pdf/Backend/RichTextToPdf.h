#pragma once

#include "PlugIns/Pdf/PdfKit.h"

namespace Quillax {

/// Lays rich text out in a box of 7 by 8 inches, an inch from the left and the top of Letter pages, on as many pages
/// as it needs.
QByteArray ConvertRichTextToPdf(const QByteArray& rtf, const TPdfWork& work);

} // namespace Quillax
