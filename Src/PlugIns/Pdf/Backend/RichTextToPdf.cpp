#include "PlugIns/Pdf/Backend/RichTextToPdf.h"

#include "PlugIns/Pdf/Backend/GuiThread.h"
#include "PlugIns/Pdf/Backend/RtfReader.h"
#include "PlugIns/Pdf/Backend/TextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace Quillax {

namespace {

constexpr double Inch = 72;
const QSizeF LetterPage(8.5 * Inch, 11 * Inch);
const QRectF TextBox(1 * Inch, 1 * Inch, 7 * Inch, 8 * Inch);

/// Each page shows the slice of the laid-out text that falls into its box; the layout keeps lines whole across
/// the slices.
void PaintPages(QTextDocument& document, QPdfWriter& writer)
{
    QPainter painter(&writer);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        const QRectF slice(0, page * TextBox.height(), TextBox.width(), TextBox.height());
        painter.save();
        painter.translate(TextBox.topLeft() - slice.topLeft());
        painter.setClipRect(slice);
        // Lines touch the slice's edges; the margin keeps those of the pages before and after from being drawn,
        // where their text would be hidden but not gone.
        constexpr double margin = 0.01;
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice.adjusted(0, margin, 0, -margin);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

QByteArray ConvertRichTextToPdf(const QByteArray& rtf)
{
    QByteArray pdf;
    OnGuiThread([&] {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetPageSize(writer, LetterPage);
        QTextDocument document;
        PrepareForWriter(document, writer);
        ReadRichText(rtf, document);
        document.setPageSize(TextBox.size());
        PaintPages(document, writer);
    });
    return pdf;
}

} // namespace Quillax
