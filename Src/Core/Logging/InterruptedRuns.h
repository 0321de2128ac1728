#pragma once

#include "Platform/Storage/Sqlite.h"

namespace Quillax {

/// The end time of a run that did not end by itself: stopped at once, or interrupted.
inline TDateTime UnendedRunEndTime()
{
    return EncodeDate(1900, 1, 1);
}

/// What the history says of a run whose log could not be written to its end, until the run's own end is there.
inline constexpr const char* IncompleteLogText = "LOG INCOMPLETE";

/// The machine lock that the writer of a run holds until the run has its end. A run with no end and no holder was
/// interrupted: its process was killed, or died.
QString RunLockName(const QString& buildID);

/// Ends each interrupted run as failed: as stopped, or as one whose log is incomplete where its log had failed first.
/// A writer does so in the file, or leaves the runs for a later open where it cannot write; a reader has this
/// connection read the history and the rows so. Nothing else changes.
void EndInterruptedRuns(TSqlDatabase& database, bool readOnly);

} // namespace Quillax
