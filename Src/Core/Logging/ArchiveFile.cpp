// The archive's file: opening, copying, and replacing one that is broken.

#include "Core/Logging/Archive.h"

#include "Core/Logging/ArchiveDB.h"
#include "Core/Logging/LogUtils.h"
#include "Core/Logging/PageCheck.h"
#include "Core/Utils/Diagnostics.h"
#include "Core/Utils/ErrorReporting.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/Copy.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Sqlite.h"
#include "Platform/System/Settings.h"

#include <cerrno>

namespace Quillax {

namespace {

// The name that SQLite gives a file's rollback journal: "run.log5-journal" for "run.log5". SQLite
// plays a journal into whatever file bears the matching name, so the two must be moved or removed
// together.
QString JournalOf(const QString& fileName)
{
    return fileName + "-journal";
}

// The report is joined with line breaks, so those within the message become spaces to keep it one
// entry.
QString FirstReportLine(const std::exception& error)
{
    return "An error occurred while running : " + MessageOf(error).replace(CRLF, u" "_s);
}

/// One line: a failed statement's error also holds the statement, which the diagnostics log keeps instead.
QString NotWrittenReport(const QString& fileName, const std::exception& error)
{
    const auto* sqlError = dynamic_cast<const ESqlError*>(&error);
    if (sqlError)
        TDiagnostics::GetLog()->Error(MessageOf(error));
    // An SQL error is cut down to its reason, because its full text has just gone to the
    // diagnostics log. Other errors give their whole message, flattened to one line.
    const QString reason = !sqlError                ? MessageOf(error).replace(CRLF, u" "_s)
                           : sqlError->IsDiskFull() ? u"the disk is full"_s
                                                    : sqlError->Reason();
    return "The log file " + ExtractFileName(fileName) + " could not be written, and may be incomplete: " + reason;
}

void Report(const QStringList& lines)
{
    // The callers report on every way out, so an empty list is the ordinary case of an opening
    // without trouble.
    if (lines.isEmpty())
        return;
    try {
        ReportGlobalError(lines.join(CRLF));
    } catch (const std::exception&) {
        // The host has no reporter, and trouble with the log must not stop a run.
        TDiagnostics::GetLog()->Error(lines.join(CRLF));
    }
}

/// "run.log5" gives "run.1.log5", or the next number that is free.
QString NameForBrokenFile(const QString& fileName)
{
    // A number is also passed over when only a journal of that name exists: with a stray
    // "run.1.log5-journal" the file becomes "run.2.log5", since SQLite would otherwise apply the
    // foreign journal to it.
    for (int number = 1;; ++number) {
        const QString name = ChangeFileExt(fileName, '.' + QString::number(number) + ExtractFileExt(fileName));
        if (!EntryExists(name) && !EntryExists(JournalOf(name)))
            return name;
    }
}

// Expects the database to be closed and the lock file still held, so that nobody opens the file
// between the two renames.
void MoveAside(const QString& fileName, QStringList& report)
{
    const QString newName = NameForBrokenFile(fileName);
    report.append("The corrupt log file will be renamed to " + newName);
    try {
        RenameEntry(fileName, newName);
        if (EntryExists(JournalOf(fileName)))
            RenameEntry(JournalOf(fileName), JournalOf(newName));
    } catch (const EOSError& error) {
        // Noted and not raised: the caller goes on to reopen the name, and reports it if that
        // fails as well.
        report.append("Failed to rename log file : " + error.Reason());
    }
}

} // namespace

TJQLogArchive::TJQLogArchive() = default;

// Defined here, where `TJQLogArchiveDBImpl` is complete, as its `unique_ptr` requires. Members go
// in reverse order, so the database closes before the lock file is let go.
TJQLogArchive::~TJQLogArchive() = default;

// This and the getters below take the state lock alone, so they answer at once while another
// thread holds `FLock` for a long packing or export.
bool TJQLogArchive::GetIsOpen() const
{
    const std::lock_guard lock(FStateMutex);
    return FIsOpen;
}

QString TJQLogArchive::GetFileName() const
{
    const std::lock_guard lock(FStateMutex);
    return FFileName;
}

QString TJQLogArchive::GetErrorMessage() const
{
    const std::lock_guard lock(FStateMutex);
    return FErrorMessage;
}

bool TJQLogArchive::GetFailedForFullDisk() const
{
    const std::lock_guard lock(FStateMutex);
    return FFailedForFullDisk;
}

void TJQLogArchive::SetErrorMessage(const QString& message, bool isDiskFull)
{
    // Message and flag change together, so a later error of another kind also clears the flag of a
    // full disk.
    const std::lock_guard lock(FStateMutex);
    FErrorMessage = message;
    FFailedForFullDisk = isDiskFull;
}

bool TJQLogArchive::Open(const QString& fileName, bool readOnly, const TDBProgressCallback& progress)
{
    Assert(!fileName.isEmpty(), "AFileName is blank");
    QStringList report;
    // Declared before the lock, so the report goes out after the lock is released, and a slow
    // reporter does not hold up the archive.
    const TFinally tell([&] { Report(report); });
    const std::lock_guard lock(FLock);
    return TryOpen(fileName, readOnly, progress, report);
}

bool TJQLogArchive::TryOpen(const QString& fileName, bool readOnly, const TDBProgressCallback& progress,
                            QStringList& report)
{
    // The current file is given up first: when the opening fails, the archive is closed and not
    // back in the old file.
    Close();
    try {
        InternalOpen(fileName, readOnly, progress);
        return true;
    } catch (const std::exception& error) {
        // Must come before the replacement, whose `InternalOpen` clears the message again: a
        // broken file that was replaced counts as opened, with no error left.
        SetErrorMessage(MessageOf(error), dynamic_cast<const ELogDiskFull*>(&error) != nullptr);
        // A reader leaves a broken file where it is.
        if (!readOnly && ShowsBrokenLogFile(error))
            return ReplaceBrokenFile(error, report);
        Close();
        return false;
    }
}

/// A failure leaves the lock file held, so that a broken file can be moved before anyone else opens it.
void TJQLogArchive::InternalOpen(const QString& fileName, bool readOnly, const TDBProgressCallback& progress)
{
    if (!IsJQLogArchiveDB(fileName))
        throw EJQLogErrorException("Log files must have extension : .log5");
    const QString realName = SanitiseLogFileName(fileName);
    {
        // The block ends the state lock before the slow work, and the new name can already be
        // asked for while the file opens.
        const std::lock_guard lock(FStateMutex);
        FFileName = realName;
        FErrorMessage.clear();
        FFailedForFullDisk = false;
    }
    try {
        // The lock is already held when a broken file is being replaced.
        if (!FLockFile.IsHeld())
            LockLogFile(FLockFile, realName);
    } catch (const EOSError& error) {
        // A full disk or used-up quota is told apart first, as the lock file itself may be what
        // found no room. Other failures stop a writer, while a reader goes on without the lock.
        if (!readOnly && (error.ErrorCode() == ENOSPC || error.ErrorCode() == EDQUOT))
            throw LogDiskFull(realName, !FileExists(realName));
        // Reading needs no right to write in the folder.
        if (!readOnly)
            throw EJQLogErrorException("Unable to open log file " + ChangeFileExt(ExtractFileName(realName), {}) +
                                       CRLF + error.Message());
    }
    FDatabase = TJQLogArchiveDBImpl::Open(realName, readOnly, progress, RefTo(this));
    // Remembers what was asked for, not whether the file happens to be marked read-only. Recovery
    // and `SaveAs` go by it.
    FReadOnly = readOnly;
    FDBErrorCount = 0;
    ReserveSpaceForRunEnd();
    // Set last, so the archive does not show as open until the database and the reserve are in
    // place.
    const std::lock_guard lock(FStateMutex);
    FIsOpen = true;
}

void TJQLogArchive::CloseDatabase()
{
    // The database goes first, so that waiters wake to a file that is closed. The lock file stays
    // held, which `ReplaceBrokenFile` relies on.
    FDatabase.reset();
    const std::lock_guard lock(FStateMutex);
    FIsOpen = false;
    FStateChanged.NotifyAll();
}

void TJQLogArchive::Close()
{
    const std::lock_guard lock(FLock);
    CloseDatabase();
    // Released after the database has closed, so that nobody else gets the file while its last
    // writes are under way.
    FLockFile.Release();
}

bool TJQLogArchive::RecoverFromBrokenLogFile(const std::exception& error)
{
    QStringList report;
    const TFinally tell([&] { Report(report); });
    const std::lock_guard lock(FLock);
    if (FDatabase && !FReadOnly && ShowsBrokenLogFile(error))
        return ReplaceBrokenFile(error, report);
    // Leaves the full-disk flag false even when the disk was full, because that flag speaks for
    // openings. The old file stays open, and false says that no new one took its place.
    SetErrorMessage(MessageOf(error));
    report = {NotWrittenReport(GetFileName(), error)};
    return false;
}

/// The new file has no current run, so the writers stay silent until the next one starts.
bool TJQLogArchive::ReplaceBrokenFile(const std::exception& error, QStringList& report)
{
    const QString fileName = GetFileName();
    report = {FirstReportLine(error), "The log file " + ExtractFileName(fileName) + " is corrupt."};
    if (const QString trace = GetStackTrace(); !trace.isEmpty())
        report.append("Stack trace :" + CRLF + trace);
    // Not `Close`, which would let go of the lock file before the broken file has been moved.
    CloseDatabase();
    MoveAside(fileName, report);
    try {
        // Calls `InternalOpen` and not `TryOpen`, so a replacement that fails too is reported and
        // not replaced in turn, which could go on without end.
        InternalOpen(fileName, false, {});
    } catch (const std::exception& failure) {
        Close();
        SetErrorMessage(MessageOf(failure));
        report.append("Failed to reopen log file : " + MessageOf(failure));
    }
    if (const QString address = Settings().SupportAddress; !address.isEmpty())
        report.append("Please send the renamed file, with a description of the error, to " + address);
    return FDatabase != nullptr;
}

bool TJQLogArchive::SaveAs(const QString& fileName, bool overwriteExisting)
{
    QStringList report;
    const TFinally tell([&] { Report(report); });
    const std::lock_guard lock(FLock);
    if (!FDatabase)
        return false;
    // `Receiver_StartBuild` sets the flag under `FLock`, which is held here, so no run can start
    // between this test and the closing.
    if (const std::lock_guard state(FStateMutex); FBuildRunning)
        throw EJQLogErrorException("Can't close log file while running");

    const QString current = GetFileName();
    // Name and mode are kept in locals because opening the target overwrites both members, and the
    // way back needs them.
    const QString target = SanitiseLogFileName(fileName);
    const bool wasReadOnly = FReadOnly;
    Close();
    // The second test catches a different path to the same file, which would otherwise be copied
    // onto itself.
    if (target == current || IsSameFile(target, current))
        return true;
    try {
        CopyClosedFile(target, overwriteExisting);
        // The copy is opened for writing even when the old file was open for reading.
        if (!TryOpen(target, false, {}, report))
            throw EJQLogErrorException("Error opening new log file " + target + " : " + GetErrorMessage());
    } catch (const std::exception&) {
        // Goes back to the old file in its former mode, then raises the first error, whose text
        // was made before this opening changes the stored message.
        TryOpen(current, wasReadOnly, {}, report);
        throw;
    }
    return true;
}

void TJQLogArchive::CopyClosedFile(const QString& target, bool overwriteExisting)
{
    // `Close` leaves the name in place, so this is still the old file.
    const QString source = GetFileName();
    if (!FileExists(source))
        throw EJQLogErrorException("Error : Original log file " + source + " not found.");
    const QString failure = "Error saving log file as : " + target;
    try {
        TLockFile targetLock;
        // Keeps others from opening the target while it is replaced. The lock ends with this
        // block, before `TryOpen` takes its own.
        LockLogFile(targetLock, target);
        CopyFile(source, target, overwriteExisting ? TExisting::Replace : TExisting::Refuse);
        // A journal of the file that was replaced would be played into the copy.
        TryDeleteFile(JournalOf(target));
    } catch (const EOSError& error) {
        throw EJQLogErrorException(failure + CRLF + error.Reason());
    } catch (const EJQLogErrorException& error) {
        // Errors from locking and copying both get the target's name in front, so the user can
        // tell which of the two files failed.
        throw EJQLogErrorException(failure + CRLF + error.Message());
    }
    if (!FileExists(target))
        throw EJQLogErrorException(failure + ". File not copied.");
}

} // namespace Quillax
