/*
 * Sets up a PDF writer and a text document so that both measure in points, and uses the pair to
 * paint a text on a page of its own. `TextOverlay` prepares the writer first, because the document
 * then takes its font measures from it.
 */
#include "PlugIns/Pdf/Backend/TextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace Quillax {

namespace {

constexpr double PointsPerInch = 72;
constexpr double DefaultFontSize = 12;

} // namespace

void SetPageSize(QPdfWriter& writer, QSizeF points)
{
    writer.setResolution(int(PointsPerInch));
    const bool isLandscape = points.width() > points.height();
    // The size goes in upright and the orientation turns it back: 842 x 595 is passed as 595 x 842
    // with Landscape.
    const QSizeF portrait = isLandscape ? points.transposed() : points;
    writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point, {}, QPageSize::ExactMatch),
                                     isLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    writer.setCreator("Quillax");
}

void PrepareForWriter(QTextDocument& document, QPdfWriter& writer)
{
    document.documentLayout()->setPaintDevice(&writer);
    document.setDocumentMargin(0);
    QFont font = document.defaultFont();
    font.setPointSizeF(DefaultFontSize);
    document.setDefaultFont(font);
}

QByteArray TextOverlay(const QString& text, QSizeF pageSize, double x, double y)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetPageSize(writer, pageSize);
        QTextDocument document;
        PrepareForWriter(document, writer);
        if (Qt::mightBeRichText(text))
            document.setHtml(text);
        else
            document.setPlainText(text);
        // The text wraps at the right edge of the page. The floor of 1 matters when `x` is beyond
        // that edge, as a negative width would turn wrapping off.
        document.setTextWidth(std::max(pageSize.width() - x, 1.0));
        QPainter painter(&writer);
        painter.translate(x, y);
        document.drawContents(&painter);
    }
    return bytes;
}

} // namespace Quillax
