/*
 * Chooses, opens, moves and closes the log of a project. CreateLog builds the archive, its
 * receiver and the build history around one shared FLogFile, and must have run before a log is
 * opened. OpenProjectLog then picks the project's own file or a temporary one. Methods that open a
 * log close the previous one first, and CloseLog waits for the receiver before it closes the
 * archive. A name in FTmpFile marks a temporary file that this object has to delete.
 */
#include "Core/Application/Application.h"

#include "Core/Interfaces/Project.h"
#include "Core/Logging/Archive.h"
#include "Core/Logging/History.h"
#include "Core/Logging/LogUtils.h"
#include "Core/Logging/Receiver.h"
#include "Core/Lumexa/ExpressionExpander.h"
#include "Core/Object/IoC.h"
#include "Core/Project/Files/ProjectReader.h"
#include "Core/Utils/Files.h"
#include "Core/Utils/Path.h"
#include "Core/Utils/SystemUtils.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Storage/IniFile.h"

namespace Quillax {

namespace {

// A file without a status counts as writable, so a log that is yet to be made is not refused.
bool IsReadOnlyFile(const QString& fileName)
{
    const auto status = FindStatus(fileName);
    return status && status->IsReadOnly();
}

// An operating system error only means that this folder cannot be used, which lets
// ConfiguredLogFolder try its next entry. Other exceptions pass through.
bool ProvideFolder(const QString& folder)
try {
    ForceDirectories(folder);
    return true;
} catch (const EOSError&) {
    return false;
}

// Of the GUID text, mid(1, 36) skips the first character and keeps 36: the 32 digits and 4
// hyphens, without the braces around them.
QString NewTemporaryLogName()
{
    return TPathUtils::GetTemporaryPath() + "/JQTempLog-" + TSystemUtils::NewGUIDString().mid(1, 36) + ".log5";
}

} // namespace

void TJQApplication::CreateLog()
{
    // While FLogFile still refers to the old archive, which could not be closed from here after
    // the next line.
    CloseLog();
    FLogFile = TCoreIoC::Resolve<IJQLogArchive>();
    FLogReceiver = NewLogReceiver(RefTo(this));
    FLogReceiver->SetArchive(FLogFile);
    FBuildHistory = TCoreIoC::Resolve<IJQBuildHistoryCollection>();
    FBuildHistory->SetLogArchive(FLogFile);
}

// ----- Choosing the file

void TJQApplication::OpenProjectLog(TProjectFileVersion version, TProjectLogMode mode,
                                    const TDBProgressCallback& progress)
{
    // The log of an older project is left alone: its run is logged to a temporary file until the
    // project is saved.
    if (version != cCurrentProjectFileVersion || FUseTemporaryLogFile)
        return OpenNewTemporaryLogFile();
    const QString fileName = GetLogFileName(version, mode);
    // Closed before the check, so that this object no longer holds the file when its lock is
    // tested.
    CloseLog();
    PreCheckProjectLogfile(fileName);
    OpenLogFile(fileName, progress);
}

// Empty for a project without a name. A configured folder replaces only the folder: "/p/a.log5"
// with the folder "/logs" becomes "/logs/a.log5".
QString TJQApplication::GetLogFileName(TProjectFileVersion version, TProjectLogMode mode) const
{
    if (FFileName.isEmpty())
        return {};
    const bool isOld = version >= TProjectFileVersion::ov1 && version <= TProjectFileVersion::ov4;
    const char* const extension = isOld ? ".log4" : ".log5";
    const QString fileName = LogFileBeside(FFileName, extension);

    const QString folder = mode == TProjectLogMode::UseConfig ? ConfiguredLogFolder() : QString();
    return folder.isEmpty() ? fileName : CombinePath(folder, ExtractFileName(fileName));
}

/// The first usable folder that the ".ovlcfg" file has for this machine and user; empty when there is none.
QString TJQApplication::ConfiguredLogFolder() const
{
    const QString configFile = ChangeFileExt(FFileName, ".ovlcfg");
    if (!FileExists(configFile))
        return {};
    const TIniFile config(configFile);
    // From the most specific entry to the most general: machine and user, machine and default,
    // default and user, default and default. An entry that is empty, or whose folder cannot be
    // made, is passed over.
    for (const QString& section : {TWindowsUtils::MachineName(), u"default"_s}) {
        for (const QString& key : {TWindowsUtils::WindowsUserID(), u"default"_s}) {
            // By default values, because the project's variables have no others before their first reset.
            const QString folder = TExpressionExpander::ExpandExpressionDefault(FProject, GetVariableNameSpace(),
                                                                                config.ReadString(section, key), true);
            if (!folder.isEmpty() && ProvideFolder(folder))
                return ExpandFileName(folder);
        }
    }
    return {};
}

// ----- Opening and closing it

void TJQApplication::PreCheckProjectLogfile(const QString& fileName)
{
    // Stricter than OpenLogFile, which opens a read-only log for reading. A file that does not
    // exist passes both tests.
    if (IsReadOnlyFile(fileName))
        throw Exception("Log file is read only: " + fileName);
    if (FileExists(fileName))
        CheckLogFileIsNotLocked(fileName);
}

void TJQApplication::OpenLogFile(const QString& fileName, const TDBProgressCallback& progress)
{
    CloseLog();
    FLogIsReadOnly = IsReadOnlyFile(fileName);
    if (FLogFile->Open(fileName, FLogIsReadOnly, progress))
        return;
    // A full disk keeps a file from being written, not read, and its text names the file.
    if (FLogFile->GetFailedForFullDisk())
        throw Exception(FLogFile->GetErrorMessage());
    throw Exception("Unable to read log file: " + FLogFile->GetErrorMessage());
}

// Tries twice, each time under a new name, and raises with the reason of the last failure.
void TJQApplication::OpenNewTemporaryLogFile()
{
    CloseLog();
    QString reason;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Made first and private, because others can list the temporary folder.
        const QString fileName = NewTemporaryLogName();
        if (!CreateNewFile(fileName)) {
            // Read at once, because a later call may overwrite errno.
            reason = SysErrorMessage(errno);
            continue;
        }
        // Noted before the archive opens the file, so that CloseLog deletes it when opening fails.
        FTmpFile = fileName;
        if (FLogFile->Open(FTmpFile, false))
            return;
        reason = FLogFile->GetErrorMessage();
        CloseLog();
    }
    throw Exception("Unable to create temporary log file: " + reason);
}

void TJQApplication::CloseLog()
{
    if (FLogFile && FLogFile->GetIsOpen()) {
        // Entries still on their way to the archive must arrive before it is closed.
        WaitForLog({});
        FLogFile->Close();
    }
    // Runs even when no log is open, which clears away a temporary file whose opening failed.
    DeleteTemporaryLogFile();
}

void TJQApplication::DeleteTemporaryLogFile()
{
    // FTmpFile is emptied before the deletion, so a second call finds nothing to do.
    if (const QString fileName = std::exchange(FTmpFile, {}); !fileName.isEmpty()) {
        TryDeleteFile(fileName);
        TryDeleteFile(LogLockFileName(fileName));
    }
}

/// The log follows a project that gets another name, and one that had a temporary log only for want of its own.
void TJQApplication::MoveLogBeside(const QString& projectFile)
{
    // True for a temporary log that nobody asked for, as an older project gets. Such a log moves
    // even if just the extension changes: "/p/a.ovp4" saved as a current project "a" in the same
    // folder gets "/p/a.log5". A log that was requested as temporary stays where it is in that
    // case.
    const bool isStandIn = !FTmpFile.isEmpty() && !FUseTemporaryLogFile;
    if (!FLogFile || !FLogFile->GetIsOpen() || (TFileInfo::IsFileSameExceptExt(projectFile, FFileName) && !isStandIn))
        return;
    const QString fileName = SanitiseLogFileName(ChangeFileExt(projectFile, ".log5"));
    if (IsSameFile(fileName, FLogFile->GetFileName()))
        return;
    WaitForLog({});
    if (!FLogFile->SaveAs(fileName, true))
        throw Exception("Unable to read log file: " + FLogFile->GetErrorMessage());
    // Only after SaveAs has succeeded, so a failure keeps the temporary log.
    DeleteTemporaryLogFile();
}

void TJQApplication::WaitForLog(const QString& sourceID) const
{
    if (FLogReceiver)
        FLogReceiver->WaitForExportReady(sourceID);
}

// Waits first, so that a run just finished is in the archive when the latest one is looked up.
// Without an archive or a run, empty times and a result of true are applied.
void TJQApplication::NoteLatestRun()
{
    if (FLogFile)
        WaitForLog({});
    if (const auto run = FLogFile ? FLogFile->GetLatestBuildHistoryItem() : nullptr)
        FProject->ProjectInfoApplyProjectProperties(run->GetStartTime(), run->GetRunTime(), run->GetResult());
    else
        FProject->ProjectInfoApplyProjectProperties({}, {}, true);
}

} // namespace Quillax
