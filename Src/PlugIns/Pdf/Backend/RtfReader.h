#pragma once

#include "PlugIns/Pdf/PdfKit.h"

#include <QByteArray>

class QTextDocument;

namespace Quillax {

/// Reads rich text into an empty document: paragraphs and their alignment, indents and spacing, fonts, sizes, styles
/// and colours, the \u and \' escapes in the file's code pages, tables, PNG, JPEG and bitmap pictures, and page
/// breaks. Headers, footers, fields' instructions and the other destinations that show nothing are passed over.
/// Raises `Exception` for bytes that are no rich text, and when the work is to end.
void ReadRichText(const QByteArray& rtf, QTextDocument& document, const TPdfWork& work = {});

} // namespace Quillax
