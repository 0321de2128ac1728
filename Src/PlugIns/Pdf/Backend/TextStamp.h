/*
 * Declares the call that stamps a text onto chosen pages.
 */
#pragma once

#include "PlugIns/Pdf/PdfKit.h"

namespace Quillax {

// A page number past the end raises `Exception`.
QByteArray StampText(const QByteArray& pdf, const TTextPlacement& text);

} // namespace Quillax
