#include "PlugIns/Pdf/Backend/RichTextToPdf.h"

#include "PlugIns/Pdf/Backend/GuiThread.h"
#include "PlugIns/Pdf/Backend/RtfReader.h"
#include "PlugIns/Pdf/Backend/TextLayout.h"
#include "PlugIns/Pdf/Backend/TextOnPage.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

namespace Quillax {

namespace {

constexpr double Inch = 72;
const QSizeF LetterPage(8.5 * Inch, 11 * Inch);
const QRectF TextBox(1 * Inch, 1 * Inch, 7 * Inch, 8 * Inch);

/// Lays the text out a few paragraphs at a time, asking between them whether to go on: the layout has no hook of
/// its own for that.
void LayOut(QTextDocument& document, const TPdfWork& work)
{
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (++count % 64 == 0) {
            work.ThrowIfStopped();
            layout.blockBoundingRect(block);
        }
}

/// Each page shows the slice of the laid-out text that falls into its box; the layout keeps lines whole across
/// the slices, and the filter keeps the lines of the slices before and after out of the page.
void PaintPages(QTextDocument& document, QPdfWriter& writer, const TPdfWork& work)
{
    QPainter page(&writer);
    TTextOnPage filter(page, writer);
    filter.SetShown(TextBox);
    QPainter painter(&filter);
    for (int number = 0; number < document.pageCount(); ++number) {
        work.ThrowIfStopped();
        if (number > 0)
            writer.newPage();
        const QRectF slice(0, number * TextBox.height(), TextBox.width(), TextBox.height());
        painter.save();
        painter.translate(TextBox.topLeft() - slice.topLeft());
        painter.setClipRect(slice);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

QByteArray ConvertRichTextToPdf(const QByteArray& rtf, const TPdfWork& work)
{
    QByteArray pdf;
    OnGuiThread([&] {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetPageSize(writer, LetterPage);
        // Read before the document has its layout, which would follow each change as it is made.
        QTextDocument document;
        ReadRichText(rtf, document, work);
        PrepareForWriter(document, writer);
        document.setPageSize(TextBox.size());
        LayOut(document, work);
        PaintPages(document, writer, work);
    });
    return pdf;
}

} // namespace Quillax
