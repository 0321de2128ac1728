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
/// PDF's own bounds of a page.
constexpr double SmallestPage = 3, LargestPage = 14400;
/// What is left for the text at the least, whatever the margins.
constexpr double SmallestBox = 36;

/// Where the text goes: the page and the margins that the text asks for, and for what it leaves out, a box of 7 by 8
/// inches, an inch from the left and the top of a Letter page.
struct TPageBox {
    QSizeF Page;
    QRectF Text;
};

TPageBox PageBoxOf(const TRtfPage& asked)
{
    const auto bounded = [](double value, double low, double high) { return std::clamp(value, low, high); };
    const QSizeF page(bounded(asked.Width.value_or(8.5 * Inch), SmallestPage, LargestPage),
                      bounded(asked.Height.value_or(11 * Inch), SmallestPage, LargestPage));
    const double left = std::max(asked.Left.value_or(1 * Inch), 0.0);
    const double top = std::max(asked.Top.value_or(1 * Inch), 0.0);
    const double width = page.width() - left - std::max(asked.Right.value_or(0.5 * Inch), 0.0);
    const double height = page.height() - top - std::max(asked.Bottom.value_or(2 * Inch), 0.0);
    return {page, QRectF(left, top, std::max(width, SmallestBox), std::max(height, SmallestBox))};
}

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
void PaintPages(QTextDocument& document, QPdfWriter& writer, const QRectF& box, const TPdfWork& work)
{
    QPainter page(&writer);
    TTextOnPage filter(page, writer);
    filter.SetShown(box);
    QPainter painter(&filter);
    for (int number = 0; number < document.pageCount(); ++number) {
        work.ThrowIfStopped();
        if (number > 0)
            writer.newPage();
        const QRectF slice(0, number * box.height(), box.width(), box.height());
        painter.save();
        painter.translate(box.topLeft() - slice.topLeft());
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
        // Read before the document has its layout, which would follow each change as it is made.
        QTextDocument document;
        const TPageBox box = PageBoxOf(ReadRichText(rtf, document, work));
        SetPageSize(writer, box.Page);
        PrepareForWriter(document, writer);
        document.setPageSize(box.Text.size());
        LayOut(document, work);
        PaintPages(document, writer, box.Text, work);
    });
    return pdf;
}

} // namespace Quillax
