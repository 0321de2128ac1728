#pragma once

#include "Platform/Storage/Sqlite.h"

namespace Quillax {

/// The end time of a run that did not end by itself: stopped at once, or interrupted.
inline TDateTime UnendedRunEndTime()
{
    return EncodeDate(1900, 1, 1);
}

/// The machine lock that the writer of a run holds until the run has its end. A run with no end and no holder was
/// interrupted: its process was killed, or died.
QString RunLockName(const QString& buildID);

/// Ends each interrupted run as failed and stopped: in the file, or where it cannot be written, as this connection
/// reads the history and the rows. Nothing else changes.
void EndInterruptedRuns(TSqlDatabase& database, bool readOnly);

} // namespace Quillax
