/*
 * Builds INSERT texts on demand and keeps each in the slot for its row count, so later calls
 * return the same string.
 */
#include "Platform/Storage/SqlRowsInsert.h"

#include "Platform/Base/Exception.h"

namespace Quillax {

TSqlRowsInsert::TSqlRowsInsert(std::string head, std::string row, std::size_t maxRows)
    : FHead(std::move(head)), FRow(std::move(row)), FTexts(maxRows)
{}

const std::string& TSqlRowsInsert::For(std::size_t rows)
{
    Assert(rows > 0 && rows <= FTexts.size(), "An insert takes one row at least, and no more than it was made for");
    std::string& text = FTexts[rows - 1];
    if (text.empty()) {
        // Three rows of `(?, ?)` end in `VALUES (?, ?), (?, ?), (?, ?)`.
        text = FHead + " VALUES " + FRow;
        for (std::size_t row = 1; row < rows; ++row)
            text += ", " + FRow;
    }
    return text;
}

} // namespace Quillax
