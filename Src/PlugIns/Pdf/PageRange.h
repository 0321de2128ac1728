#pragma once

#include <QString>

#include <vector>

namespace Quillax {

/// The pages of a range such as "1,3-5", numbered from 1, in their order and each once. Raises `EConvertError`
/// for any other text.
std::vector<int> ParsePageRange(const QString& range);

} // namespace Quillax
