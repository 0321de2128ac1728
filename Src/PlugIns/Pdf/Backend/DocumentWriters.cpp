/*
 * Writes the lines of pages whose text is already extracted as plain text, HTML or RTF, each by
 * building one string and encoding it at the end. Text keeps just the order of the lines, HTML
 * puts each line at its position in points, and RTF imitates the position with spacing and indents
 * in twips. `EscapeRtf` leaves nothing but ASCII, which is why RTF can end as Latin-1 while the
 * others need UTF-8.
 */
#include "PlugIns/Pdf/Backend/DocumentWriters.h"

#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

QString Points(double value)
{
    return FloatToFixed(value, 1) + "pt";
}

QString EscapeMarkup(const QString& text)
{
    return text.toHtmlEscaped();
}

QString HtmlHead(bool xhtml)
{
    // The relative position of the page makes it the origin for its absolutely placed lines;
    // "white-space: pre" keeps runs of blanks and stops a line from wrapping.
    const QString style = "body { background: #808080; margin: 0; padding: 8pt; }\n"
                          "div.page { position: relative; background: #ffffff; margin: 0 auto 8pt auto; "
                          "overflow: hidden; page-break-after: always; }\n"
                          "p { position: absolute; margin: 0; white-space: pre; font-family: sans-serif; }\n";
    if (!xhtml)
        return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>PDF</title>\n<style>\n" + style +
               "</style>\n</head>\n<body>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n<title>PDF</title>\n"
           "<style type=\"text/css\">\n" +
           style + "</style>\n</head>\n<body>\n";
}

/// In RTF every character beyond ASCII is a \u escape with "?" for readers that lack it.
QString EscapeRtf(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            escaped += u'\\' + QString(c);
        else if (c == u'\t')
            escaped += "\\tab ";
        else if (c.unicode() < 0x80)
            escaped += c;
        else
            escaped += "\\u" + QString::number(qint16(c.unicode())) + '?';
    }
    return escaped;
}

constexpr int TwipsPerPoint = 20;
// In twips, half an inch. It must agree with the 720 written in the margins of `WriteRtf`, as
// indents are counted from there.
constexpr int PageMargin = 720;

} // namespace

QByteArray WriteText(const std::vector<TPageText>& pages)
{
    QString text;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (index > 0)
            text += u'\f';
        for (const TTextLine& line : pages[index].Lines)
            text += line.Text() + u'\n';
    }
    return text.toUtf8();
}

QByteArray WriteHtml(const std::vector<TPageText>& pages, bool xhtml)
{
    QString html = HtmlHead(xhtml);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const TPageText& page = pages[index];
        html += QString("<div class=\"page\" id=\"page%1\" style=\"width: %2; height: %3;\">\n")
                    .arg(index + 1)
                    .arg(Points(page.Size.width()), Points(page.Size.height()));
        // All four values go into one `arg` call, so that a "%1" within the line's own text is not
        // taken for a placeholder.
        for (const TTextLine& line : page.Lines)
            html += QString("<p style=\"left: %1; top: %2; font-size: %3;\">%4</p>\n")
                        .arg(Points(line.Box.left()), Points(line.Box.top()), Points(std::max(line.FontSize(), 1.0)),
                             EscapeMarkup(line.Text()));
        html += "</div>\n";
    }
    html += "</body>\n</html>\n";
    return html.toUtf8();
}

QByteArray WriteRtf(const std::vector<TPageText>& pages)
{
    QString rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}}\n";
    // The first page sets the paper for the whole document: 612 by 792 points become 12240 by
    // 15840 twips.
    if (!pages.empty())
        rtf += QString("\\paperw%1\\paperh%2\\margl720\\margr720\\margt720\\margb720\n")
                   .arg(qRound(pages.front().Size.width() * TwipsPerPoint))
                   .arg(qRound(pages.front().Size.height() * TwipsPerPoint));
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (index > 0)
            rtf += "\\page\n";
        double previousBottom = 0;
        for (const TTextLine& line : pages[index].Lines) {
            // The gap to the line above, less this line's own height and never negative. With a
            // top of 100, a height of 12 and a previous bottom of 60, 28 points remain, or 560
            // twips.
            const int spaceBefore =
                qRound(std::max(line.Box.top() - previousBottom - line.Box.height(), 0.0) * TwipsPerPoint);
            previousBottom = line.Box.bottom();
            // A left edge of 72 points gives 1440 - 720 = 720 twips of indent, and a size of 10.5
            // points gives 21 half-points. The text is filled in last, so a "%1" in it stays as it
            // is.
            rtf += QString("\\pard\\plain\\sb%1\\li%2\\f0\\fs%3 %4\\par\n")
                       .arg(std::min(spaceBefore, 2000))
                       .arg(std::max(qRound(line.Box.left() * TwipsPerPoint) - PageMargin, 0))
                       .arg(qRound(std::max(line.FontSize(), 1.0) * 2))
                       .arg(EscapeRtf(line.Text()));
        }
    }
    rtf += "}\n";
    return rtf.toLatin1();
}

} // namespace Quillax
