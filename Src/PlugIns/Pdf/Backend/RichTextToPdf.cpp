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
#include <QTextFrame>
#include <QTextDocument>

#include <algorithm>

namespace Quillax {

namespace {

constexpr double Inch = 72;
/// PDF's own bounds of a page.
constexpr double SmallestPage = 3, LargestPage = 14400;
/// What is left for the text at the least, whatever the margins, on a page that has room for it.
constexpr double SmallestBox = 36;

/// Where the text goes: the page and the margins that the text asks for, and for what it leaves out, a box of 7 by 8
/// inches, an inch from the left and the top of a Letter page.
struct TPageBox {
    QSizeF Page;
    QRectF Text;
};

/// The start and the length of the text along one side of the page. Where the margins leave less than the smallest
/// box, the box moves in from the far margin, so that all of it stays on the page.
std::pair<double, double> TextSpan(double page, std::optional<double> near, std::optional<double> far,
                                   double nearUnasked, double farUnasked)
{
    double start = std::max(near.value_or(nearUnasked), 0.0);
    const double length = page - start - std::max(far.value_or(farUnasked), 0.0);
    if (length >= SmallestBox)
        return {start, length};
    const double smallest = std::min(SmallestBox, page);
    return {std::min(start, page - smallest), smallest};
}

TPageBox PageBoxOf(const TRtfPage& asked)
{
    const QSizeF page(std::clamp(asked.Width.value_or(8.5 * Inch), SmallestPage, LargestPage),
                      std::clamp(asked.Height.value_or(11 * Inch), SmallestPage, LargestPage));
    const auto [left, width] = TextSpan(page.width(), asked.Left, asked.Right, 1 * Inch, 0.5 * Inch);
    const auto [top, height] = TextSpan(page.height(), asked.Top, asked.Bottom, 1 * Inch, 2 * Inch);
    return {page, QRectF(left, top, width, height)};
}

/// The pages that the layout is asked to go on by between two looks for a stop.
constexpr int PagesPerStep = 64;

/// Lays the text out some pages further at a time, asking between them whether to go on: the layout has no hook of
/// its own for that. Asked for a height, the layout doubles the text of each of its own steps, up to a bound of its
/// own; asked for a paragraph, it keeps them short, and each of its steps looks at every table of the text, so that
/// short steps make the time of a text of many tables grow with the square of their number. Asking for a height looks
/// at every table as well, which is why it asks only every so many pages.
void LayOut(QTextDocument& document, const TPdfWork& work)
{
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const int end = document.lastBlock().position();
    const double step = PagesPerStep * document.pageSize().height();
    // Below the text, the nearest place is in its last paragraph.
    for (double height = step; layout.hitTest(QPointF(0, height), Qt::FuzzyHit) < end; height += step)
        work.ThrowIfStopped();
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
