#pragma once

#include <QByteArray>

namespace Quillax {

/// Lays rich text out in a box of 7 by 8 inches, an inch from the left and the top of Letter pages, on as many pages
/// as it needs.
QByteArray ConvertRichTextToPdf(const QByteArray& rtf);

} // namespace Quillax
