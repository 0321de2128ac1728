#pragma once

#include <cstdint>
#include <exception>

namespace Quillax {

class TSqlDatabase;

/// When a log is looked at whole.
enum class TPageCheckTime {
    /// Before a run writes into it: up to the setting `LogSizeCheckedEachTime` each time, a larger log on the first use
    /// of each day, which a writer records in the file.
    BeforeWriting,
    /// Before an export, which reads the log anyway: whatever its size.
    Always,
};

/// The error says that the file itself is damaged, or is no log.
bool ShowsBrokenLogFile(const std::exception& error);

/// Raises `EBrokenLogFile` when a page of the log is damaged. A damage in the middle of the file would otherwise pass
/// unseen until a query happened to read that page, and every run in between would write into the damaged file. The
/// check takes a few milliseconds a megabyte, and much of it is reading the file.
void CheckLogPages(TSqlDatabase& database, std::int64_t fileSize, bool mayRecord, TPageCheckTime time);

} // namespace Quillax
