// How a mirror's upload survives a broken transfer: a pause, a reconnect into the same folder, the server's size of
// the file, and a resume or a new attempt, as the retry options allow.

#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Common/TlsFallback.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

void TFTPMirrorAction::Pause(int milliSeconds)
{
    // What else ends a mirror comes on its own thread between waits; a stop, a terminate or the time-out ends this one.
    if (!StoppedOrAborted())
        Wait(TMilliseconds(std::max(0, milliSeconds)));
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
    LogWarning(retryText + " : Changing directory to [" + ShownEscaped(folder.Text()) + "]");
    QString now;
    try {
        connection.Client().ChangeDir(folder);
        now = connection.GetRemoteDir();
    } catch (const std::exception& error) {
        LogWarning(retryText + " : Changed directory errored with [" + MessageOf(error) + "]");
    }
    LogWarning(retryText + " : Directory now [" + ShownEscaped(now) + "]");
    if (IncludeTrailingPathDelimiter(now).compare(IncludeTrailingPathDelimiter(folder.Text()), Qt::CaseInsensitive) ==
        0)
        return true;
    LogWarning(retryText + " : Changed to upload directory failed.");
    return false;
}

std::int64_t TFTPMirrorAction::ReadSize(IFTPConnectionObject& connection, const TFtpPath& path,
                                        const QString& retryText, std::int64_t expected)
{
    LogWarning(Format("%s : Retrieving [%s] size. Expecting [%s].", retryText, ShownEscaped(path.Text()),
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

bool TFTPMirrorAction::RetryConnection(IFTPConnectionObject& connection, const TFtpPath& folder, const QString& name,
                                       int max, int& retries, QString& retryText)
{
    while (retries < max) {
        ++retries;
        retryText = Format("Upload retry [%d] of [%d] for [%s]", retries, max, name);
        LogWarning(retryText);
        if (RetryOptions->EnableRetryDelay) {
            LogWarning(
                Format("%s : Delaying for [%d] ms before attempting reconnect.", retryText, RetryOptions->RetryDelay));
            Pause(RetryOptions->RetryDelay);
            if (StoppedOrAborted())
                return false;
        }
        if (Reconnect(connection, folder, retryText))
            return true;
    }
    return false;
}

bool TFTPMirrorAction::UploadWithRetries(IFTPConnectionObject& connection, const TPath& local,
                                         const TFtpPath& remoteFolder, const QByteArray& remoteName,
                                         std::int64_t expected)
{
    const int max = std::max(1, RetryOptions->RetryTransferOnAllErrors ? RetryOptions->TransferMaxRetries : 0);
    // As the messages show it.
    const QString name = ShownEscaped(QString::fromUtf8(remoteName));
    const TFtpPath remote = RemotePath(remoteFolder.Text(), {}, remoteName);
    const auto uploaded = [&](const QElapsedTimer& attempt) {
        LogTransfer(Format("Uploaded [%s] to [%s] in %d ms", local.Shown(), ShownEscaped(remote.Text()),
                           int(attempt.elapsed())));
        return true;
    };
    // Each round is one attempt, then the retries that bring the connection back and ask the server's size of the
    // file. When the retries run out that size is the last word: the file may have arrived whole after all.
    int retries = 0;
    std::optional<std::int64_t> resumeAt;
    for (;;) {
        if (resumeAt)
            LogTransfer(
                Format("Resuming [%s] to [%s] at [%s].", local.Shown(), name, QString::number(*resumeAt) + " bytes"));
        else
            LogTransfer(Format("Uploading [%s] to [%s].", local.Shown(), name));
        // Whether this attempt's STOR was accepted: only then is what the server holds now this attempt's work.
        bool started = false;
        QElapsedTimer attempt;
        attempt.start();
        try {
            TFileStream source(local, TOpenMode::Read);
            connection.Client().Store(source, TFtpPath(remoteName), resumeAt.value_or(0));
            return uploaded(attempt);
        } catch (const EFtpTransferError& error) {
            started = error.Started();
            LogInfo(Format("Uploading [%s] failed : [%s].", name, error.Message()));
        } catch (const std::exception& error) {
            LogInfo(Format("Uploading [%s] failed : [%s].", name, MessageOf(error)));
        }
        // A terminate or a time-out ends the upload: no reconnect, no second attempt.
        if (StoppedOrAborted())
            return false;
        QString retryText;
        if (!RetryConnection(connection, remoteFolder, name, max, retries, retryText))
            return false;
        resumeAt.reset();
        const std::int64_t size = ReadSize(connection, remote, retryText, expected);
        // No file, or one that a refused STOR left as it was: the next attempt stores from the start.
        if (size >= 0 && started) {
            if (size == expected) {
                LogWarning(Format("%s : File [%s] has expected size [%s]. Upload complete.", retryText, name,
                                  QString::number(size) + " bytes"));
                return uploaded(attempt);
            }
            LogWarning(
                Format("%s : File [%s] size [%s] does not match.", retryText, name, QString::number(size) + " bytes"));
            if (RetryOptions->ResumeOnFailedTransfer && size < expected)
                resumeAt = size;
        }
        if (retries >= max)
            return false;
    }
}

} // namespace Quillax
