#pragma once

#include <QString>

// What becomes of errors that belong to no run.

namespace Quillax {

using TErrorReportingProcedure = void (*)(const QString& text);
using TStackTraceProc = QString (*)(bool, bool, bool);

void AssignGlobalErrorReportingProcedure(TErrorReportingProcedure procedure);
/// Does nothing when another procedure has been assigned since.
void RemoveGlobalErrorReportingProcedure(TErrorReportingProcedure procedure);
/// Raises when the host has assigned no procedure.
void ReportGlobalError(const QString& text);

void AssignStackTraceProc(TStackTraceProc procedure);
/// Empty when the host has assigned no procedure. The flags are the host's own and are passed on.
QString GetStackTrace(bool first = false, bool second = false, bool third = false);

/// "orvanta BugReport.txt" in the temporary folder.
QString GetBugReportFileName();
/// Puts the text at the top of the bug report file. Never raises.
void WriteBugReportFile(const QString& text);

} // namespace Quillax
