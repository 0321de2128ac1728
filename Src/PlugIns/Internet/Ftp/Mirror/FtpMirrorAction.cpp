#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"

#include "Core/Process/TimeoutMonitorThread.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Ftp/Actions/FtpTransferAction.h"
#include "PlugIns/Internet/TlsFallback.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <thread>

namespace Quillax {

void TFTPMirrorAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.mirror").ActionName("FTP Mirror").Help(11035, "Plugins/FTPMirror.html");
    type.Property("EnableTimeout", &Self::EnableTimeout).Caption("Enable Timeout");
    type.Property("TimeoutLength", &Self::TimeoutLength).Caption("Timeout Length (minutes)").TypeName("Cardinal");
    type.Child(&Self::RetryOptions).Child(&Self::LoggingOptions);
}

TFTPMirrorAction::TFTPMirrorAction()
    : RetryOptions(Create<TFTPRetryOptions>()), LoggingOptions(Create<TFTPLoggingOptions>())
{}

QString TFTPMirrorAction::GetFormattedDescription() const
{
    return "FTP Mirror [" + ConnectionName + "] [" +
           (MirrorOperation == TFTPMirrorOperation::moLocalToRemote ? "Local To Remote" : "Remote To Local") + "]";
}

bool TFTPMirrorAction::Validate(TJQActionValidationError& errors)
{
    bool valid = errors.Check(!ConnectionName.isEmpty(), "FTP Connection", "No FTP connection specified.");
    valid = errors.Check(!LocalDir.isEmpty(), "Local Directory", "No local directory specified.") && valid;
    valid = errors.Check(!SpecifyRemoteDir || !RemoteDir.isEmpty(), "Remote Directory",
                         "No remote directory specified.") && valid;
    return errors.Check(!UseFileSpec || !FileSpec.isEmpty(), "Include Items",
                        "Must provide at least one file extension to include.") && valid;
}

void TFTPMirrorAction::StopSignalled()
{
    Inherited::StopSignalled();
    FStopped = true;
    LogError(QString("FTP Operation will stop after current ") +
             (MirrorOperation == TFTPMirrorOperation::moLocalToRemote ? "upload" : "download") + " completes.");
}

void TFTPMirrorAction::DoTimeout()
{
    SendFTPMessage("FTP Sync Timed Out after " + QString::number(TimeoutLength) + " minutes.");
    TerminateAction();
}

// ----- Exclusions

namespace {

QString WithBars(QString text)
{
    return text.replace('\\', '|').replace('/', '|');
}

/// In a regular expression only "/" and a doubled backslash stand for the separator; every other escape keeps its
/// meaning.
QString RegExWithBars(const QString& value)
{
    QString pattern;
    for (qsizetype index = 0; index < value.size(); ++index) {
        if (value[index] == '/') {
            pattern += "\\|";
        } else if (value[index] == '\\' && index + 1 < value.size()) {
            pattern += value.mid(index, 2) == "\\\\" ? QString("\\|") : value.mid(index, 2);
            ++index;
        } else {
            pattern += value[index];
        }
    }
    return pattern;
}

bool MaskMatches(const QString& text, const QString& mask)
{
    // "*.*" also takes names without an extension.
    const auto matches = [&text](const QString& wildcard) {
        const QRegularExpression expression(
            QRegularExpression::wildcardToRegularExpression(wildcard),
            QRegularExpression::CaseInsensitiveOption);
        return expression.match(text).hasMatch();
    };
    return matches(mask) || (mask.endsWith(".*") && matches(mask.chopped(2)));
}

} // namespace

bool TFTPMirrorAction::ExcludeItem(const QString& root, const QString& directory, const QStringList& extensions,
                                   const QStringList& exclusions, const QString& name, bool isFolder)
{
    QString relative = directory;
    if (!relative.endsWith('\\') && !relative.endsWith('/'))
        relative += '/';
    relative += name;
    // The root goes only as a whole leading part, so that "/data" never cuts into "/database".
    const QString base = root.endsWith('/') || root.endsWith('\\') ? root.chopped(1) : root;
    if (!base.isEmpty() && relative.startsWith(base) &&
        (relative.size() == base.size() || relative[base.size()] == '/' || relative[base.size()] == '\\'))
        relative.remove(0, base.size());
    if (!relative.startsWith('\\') && !relative.startsWith('/'))
        relative.prepend('\\');
    relative = WithBars(relative);
    // Folders are never held to the extensions, or a recursive mirror would not descend.
    if (UseFileSpec && !isFolder) {
        const qsizetype dot = name.lastIndexOf('.');
        const QString extension = dot < 0 ? QString() : name.mid(dot);
        if (!extensions.contains(extension, Qt::CaseInsensitive))
            return true;
    }
    for (const QString& line : exclusions) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || equals + 1 >= line.size())
            continue;
        const QString kind = line.left(equals), raw = line.mid(equals + 1);
        bool excluded = false;
        if (kind == "File Name") {
            const QString bare = name.endsWith('\\') ? name.chopped(1) : name;
            excluded = bare.toLower().localeAwareCompare(WithBars(raw).toLower()) == 0;
        } else if (kind == "File Mask") {
            excluded = MaskMatches(relative, WithBars(raw));
        } else if (kind == "RegEx") {
            const QRegularExpression expression(RegExWithBars(raw), QRegularExpression::CaseInsensitiveOption);
            if (!expression.isValid())
                throw EFtpError("Invalid regular expression in the exclusions: " + raw);
            excluded = expression.match(relative).hasMatch();
        }
        if (excluded) {
            if (LogExcludedFiles)
                LogInfo("Excluded: " + name);
            return true;
        }
    }
    return false;
}

// ----- Keep-alive and stop

bool TFTPMirrorAction::CheckNOOPandOperationAborted()
{
    if (FStopped)
        return false;
    if (NOOPsEnabled && FConnectionInUse) {
        if (FNoopTick.isValid())
            FNoopGathered += FNoopTick.elapsed();
        FNoopTick.start();
        if (FNoopGathered > std::int64_t(NOOPTimeoutMS)) {
            try {
                FConnectionInUse->NOOP();
                if (NOOPLogged)
                    LogInfo("Keep Alive Timeout: Sending NOOP");
                FNoopGathered = 0;
            } catch (const std::exception& error) {
                LogInfo("Keep Alive Failed with message : [" + MessageOf(error) + "]");
                FStopped = true;
                return false;
            }
        }
    }
    if (CheckOperationAborted()) {
        FStopped = true;
        return false;
    }
    return true;
}

// ----- Uploads with retries

void TFTPMirrorAction::Pause(int milliSeconds)
{
    const int slice = std::max(100, milliSeconds / 100);
    for (int waited = 0; waited < milliSeconds && !StoppedOrAborted(); waited += slice)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(slice, milliSeconds - waited)));
}

bool TFTPMirrorAction::Reconnect(IFTPConnectionObject& connection, const TFtpPath& folder, const QString& retryText)
{
    LogWarning(retryText + " : Attempting to reset connection...");
    LogWarning(retryText + " : Disconnecting...");
    connection.Disconnect();
    LogWarning(retryText + " : Connecting...");
    try {
        connection.Connect(1, WarningsOf(*this));
    } catch (const std::exception& error) {
        LogWarning(retryText + " : Connect errored with [" + MessageOf(error) + "]");
    }
    if (!connection.IsConnected()) {
        LogWarning(retryText + " : Reconnection failed.");
        return false;
    }
    LogWarning(retryText + " : Connected.");
    LogWarning(retryText + " : Changing directory to [" + folder.Text() + "]");
    QString now;
    try {
        connection.Client().ChangeDir(folder);
        now = connection.GetRemoteDir();
    } catch (const std::exception& error) {
        LogWarning(retryText + " : Changed directory errored with [" + MessageOf(error) + "]");
    }
    LogWarning(retryText + " : Directory now [" + now + "]");
    if (IncludeTrailingPathDelimiter(now).compare(IncludeTrailingPathDelimiter(folder.Text()), Qt::CaseInsensitive) == 0)
        return true;
    LogWarning(retryText + " : Changed to upload directory failed.");
    return false;
}

std::int64_t TFTPMirrorAction::ReadSize(IFTPConnectionObject& connection, const TFtpPath& path,
                                        const QString& retryText, std::int64_t expected)
{
    LogWarning(Format("%s : Retrieving [%s] size. Expecting [%s].", retryText, path.Text(),
                      QString::number(expected) + " bytes"));
    std::int64_t size = -1;
    QString reason = "Unable to get size";
    try {
        size = connection.Client().Size(path);
    } catch (const std::exception& error) {
        reason = MessageOf(error);
    }
    if (size < 0) {
        LogWarning(retryText + " : Size request errored with [" + reason + "]");
        LogWarning(retryText + " : Resumes are not possible for this retry");
    }
    return size;
}

bool TFTPMirrorAction::UploadWithRetries(IFTPConnectionObject& connection, const TPath& local,
                                         const TFtpPath& remoteFolder, const QByteArray& remoteName,
                                         std::int64_t expected)
{
    const int max = std::max(1, RetryOptions->RetryTransferOnAllErrors ? RetryOptions->TransferMaxRetries : 0);
    const QString name = QString::fromUtf8(remoteName);
    const TFtpPath remote = RemotePath(remoteFolder.Text(), {}, remoteName);
    int retries = 0;
    bool again = true, resume = false, done = false;
    std::int64_t start = 0;
    QElapsedTimer attempt;
    while (again && retries < max) {
        if (resume)
            LogTransfer(Format("Resuming [%s] to [%s] at [%s].", local.Text(), name, QString::number(start) + " bytes"));
        else
            LogTransfer(Format("Uploading [%s] to [%s].", local.Text(), name));
        // Whether this attempt's STOR was accepted: only then is what the server holds now this attempt's work.
        bool started = false;
        attempt.start();
        try {
            TFileStream source(local, TOpenMode::Read);
            connection.Client().Store(source, TFtpPath(remoteName), resume ? start : 0);
            again = false;
            done = true;
        } catch (const EFtpTransferError& error) {
            started = error.Started();
            LogInfo(Format("Uploading [%s] failed : [%s].", name, error.Message()));
        } catch (const std::exception& error) {
            LogInfo(Format("Uploading [%s] failed : [%s].", name, MessageOf(error)));
        }
        // A terminate or a time-out ends the upload: no reconnect, no second attempt.
        if (!done && StoppedOrAborted())
            return false;
        while (again) {
            if (retries >= max)
                break;
            ++retries;
            const QString retryText = Format("Upload retry [%d] of [%d] for [%s]", retries, max, name);
            LogWarning(retryText);
            if (RetryOptions->EnableRetryDelay) {
                LogWarning(Format("%s : Delaying for [%d] ms before attempting reconnect.", retryText,
                                  RetryOptions->RetryDelay));
                Pause(RetryOptions->RetryDelay);
                if (StoppedOrAborted())
                    return false;
            }
            if (!Reconnect(connection, remoteFolder, retryText))
                continue;
            const std::int64_t size = ReadSize(connection, remote, retryText, expected);
            resume = false;
            if (size < 0 || !started) {
                // No file, or one that a refused STOR left as it was: the next attempt stores from the start.
                break;
            }
            if (size == expected) {
                LogWarning(Format("%s : File [%s] has expected size [%s]. Upload complete.", retryText, name,
                                  QString::number(size) + " bytes"));
                done = true;
                again = false;
                break;
            }
            LogWarning(Format("%s : File [%s] size [%s] does not match.", retryText, name,
                              QString::number(size) + " bytes"));
            resume = RetryOptions->ResumeOnFailedTransfer && size < expected;
            start = resume ? size : 0;
            break;
        }
    }
    if (done)
        LogTransfer(Format("Uploaded [%s] to [%s] in %d ms", local.Text(), RemotePath(remoteFolder.Text(), {}, remoteName).Text(),
                           int(attempt.elapsed())));
    return done;
}

// ----- The walks

namespace {

/// Keeps the path of the folder being visited, below the root.
class TFTPFolderTrackingVisitor : public TFTPTreeVisitor {
public:
    bool VisitEnter(TFTPTreeNode& node) override
    {
        if (!node.FIsFile && node.FParent)
            FCurrentVisitorDirectory.push_back(node.FBytes);
        return true;
    }

    bool VisitLeave(TFTPTreeNode& node) override
    {
        if (!node.FIsFile && node.FParent)
            FCurrentVisitorDirectory.pop_back();
        return true;
    }

protected:
    TFtpPathParts FCurrentVisitorDirectory;
};

/// Sends what changed, creates folders and deletes the server's orphans: children before their folder.
class TFTPTreeVisitorActionRemoteDifferences : public TFTPFolderTrackingVisitor {
public:
    TFTPTreeVisitorActionRemoteDifferences(TFTPMirrorAction& action, IFTPConnectionObject& connection,
                                           const TFTPDiffScope& scope, int setDateSkew)
        : FAction(action), FConnection(connection), FScope(scope), FServerSetFileDateSkew(setDateSkew)
    {}

    bool Visit(TFTPTreeNode& node, bool&) override
    {
        switch (node.FDifference) {
        case TFTPItemDiff::tfaUnknown:
            throw EFtpError("Can not perform the action [Unknown]. All files require action before mirror performed.");
        case TFTPItemDiff::tfaOrphaned: return DeleteOrphan(node);
        case TFTPItemDiff::tfaChanged:
            if (node.FIsFile)
                return Upload(node);
            return !FScope.Options.Contains(TFTPMirrorOption::IncludeEmptyDirectory) || ChangeRemoteDirectory();
        default: return true;
        }
    }

private:
    TFtpClient& Client() { return FConnection.Client(); }

    bool DeleteOrphan(TFTPTreeNode& node)
    {
        if (node.FIsFile) {
            const TFtpPath path = RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory, node.FBytes);
            Client().DeleteFile(path);
            FAction.LogTransfer("Deleted remote orphan [" + path.Text() + "]");
        } else {
            const TFtpPath path = RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory);
            Client().RemoveDir(path);
            FAction.LogTransfer("Deleted remote orphan [" + path.Text() + "]");
        }
        return true;
    }

    /// To the visited folder, creating what is missing; false when the server refuses to enter a folder.
    bool ChangeRemoteDirectory()
    {
        if (FCurrentRemoteDirectory == FCurrentVisitorDirectory)
            return true;
        std::size_t common = 0;
        while (common < FCurrentRemoteDirectory.size() && common < FCurrentVisitorDirectory.size() &&
               FCurrentRemoteDirectory[common] == FCurrentVisitorDirectory[common])
            ++common;
        FCurrentRemoteDirectory.resize(common);
        try {
            Client().ChangeDir(RemotePath(FScope.RemoteRoot, FCurrentRemoteDirectory));
            for (std::size_t index = common; index < FCurrentVisitorDirectory.size(); ++index) {
                const QByteArray& part = FCurrentVisitorDirectory[index];
                try {
                    Client().MakeDir(TFtpPath(part));
                } catch (const EFtpReplyError&) {
                    // It may be there already; entering it tells.
                }
                Client().ChangeDir(TFtpPath(part));
                FCurrentRemoteDirectory.push_back(part);
            }
        } catch (const EFtpReplyError& error) {
            if (error.Code() != 550)
                throw;
            FAction.LogError("Cannot enter the remote directory " +
                             RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory).Text() + " : " +
                             error.Reply().Text());
            FCurrentRemoteDirectory.clear();
            Client().ChangeDir(RemotePath(FScope.RemoteRoot, {}));
            return false;
        }
        return true;
    }

    bool Upload(TFTPTreeNode& node)
    {
        // Never into a parent folder over a namesake there: a folder that cannot be entered fails the walk.
        if (!ChangeRemoteDirectory())
            return false;
        const TPath local = LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory, node.FBytes);
        if (!FAction.UploadWithRetries(FConnection, local, RemotePath(FScope.RemoteRoot, FCurrentRemoteDirectory),
                                       node.FBytes, node.FSize))
            return false;
        if (FScope.Options.Contains(TFTPMirrorOption::MirrorDateTime) && node.FDate) {
            try {
                Client().SetModificationTime(RemotePath(FScope.RemoteRoot, FCurrentRemoteDirectory, node.FBytes),
                                             LocalToUtc(UnixMilliSecondsToLocal(*node.FDate + FServerSetFileDateSkew * 1000)));
            } catch (const EFtpReplyError&) {
                // A server that will not set the time keeps its own.
            }
        }
        return true;
    }

    TFTPMirrorAction& FAction;
    IFTPConnectionObject& FConnection;
    const TFTPDiffScope& FScope;
    std::int64_t FServerSetFileDateSkew;
    TFtpPathParts FCurrentRemoteDirectory;
};

/// Fetches what changed, creates folders and deletes local orphans: children before their folder.
class TFTPTreeVisitorActionLocalDifferences : public TFTPFolderTrackingVisitor {
public:
    TFTPTreeVisitorActionLocalDifferences(TFTPMirrorAction& action, IFTPConnectionObject& connection,
                                          const TFTPDiffScope& scope)
        : FAction(action), FConnection(connection), FScope(scope)
    {}

    bool Visit(TFTPTreeNode& node, bool&) override
    {
        switch (node.FDifference) {
        case TFTPItemDiff::tfaUnknown:
            throw EFtpError("Can not perform the action [Unknown]. All files require action before mirror performed.");
        case TFTPItemDiff::tfaOrphaned: return DeleteOrphan(node);
        case TFTPItemDiff::tfaChanged:
            if (node.FIsFile)
                return Download(node);
            if (FScope.Options.Contains(TFTPMirrorOption::IncludeEmptyDirectory))
                EnsureLocalFolder();
            return true;
        default: return true;
        }
    }

private:
    bool DeleteOrphan(TFTPTreeNode& node)
    {
        // Of a link only the link goes; a folder is empty by now, as its contents were visited first.
        const TPath path = node.FIsFile ? LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory, node.FBytes) : LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory);
        try {
            if (node.FIsFile)
                DeleteFile(path, TReadOnly::Ignore);
            else
                RemoveDir(path, TReadOnly::Ignore);
        } catch (const EOSError& error) {
            if (error.ErrorCode() != ENOENT) {
                FAction.LogError("Could not delete local orphan [" + path.Text() + "] : " + error.Reason());
                return false;
            }
        }
        FAction.LogTransfer("Deleted local orphan [" + path.Text() + "]");
        return true;
    }

    /// Creates the visited folder and its parents, entering no link.
    void EnsureLocalFolder()
    {
        TPath path = FScope.LocalRoot;
        for (const QByteArray& part : FCurrentVisitorDirectory) {
            path = path.Child(QString::fromUtf8(part), part);
            const std::optional<TFileStatus> status = FindStatus(path, TLinks::NoFollow);
            if (status && status->Kind == TFileKind::Folder)
                continue;
            if (status)
                throw EFtpError("Cannot download into " + path.Text() + ": it is not a directory");
            try {
                CreateDir(path);
            } catch (const EOSError& error) {
                if (error.ErrorCode() != EEXIST)
                    throw EOSError(error.ErrorCode(), "Cannot create the directory " + path.Text());
            }
        }
    }

    bool Download(TFTPTreeNode& node)
    {
        EnsureLocalFolder();
        const TFtpPath remote = RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory, node.FBytes);
        const TPath local = LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory, node.FBytes);
        FAction.LogTransfer("Downloading [" + remote.Text() + "] to [" + local.Text() + "]");
        QElapsedTimer watch;
        watch.start();
        // Arrives beside the old file, which it replaces only when whole.
        // A stop ends it at once; an upload, which writes the server's file in place, is let finish.
        FConnection.DownloadFile(remote, local, true, false, node.FSize, &FAction.StopEvent());
        FAction.LogTransfer(Format("Downloaded [%s] to [%s] in %d ms", remote.Text(), local.Text(), int(watch.elapsed())));
        if (FScope.Options.Contains(TFTPMirrorOption::MirrorDateTime) && node.FDate) {
            try {
                SetFileTimes(local, TFileTime(std::chrono::milliseconds(*node.FDate)));
            } catch (const std::exception&) {
                // A time that cannot be set leaves the file as it is.
            }
        }
        return true;
    }

    TFTPMirrorAction& FAction;
    IFTPConnectionObject& FConnection;
    const TFTPDiffScope& FScope;
};

} // namespace

bool TFTPMirrorAction::RunWalk(IFTPConnectionObject& connection, TFTPTreeNode& root, const TFTPDiffScope& scope,
                               int setDateSkew)
{
    std::unique_ptr<TFTPTreeVisitor> walk;
    if (scope.Operation == TFTPMirrorOperation::moLocalToRemote) {
        FDirection = TFtpDirection::Upload;
        LogInfo("Uploading Files...");
        walk = std::make_unique<TFTPTreeVisitorActionRemoteDifferences>(*this, connection, scope, setDateSkew);
    } else {
        FDirection = TFtpDirection::Download;
        LogInfo("Downloading Files...");
        walk = std::make_unique<TFTPTreeVisitorActionLocalDifferences>(*this, connection, scope);
    }
    walk->FOnCheckContinuation = [this] { return CheckNOOPandOperationAborted(); };
    return root.Accept(*walk, TRecursionMethod::trmTailRecursion, TVisitorDirection::tvdVisitChildren);
}

// ----- Progress

void TFTPMirrorAction::BindProgress(IFTPConnectionObject& connection, bool bind)
{
    connection.SetOnWorkBegin(bind ? TFTPWorkBeginEvent([this](TFtpDirection mode, std::int64_t size) { OnWorkBegin(mode, size); })
                                   : TFTPWorkBeginEvent());
    connection.SetOnWork(bind ? TFTPWorkEvent([this](TFtpDirection mode, std::int64_t count) { OnWork(mode, count); })
                              : TFTPWorkEvent());
    connection.SetOnWorkEnd(bind ? TFTPWorkEndEvent([this](TFtpDirection mode) { OnWorkEnd(mode); }) : TFTPWorkEndEvent());
}

void TFTPMirrorAction::OnWorkBegin(TFtpDirection mode, std::int64_t size)
{
    if (mode != FDirection)
        return;
    FLastReport.invalidate();
    FLastPercentage = 0;
    FFileSize = size;
    if (FProgress.Enabled && FProgress.Mode == TFileTransferProgressMode::OnFilePercentage)
        FTransferStarted.start();
}

void TFTPMirrorAction::OnWork(TFtpDirection mode, std::int64_t count)
{
    if (mode == FDirection && (!FLastReport.isValid() || FLastReport.elapsed() >= 1000))
        Report(false, count);
}

void TFTPMirrorAction::OnWorkEnd(TFtpDirection mode)
{
    if (mode != FDirection)
        return;
    Report(FProgress.Enabled, FFileSize);
    FFinishedBytes += FFileSize;
}

void TFTPMirrorAction::Report(bool forced, std::int64_t count)
{
    FLastReport.start();
    const bool perFile = FProgress.Enabled && FProgress.Mode == TFileTransferProgressMode::OnFilePercentage;
    const std::int64_t total = perFile ? FFileSize : FTotalBytes;
    const std::int64_t done = perFile ? count : FFinishedBytes + count;
    const double elapsed = FTransferStarted.isValid() ? FTransferStarted.elapsed() / 1000.0 : 0;
    if (elapsed > 0)
        FSpeed = std::llround(double(done) / elapsed);
    const int percentage = total > 0 ? int(std::lround(double(done) * 100 / double(total))) : 0;
    const QString text = Format("%s %s : %s speed : %s/s %s/%s (%d%%) Transfered%s", "Prog:",
                                QDateTime::currentDateTime().toString("dd/MM/yyyy h:mm:ss AP"),
                                FDirection == TFtpDirection::Download ? "Download" : "Upload", ReadableSize(FSpeed),
                                ReadableSize(done), ReadableSize(total), percentage, "");
    SendProgress(text, percentage);
    if (!FProgress.Enabled)
        return;
    bool due = forced;
    if (!due && FProgress.Mode == TFileTransferProgressMode::OnTimeElapsed)
        due = !FLastLogged.isValid() || FLastLogged.elapsed() > std::int64_t(FProgress.TimeInterval);
    else if (!due)
        due = percentage > FLastPercentage + int(FProgress.PercentageInterval);
    if (due) {
        SendFTPMessage(text);
        FLastLogged.start();
        FLastPercentage = percentage;
    }
}

// ----- The operation

namespace {

class TMirrorTimeout : public TObject, public IJQTimeoutTarget {
public:
    explicit TMirrorTimeout(TFTPMirrorAction& action) : FAction(action) {}
    int GetTimeoutLength() const override { return int(FAction.TimeoutLength); }
    void DoTimeout() override { FAction.DoTimeout(); }

private:
    TFTPMirrorAction& FAction;
};

std::int64_t ChangedBytes(TFTPTreeNode& root)
{
    std::int64_t total = 0;
    root.Accept(
        [&total](TFTPTreeNode& node) {
            if (node.FIsFile && node.FDifference == TFTPItemDiff::tfaChanged && node.FSize > 0)
                total += node.FSize;
            return true;
        },
        TRecursionMethod::trmHeadRecursion, TVisitorDirection::tvdVisitChildren);
    return total;
}

} // namespace

QStringList MirrorFailureLines(const std::exception& error)
{
    if (const auto* reply = dynamic_cast<const EFtpReplyError*>(&error))
        return {Format("FTP Mirror failed with reply error [%s] and response code [%d].", reply->Reply().Text(), reply->Code()),
                "Reply errors are typically caused by the server responding to a request incorrectly."};
    // A server that stays silent on the command channel, typically during a long transfer.
    if (dynamic_cast<const ENetTimeout*>(&error))
        return {"A read timeout has occurred on the command channel.\r\nRead timeouts can occur due to long periods of the "
                "command channel not being active, e.g. when uploading a large file.\r\nThere are two ways to stop this "
                "from occuring. \r\n1. Activate the NOOPs for the ftp connection with an appropriate timing.\r\n2. Check "
                "firewall and ftp server settings. They should allow command channels to be dormant for the required "
                "period of time."};
    if (const auto* socket = dynamic_cast<const ENetError*>(&error))
        return {Format("FTP Mirror failed with socket error [%s].", socket->Message()),
                "Socket errors are typically caused by the server disconnecting, or a firewall interrupting the connection."};
    return {"FTP Mirror failed. " + MessageOf(error)};
}

void TFTPMirrorAction::ReportError(const std::exception& error)
{
    for (const QString& line : MirrorFailureLines(error))
        LogError(line);
}

bool TFTPMirrorAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    FStopped = false;
    FConnectionInUse = &connection;
    FProgress = {.Mode = LoggingOptions->ProgressLoggingMode,
                 .Enabled = LoggingOptions->ProgressLoggingEnabled,
                 .PercentageInterval = LoggingOptions->ProgressPercInterval,
                 .TimeInterval = LoggingOptions->ProgressMillisecondInterval};
    FTotalBytes = FFinishedBytes = FFileSize = FSpeed = 0;
    FLastPercentage = 0;
    struct TInUse {
        TFTPMirrorAction& Action;
        ~TInUse() { Action.FConnectionInUse = nullptr; }
    } inUse{*this};
    const std::optional<TPath> local = ExpandLocalDir("Local Directory %1 does not exist.");
    if (!local)
        return false;
    if (MirrorOperation != TFTPMirrorOperation::moLocalToRemote && MirrorOperation != TFTPMirrorOperation::moRemoteToLocal)
        return Fail("Invalid Mirror Operation");
    FLogger = {this, LogFiles};
    std::unique_ptr<TTimeoutMonitorThread> monitor;
    if (EnableTimeout)
        monitor = std::make_unique<TTimeoutMonitorThread>(Create<TMirrorTimeout>(*this));
    bool failed = false, transferFailed = false;
    QString remembered;
    try {
        remembered = connection.GetRemoteDir();
        failed = !Mirror(connection, *local, transferFailed);
    } catch (const std::exception& error) {
        failed = true;
        if (!IsOperationAborted())
            ReportError(error);
    }
    BindProgress(connection, false);
    connection.ListingChanged();
    monitor.reset();
    FLogger = {};
    if (IsOperationAborted() || IsTerminated())
        return Fail("FTP Mirror aborted");
    if (failed)
        return false;
    // Also after a failed walk, so that the actions that follow on this connection find it where they left it.
    try {
        connection.ChangeDir(remembered);
    } catch (const std::exception&) {
        // Where the connection stands afterwards is a courtesy.
    }
    return !transferFailed && Succeed("FTP Mirror succeeded");
}

bool TFTPMirrorAction::Mirror(IFTPConnectionObject& connection, const TPath& local, bool& transferFailed)
{
    TFTPDiffScope scope;
    int setDateSkew = 0;
    if (!PrepareScope(connection, local, scope, setDateSkew))
        return false;
    std::unique_ptr<TFTPTreeNode> root = CreateFTPDifferencesTree(connection, scope);
    if (!root)
        return false; // Nothing is sent or deleted on a tree that was not built or marked whole.
    QElapsedTimer watch;
    watch.start();
    BindProgress(connection, true);
    FTransferStarted.start();
    FTotalBytes = ChangedBytes(*root);
    FLastLogged.start();
    FLastPercentage = 0;
    if (RunWalk(connection, *root, scope, setDateSkew)) {
        if (!IsOperationAborted())
            LogInfo(Format("Mirror completed in [%d] ms", int(watch.elapsed())));
        return true;
    }
    LogError("FTP Mirror failed. ");
    transferFailed = true;
    return true;
}

} // namespace Quillax
