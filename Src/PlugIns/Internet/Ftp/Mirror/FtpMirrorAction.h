#pragma once

// Makes a remote folder match a local one, or a local folder match a remote one, over a named FTP connection.

#include "Core/Interfaces/ActionCapabilities.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorOptions.h"

#include <QElapsedTimer>

#include <atomic>

namespace Quillax {

/// The error lines with which a mirror that an error ended reports it: reply, socket and read time-out errors each
/// with their advice.
QStringList MirrorFailureLines(const std::exception& error);

class TFTPMirrorAction : public TFTPDiffBaseAction, public IJQTimeoutAction {
    QUILLAX_CLASS(TFTPMirrorAction, TFTPDiffBaseAction);

public:
    TFTPMirrorAction();

    bool EnableTimeout = false;
    unsigned TimeoutLength = 10; ///< Minutes.
    TRef<TFTPRetryOptions> RetryOptions;
    TRef<TFTPLoggingOptions> LoggingOptions;

    bool GetEnableTimeout() const override { return EnableTimeout; }
    void SetEnableTimeout(bool enable) override { EnableTimeout = enable; }
    unsigned GetTimeoutLength() const override { return TimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { TimeoutLength = minutes; }
    bool GetCanTimeout() const override { return true; }

    QString GetFormattedDescription() const override;
    void StopSignalled() override;
    bool CheckNOOPandOperationAborted() override;
    bool ExcludeItem(const QString& root, const QString& directory, const QStringList& extensions,
                     const QStringList& exclusions, const QString& name, bool isFolder) override;
    using TFTPDiffBaseAction::ExcludeItem;

    /// On the time-out monitor's thread.
    void DoTimeout();

    // ----- For the transfer walks

    bool StoppedOrAborted() const { return FStopped || IsOperationAborted() || IsTerminated(); }
    /// One file up, with the retries that the retry options allow.
    bool UploadWithRetries(IFTPConnectionObject& connection, const TPath& local, const TFtpPath& remoteFolder,
                           const QByteArray& remoteName, std::int64_t expected);
    void LogTransfer(const QString& text) { FLogger.FileTransfer(text); }

protected:
    bool Validate(TJQActionValidationError& errors) override;
    bool DoFTPOperation(IFTPConnectionObject& connection) override;

private:
    bool Mirror(IFTPConnectionObject& connection, const TPath& local, bool& transferFailed);
    bool RunWalk(IFTPConnectionObject& connection, TFTPTreeNode& root, const TFTPDiffScope& scope, int setDateSkew);
    void ReportError(const std::exception& error);
    bool Reconnect(IFTPConnectionObject& connection, const TFtpPath& folder, const QString& retryText);
    /// Spends retries, up to `max` in all, until a reconnect into `folder` holds; false when they run out or a stop
    /// comes during a pause. `retryText` names the retry that held.
    bool RetryConnection(IFTPConnectionObject& connection, const TFtpPath& folder, const QString& name, int max,
                         int& retries, QString& retryText);
    std::int64_t ReadSize(IFTPConnectionObject& connection, const TFtpPath& path, const QString& retryText,
                          std::int64_t expected);
    void Pause(int milliSeconds);

    void OnWorkBegin(TFtpDirection mode, std::int64_t size);
    void OnWork(TFtpDirection mode, std::int64_t count);
    void OnWorkEnd(TFtpDirection mode);
    void Report(bool forced, std::int64_t count);
    void BindProgress(IFTPConnectionObject& connection, bool bind);

    TFTPLogger FLogger;
    IFTPConnectionObject* FConnectionInUse = nullptr;
    TFileTransferProgressLogging FProgress;
    std::atomic<bool> FStopped = false;
    TFtpDirection FDirection = TFtpDirection::Upload;
    QElapsedTimer FTransferStarted;
    std::int64_t FTotalBytes = 0;
    std::int64_t FFinishedBytes = 0;
    std::int64_t FFileSize = 0;
    std::int64_t FSpeed = 0;
    QElapsedTimer FLastReport;
    QElapsedTimer FLastLogged;
    int FLastPercentage = 0;
    // Not reset between operations.
    QElapsedTimer FNoopTick;
    std::int64_t FNoopGathered = 0;
};

} // namespace Quillax
