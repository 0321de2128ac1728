#include "PlugIns/Internet/Ftp/Actions/FtpDownloadFileAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

void TFTPDownloadFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.file.download").ActionName("FTP Download file");
    type.Property("FileName", &Self::FileName).Caption("File Name");
    type.Property("DownloadDir", &Self::DownloadDir).Caption("Download Directory");
    type.Property("UseFileName", &Self::UseFileName).Caption("Use File Name");
    type.Property("DownloadFileName", &Self::DownloadFileName).Caption("Download File Name");
    type.Property("AllowOverwrite", &Self::AllowOverwrite).Caption("Allow Overwrite");
    type.Property("AllowResume", &Self::AllowResume).Caption("Allow Resume");
}

bool TFTPDownloadFileAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    if (IsOperationAborted())
        return false;
    try {
        return Download(connection);
    } catch (const std::exception& error) {
        LogError("File Download failed.");
        LogError(MessageOf(error));
        return false;
    }
}

bool TFTPDownloadFileAction::Download(IFTPConnectionObject& connection)
{
    QString remote, folder, local;
    if (!TryExpandExpression("Remote filename", FileName, remote, true) ||
        !TryExpandExpression("Download directory", DownloadDir, folder, true))
        return false;
    // A remote path is saved under its name part, in the download folder.
    if (UseFileName)
        local = ExtractFileName(remote);
    else if (!TryExpandExpression("Local filename", DownloadFileName, local, true))
        return false;
    // A name that ends in a separator, "." or ".." is a folder's: the server is not asked for a file to put there.
    if (const QString name = ExtractFileName(local); name.isEmpty() || name == u"." || name == u"..")
        return Fail("No file name to save the download under: " + ShownEscaped(UseFileName ? remote : local));
    FMeter.SetExpected(connection.GetFileSize(remote));
    const TPath path = IncludeTrailingPathDelimiter(folder) + local;
    bool overwrite = AllowOverwrite, resume = AllowResume;
    if (overwrite && resume) {
        if (const auto existing = FindStatus(path); existing && existing->Kind == TFileKind::File) {
            if (FMeter.Expected() > existing->Size) {
                LogInfo("(Both resume & overwrite are enabled. Incomplete local file will be resumed.)");
                overwrite = false;
            } else {
                LogInfo("(Both resume & overwrite are enabled. Intact local file will be overwritten.)");
                resume = false;
            }
        }
    }
    std::int64_t received = 0;
    {
        const TTransferScope scope(*this, connection);
        // A stop ends the transfer at once: the run is over, and a large file would hold it up.
        received = connection.DownloadFile(remote, path, overwrite, resume, FMeter.Expected(), &StopEvent());
    }
    if (IsOperationAborted() || IsTerminated())
        return false;
    return Succeed("File Downloaded : " + QString::number(received) + " bytes");
}

void TFTPDownloadFileAction::OnWorkBegin(TFtpDirection, std::int64_t expected)
{
    FMeter.Begin(expected);
}

void TFTPDownloadFileAction::OnWork(TFtpDirection, std::int64_t done)
{
    FMeter.Advance(done);
}

void TFTPDownloadFileAction::OnWorkEnd(TFtpDirection)
{
    FMeter.End();
}

void TFTPDownloadFileAction::OnTimeout()
{
    SendFTPMessage("FTP Download Timed Out after " + QString::number(TimeoutLength) + " minutes.");
    SendFTPMessage(QString::number(FMeter.Done()) + " / " + QString::number(FMeter.Expected()) + " bytes downloaded.");
    TerminateAction();
}

} // namespace Quillax
