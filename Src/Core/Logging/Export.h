#pragma once

#include "Core/Logging/HistoryItem.h"
#include "Core/Logging/Schema.h"

namespace Quillax {

/// What to export of a run, and how.
struct TLogExport {
    TExportFormat Format = TExportFormat::efXML;
    QString LogTitle; ///< Empty for the run's own.
    QString ProjectFileName;
    TJQLogExportOptions Options;
    /// The whole run, or every instance of the action list or action `ID`. Without an `ID` it is the whole run.
    TLogType Scope = TLogType::Run;
    QString ID = {};
    bool Recurse = true;
};

/// Streams the rows into the file, which a failure leaves as it was. For XML an empty name is given a temporary one.
void ExportRun(TSqlDatabase& database, const TJQBuildHistoryItem& run, const TLogExport& request,
               QString& outputFileName);

[[noreturn]] void RaiseCannotReplaceExport(const QString& fileName);

} // namespace Quillax
