#pragma once

#include <cstdint>
#include <exception>

namespace Quillax {

class TSqlDatabase;

/// Up to this size a log's every page is looked at each time a run is to write into it: a matter of milliseconds.
constexpr std::int64_t LogSizeCheckedEachTime = 4 * 1024 * 1024;

/// The error says that the file itself is damaged, or is no log.
bool ShowsBrokenLogFile(const std::exception& error);

/// Raises `EBrokenLogFile` when a page of the log is damaged. A damage in the middle of the file would otherwise pass
/// unseen until a query happened to read that page, and every run in between would write into the damaged file. A
/// larger log than `LogSizeCheckedEachTime` is looked at on the first use of each day, which a writer records in the
/// file: its check takes a few milliseconds a megabyte.
void CheckLogPages(TSqlDatabase& database, std::int64_t fileSize, bool mayRecord);

} // namespace Quillax
