/*
 * Measures text in terminal columns and cuts it to a width. LeftColumns walks the text by code
 * point and adds up what TerminalColumns gives for each, by Unicode category first and then by the
 * block table.
 */
#include "Platform/Text/Columns.h"

#include <algorithm>
#include <utility>

namespace Quillax {
namespace {

/// The blocks that terminals draw two columns wide, in order.
constexpr std::pair<char32_t, char32_t> WideBlocks[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

bool IsWide(char32_t character)
{
    // Finds the first block that ends at or after the character, so the blocks must stay sorted
    // and disjoint. U+3040 lands on the block from 3041 and is not wide.
    const auto block = std::ranges::lower_bound(WideBlocks, character, {}, &std::pair<char32_t, char32_t>::second);
    return block != std::end(WideBlocks) && block->first <= character;
}

} // namespace

int TerminalColumns(char32_t character)
{
    const auto category = QChar::category(character);
    // Comes before the block test because marks such as U+3099 lie inside a wide block.
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return 0;
    return IsWide(character) ? 2 : 1;
}

QString LeftColumns(const QString& text, int columns)
{
    int used = 0;
    for (qsizetype at = 0, next = 0; at < text.size(); at = next) {
        char32_t character = text[at].unicode();
        next = at + 1;
        if (text[at].isHighSurrogate() && next < text.size() && text[next].isLowSurrogate())
            character = QChar::surrogateToUcs4(text[at], text[next++]);
        used += TerminalColumns(character);
        // Tested after adding, so a mark of width 0 still fits when the columns are full.
        if (used > columns)
            return text.left(at);
    }
    return text;
}

} // namespace Quillax
