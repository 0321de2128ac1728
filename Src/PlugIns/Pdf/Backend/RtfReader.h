#pragma once

#include "PlugIns/Pdf/PdfKit.h"

#include <QByteArray>

#include <optional>

class QTextDocument;

namespace Quillax {

/// The page that the text asks for, in points; what it leaves out is unset.
struct TRtfPage {
    std::optional<double> Width, Height;
    std::optional<double> Left, Right, Top, Bottom; ///< Margins.
};

/// Reads rich text into an empty document: paragraphs and their alignment, indents, spacing and tab stops, fonts,
/// sizes, styles and colours, the \u and \' escapes in the file's code pages, tables with their cells' widths and
/// gaps, PNG, JPEG and bitmap pictures, page breaks, and the page's size and margins. Headers, footers, fields'
/// instructions and the other destinations that show nothing are passed over. Measures in the document are those
/// of Qt's layout, pixels of 1/96 inch; fonts are in points. Raises `Exception` for bytes that are no rich text, and
/// when the work is to end.
TRtfPage ReadRichText(const QByteArray& rtf, QTextDocument& document, const TPdfWork& work = {});

} // namespace Quillax
