#pragma once

#include "PlugIns/Pdf/PdfKit.h"

namespace Quillax {

/// Lays rich text out on as many pages as it needs, of the size and with the margins that it asks for; where it asks
/// for none, in a box of 7 by 8 inches, an inch from the left and the top of Letter pages.
QByteArray ConvertRichTextToPdf(const QByteArray& rtf, const TPdfWork& work);

} // namespace Quillax
