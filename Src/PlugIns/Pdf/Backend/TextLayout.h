#pragma once

// Text laid out by Qt Gui and painted into PDF pages. For the thread of `OnGuiThread` only.

#include <QByteArray>
#include <QSizeF>
#include <QString>

class QPdfWriter;
class QTextDocument;

namespace Quillax {

/// Pages of that size in points, without margins, and a painter's unit of one point.
void SetPageSize(QPdfWriter& writer, QSizeF points);
/// Measures text in points with the writer's fonts; the document has no margin of its own.
void PrepareForWriter(QTextDocument& document, QPdfWriter& writer);

/// A one-page PDF of the page size, blank but for the text, whose top left corner is at `x`, `y`. A text with no tags
/// is taken as plain text, its line breaks kept.
QByteArray TextOverlay(const QString& text, QSizeF pageSize, double x, double y);

} // namespace Quillax
