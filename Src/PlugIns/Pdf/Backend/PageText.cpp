/*
 * Turns the words Poppler finds on a page into lines, and lines into plain text or table cells.
 * ReadPageText sorts words from top to bottom, groups them by overlapping height and then orders
 * each line from left to right; Text and Cells rely on that last order when they measure the gaps
 * between neighbours.
 */
#include "PlugIns/Pdf/Backend/PageText.h"

#include <poppler/cpp/poppler-page.h>

#include <algorithm>

namespace Quillax {

namespace {

QString FromPoppler(const poppler::ustring& text)
{
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

/// Words belong to one line when their boxes share most of their height.
bool OnOneLine(const TTextLine& line, const QRectF& box)
{
    const double overlap = std::min(line.Box.bottom(), box.bottom()) - std::max(line.Box.top(), box.top());
    // With words 10 high, an overlap of 7 joins the line and one of 4 does not.
    return overlap > 0.5 * std::min(line.Box.height(), box.height());
}

} // namespace

// The first word speaks for the whole line; an empty line gives 0.
double TTextLine::FontSize() const
{
    return Words.empty() ? 0 : Words.front().FontSize;
}

QString TTextLine::Text() const
{
    QString text;
    for (std::size_t index = 0; index < Words.size(); ++index) {
        text += Words[index].Text;
        if (index + 1 < Words.size() &&
            (Words[index].SpaceAfter || Words[index + 1].Box.left() > Words[index].Box.right() + 1))
            text += u' ';
    }
    return text;
}

std::vector<QString> TTextLine::Cells() const
{
    std::vector<QString> cells;
    QString cell;
    for (std::size_t index = 0; index < Words.size(); ++index) {
        if (index > 0) {
            const double gap = Words[index].Box.left() - Words[index - 1].Box.right();
            // At font size 12 a gap of 30 starts a new cell and one of 10 gives a blank. The floor
            // of 1 keeps the limit positive when no font size is known.
            if (gap > 2 * std::max(Words[index].FontSize, 1.0)) {
                cells.push_back(cell);
                cell.clear();
            } else if (Words[index - 1].SpaceAfter || gap > 1) {
                cell += u' ';
            }
        }
        cell += Words[index].Text;
    }
    if (!cell.isEmpty())
        cells.push_back(cell);
    return cells;
}

TPageText ReadPageText(const poppler::page& page)
{
    const poppler::rectf size = page.page_rect(poppler::media_box);
    TPageText text;
    // The page box is given unrotated, so a page turned sideways swaps its sides.
    text.Size = page.orientation() == poppler::page::landscape || page.orientation() == poppler::page::seascape
                    ? QSizeF(size.height(), size.width())
                    : QSizeF(size.width(), size.height());

    std::vector<TTextWord> words;
    // Font sizes are available only when asked for with this option.
    for (const poppler::text_box& box : page.text_list(poppler::page::text_list_include_font)) {
        const poppler::rectf area = box.bbox();
        words.push_back({FromPoppler(box.text()), QRectF(area.x(), area.y(), area.width(), area.height()),
                         box.get_font_size(), box.has_space_after()});
    }
    // Sorted by top edge, a word needs comparing only with the latest line.
    std::stable_sort(words.begin(), words.end(),
                     [](const TTextWord& a, const TTextWord& b) { return a.Box.top() < b.Box.top(); });
    for (TTextWord& word : words) {
        if (text.Lines.empty() || !OnOneLine(text.Lines.back(), word.Box))
            text.Lines.push_back({{}, word.Box});
        TTextLine& line = text.Lines.back();
        // The box grows with each word, so later words are measured against the whole line so far.
        line.Box = line.Box.united(word.Box);
        line.Words.push_back(std::move(word));
    }
    for (TTextLine& line : text.Lines)
        std::stable_sort(line.Words.begin(), line.Words.end(),
                         [](const TTextWord& a, const TTextWord& b) { return a.Box.left() < b.Box.left(); });
    return text;
}

} // namespace Quillax
