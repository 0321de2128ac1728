#pragma once

#include <QString>

namespace Quillax {

class ESqlError;
class TLockFile;

/// The path without its extension, with "_" for each character of the name that is no ASCII letter, digit, blank or
/// "-".
QString SanitiseText(const QString& fileName);
/// As older versions named their logs: blanks and hyphens are replaced too.
QString SanitiseTextOld(const QString& fileName);
/// `SanitiseText` with the extension put back: the file that an archive really opens.
QString SanitiseLogFileName(const QString& fileName);
/// The log with `extension` beside a project file: named as older versions named it where such a file exists, else
/// as now.
QString LogFileBeside(const QString& projectFile, const char* extension);

/// A title on one line and without quotes.
QString SafeSQLString(QString text);

/// Raises a failed change of the log again, naming its statement.
[[noreturn]] void RaiseFailedChange(const ESqlError& error, const char* sql);

/// Whether the extension is ".log5" or ".log4".
bool IsJQLogArchiveDB(const QString& fileName);
/// The ".ov5lck" file, whose lock an archive holds while it is open.
QString LogLockFileName(const QString& logFileName);
/// These raise "Log file is locked by another Orvanta instance" while an archive has the file open.
void LockLogFile(TLockFile& lock, const QString& logFileName);
void CheckLogFileIsNotLocked(const QString& logFileName);

} // namespace Quillax
