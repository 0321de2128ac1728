#pragma once

// The document formats that a PDF file's text is written in. Each takes all the pages at once.

#include "PlugIns/Pdf/Backend/PageText.h"

#include <QByteArray>

namespace Quillax {

/// UTF-8, a line of the page a line of the file, and a form feed between pages.
QByteArray WriteText(const std::vector<TPageText>& pages);
/// Each page a block of its size, each line where it stands on the page. XHTML is XHTML 1.0 Strict.
QByteArray WriteHtml(const std::vector<TPageText>& pages, bool xhtml);
/// Each line a paragraph in its size, each page on a page of its own.
QByteArray WriteRtf(const std::vector<TPageText>& pages);
/// A BIFF8 workbook with a sheet a page, a row a line and a cell for each run of words that a wide gap parts.
QByteArray WriteExcel(const std::vector<TPageText>& pages);

} // namespace Quillax
