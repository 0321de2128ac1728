/*
 * Derives the names of log files and of their lock files, and guards a log against use by two
 * instances at once. Names are cleaned in the last part of the path only, so the folder stays as
 * given. The lock is a separate file beside the log.
 */
#include "Core/Logging/LogUtils.h"

#include "Core/Logging/LogErrors.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/LockFile.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Sqlite.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Text.h"

namespace Quillax {

namespace {

// Only the last extension is cut off, so "/logs/a.b#1.log5" becomes "/logs/a_b_1". Different names
// can end up the same: "a#b" and "a_b" both give "a_b".
QString Sanitise(const QString& fileName, QStringView alsoAllowed)
{
    QString name = ChangeFileExt(ExtractFileName(fileName), {});
    for (QChar& character : name)
        if (!IsLetter(character) && !IsDigit(character) && !alsoAllowed.contains(character))
            character = u'_';
    return ExtractFilePath(fileName) + name;
}

} // namespace

QString SanitiseText(const QString& fileName)
{
    return Sanitise(fileName, u" -");
}

QString SanitiseTextOld(const QString& fileName)
{
    return Sanitise(fileName, {});
}

QString SanitiseLogFileName(const QString& fileName)
{
    return SanitiseText(fileName) + ExtractFileExt(fileName);
}

QString LogFileBeside(const QString& projectFile, const char* extension)
{
    // For "my job" and ".log5" this takes "my_job.log5" if it exists, else "my job.log5", whether
    // or not that one exists.
    QString fileName = SanitiseTextOld(projectFile) + extension;
    if (!FileExists(fileName))
        fileName = SanitiseText(projectFile) + extension;
    return fileName;
}

QString SafeSQLString(QString text)
{
    return text.replace(u'\'', u' ').replace(u'"', u' ').replace(CRLF, u" "_s);
}

void RaiseFailedChange(const ESqlError& error, const char* sql)
{
    // Code and reason are carried over, so a handler further up can still tell what kind of
    // failure it was.
    throw ESqlError(error.Code(),
                    Format("Exception class : %s\r\n%s\r\nSQL : %s", error.ClassName(), error.Message(), sql),
                    error.Reason());
}

bool IsJQLogArchiveDB(const QString& fileName)
{
    return MatchText(ExtractFileExt(fileName), {u".log5", u".log4"});
}

QString LogLockFileName(const QString& logFileName)
{
    // The extension is replaced, not added to, so "run.log5" and "run.log4" share the lock file
    // "run.ov5lck".
    return ChangeFileExt(logFileName, ".ov5lck");
}

// SQLite's own lock would not do: a process loses it when it closes any descriptor of the file, as a copy does.
void LockLogFile(TLockFile& lock, const QString& logFileName)
{
    if (!lock.TryAcquire(LogLockFileName(logFileName), {.DeleteOnRelease = true}))
        throw EJQLogErrorException("Log file is locked by another Orvanta instance");
}

void CheckLogFileIsNotLocked(const QString& logFileName)
{
    // A lock file may be left over with no holder, so its existence alone proves nothing and the
    // lock is tried. If it is obtained, it is released again on return.
    TLockFile lock;
    if (FileExists(LogLockFileName(logFileName)))
        LockLogFile(lock, logFileName);
}

} // namespace Quillax
