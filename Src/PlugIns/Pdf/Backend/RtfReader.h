#pragma once

#include <QByteArray>

class QTextDocument;

namespace Quillax {

/// Reads rich text into an empty document: paragraphs and their alignment, indents and spacing, fonts, sizes, styles
/// and colours, the \u and \' escapes in the file's code pages, tables, PNG, JPEG and bitmap pictures, and page
/// breaks. Headers, footers, fields' instructions and the other destinations that show nothing are passed over.
/// Raises `Exception` for bytes that are no rich text. Sizes are in points.
void ReadRichText(const QByteArray& rtf, QTextDocument& document);

} // namespace Quillax
