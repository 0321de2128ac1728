#pragma once

#include <string>
#include <vector>

namespace Quillax {

/// The text of one INSERT for one to `maxRows` rows, each made once.
class TSqlRowsInsert {
public:
    /// `head` ends before VALUES, and `row` is one row's list of parameters, such as "(?, ?)".
    TSqlRowsInsert(std::string head, std::string row, std::size_t maxRows);

    const std::string& For(std::size_t rows);
    std::size_t MaxRows() const { return FTexts.size(); }

private:
    std::string FHead;
    std::string FRow;
    std::vector<std::string> FTexts; ///< Empty until asked for
};

} // namespace Quillax
