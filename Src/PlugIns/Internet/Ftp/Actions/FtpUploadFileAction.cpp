#include "PlugIns/Internet/Ftp/Actions/FtpUploadFileAction.h"

#include "Platform/Files/Folder.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Ftp/Upload/FtpUploadOperations.h"
#include "PlugIns/Internet/Ftp/Upload/LocalFileLists.h"

#include <cmath>

namespace Quillax {

void TFTPUploadFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.upload.file").ActionName("FTP Upload").Help(6180, "Plugins/FTPActions.html");
    type.Property("UseFileSpec", &Self::UseFileSpec).Caption("Use File Spec");
    type.Property("LocalDir", &Self::LocalDir).Caption("Local Directory");
    type.Property("FileSpec", &Self::FileSpec).Caption("File Spec");
    type.Property("Recursive", &Self::Recursive);
    type.Property("FileSetName", &Self::FileSetName).Caption("File Set");
    type.Property("RemoteFile", &Self::RemoteFile).Caption("Remote File");
    type.Property("FailIfNoFiles", &Self::FailIfNoFiles).Caption("Fail If No Files");
    type.Property("CheckFileSizes", &Self::CheckFileSizes).Caption("Check File Sizes");
    type.Property("RetryIfUploadFails", &Self::RetryIfUploadFails).Caption("Retry If Upload Fails");
    type.Property("UpdateOnly", &Self::UpdateOnly).Caption("Update Only");
    type.Property("ServerClockSkew", &Self::ServerClockSkew).Caption("Server Clock Skew");
    type.Property("AutoUpdateSkew", &Self::AutoUpdateSkew).Caption("Auto Update Skew");
    type.Property("ForceNextClockSkewUpdate", &Self::ForceNextClockSkewUpdate).Caption("Force Next Clock Skew Update");
    type.Property("AllowGap", &Self::AllowGap).Caption("Allow Gap");
    type.Property("GapLength", &Self::GapLength).Caption("Gap Length");
    type.Property("ThrottleUpload", &Self::ThrottleUpload).Caption("Throttle Upload");
    type.Property("ThrottleSpeed", &Self::GetThrottleSpeed, &Self::SetThrottleSpeed).Caption("Throttle Speed");
}

QString TFTPUploadFileAction::GetFormattedDescription() const
{
    return Inherited::GetFormattedDescription() + " [ " + (UseFileSpec ? FileSpec : FileSetName) + " ]";
}

bool TFTPUploadFileAction::Validate(TJQActionValidationError& errors)
{
    return errors.Check(UseFileSpec || !FileSetName.isEmpty(), "File Set", "A File Set must be specified");
}

std::optional<TFTPItemList> TFTPUploadFileAction::CollectFiles(QString& pattern)
{
    TFtpLocalFiles files(*this);
    if (!UseFileSpec) {
        if (FileSetName.isEmpty())
            throw EFtpError("FileSet Name not specified!");
        std::optional<TFTPItemList> items = files.FromFileSet(FileSetName);
        // A file set that is not there fails the upload whatever `FailIfNoFiles` says.
        if (!items)
            throw EFtpError("Could not find File Set: " + FileSetName);
        return items;
    }
    QString folder, spec;
    if (!TryExpandExpression("Local upload directory", LocalDir, folder, true) ||
        !TryExpandExpression("Filespec", FileSpec, spec, true))
        return {};
    const TFileSpec split(IncludeTrailingPathDelimiter(folder) + spec);
    pattern = IncludeTrailingPathDelimiter(folder) + spec;
    return files.FromDirectoryAndFileSpec(split.Folder(), split.Mask(), Recursive, nullptr);
}

bool TFTPUploadFileAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    FTotalSize = 0;
    FMeter.SetExpected(0);
    FPercent = 0;
    FStarted.start();
    std::optional<QString> origin;
    bool result = false;
    try {
        origin = connection.GetRemoteDir();
        const TTransferScope scope(*this, connection);
        result = Upload(connection);
    } catch (const std::exception& error) {
        LogError("Upload failed.");
        LogError(MessageOf(error));
        result = false;
    }
    if (origin && !IsOperationAborted()) {
        try {
            connection.ChangeDir(*origin);
        } catch (const std::exception&) {
            // The upload's own outcome is what counts.
        }
    }
    return result;
}

bool TFTPUploadFileAction::Upload(IFTPConnectionObject& connection)
{
    QString remoteName;
    if (!TryExpandExpression("Remote filename", RemoteFile, remoteName, false))
        return false;
    remoteName = remoteName.trimmed();
    QString pattern;
    std::optional<TFTPItemList> items = CollectFiles(pattern);
    if (!items)
        return false;
    if (items->empty()) {
        if (FailIfNoFiles)
            throw EFtpError(UseFileSpec ? "File " + ShownEscaped(pattern) + " not found!"
                                        : "Fileset " + FileSetName + " returned no files!");
        return Succeed(UseFileSpec ? "No files matched the filespec." : "The fileset is empty.");
    }
    SortByRelativePath(*items);
    for (const TFTPItem& item : *items)
        FTotalSize += item.IsFile() ? item.Size : 0;
    LogInfo("Total upload size will be " + ReadableSize(FTotalSize));
    const QString remoteDir = connection.GetRemoteDir();
    TFtpUploader uploader(*this, connection);
    if (items->size() == 1) {
        uploader.UploadFileRenamed(items->front(), remoteDir, remoteName);
    } else {
        if (!remoteName.isEmpty())
            LogInfo("Remote filename ignored since multiple files will be uploaded");
        // A stop or time-out between two files leaves the rest unsent: that is no success.
        if (!uploader.UploadFiles(*items, remoteDir))
            return false;
    }
    return !IsOperationAborted() && !IsTerminated();
}

void TFTPUploadFileAction::OnWorkBegin(TFtpDirection, std::int64_t expected)
{
    ClearTimedOut();
    FMeter.Begin(expected);
}

void TFTPUploadFileAction::OnWork(TFtpDirection, std::int64_t done)
{
    FMeter.Advance(done);
}

void TFTPUploadFileAction::OnWorkEnd(TFtpDirection)
{
    FMeter.End();
}

TTransferLine TFTPUploadFileAction::ProgressLine(TTransferMeter::TMoment moment, const TTransferMeter& meter)
{
    // The line goes back to nought only before the first file, and at the end where no total gives a percentage.
    const QString nought = "Upload speed : 0.00 KB/s";
    if (moment == TTransferMeter::TMoment::Begin)
        return {UploadedBytes == 0 ? nought : QString(), 0};
    if (moment == TTransferMeter::TMoment::End)
        return {FTotalSize == 0 ? nought : QString(), 0};
    // Of the whole upload, all its files together.
    const std::int64_t sent = UploadedBytes + meter.Done();
    const std::int64_t overall = std::max<std::int64_t>(FTotalSize, meter.Expected());
    const double elapsed = FStarted.elapsed() / 1000.0;
    const std::int64_t speed = elapsed > 0 ? std::llround(sent / elapsed) : 0;
    if (overall > 0)
        FPercent = int(std::lround(double(sent) / double(overall) * 100));
    return {"Upload speed : " + ReadableSize(speed) + "/s,  " + ReadableSize(sent) + "/" + ReadableSize(overall) +
                " Transferred",
            FPercent};
}

void TFTPUploadFileAction::OnTimeout()
{
    SendFTPMessage("FTP Upload Timed Out after " + QString::number(TimeoutLength) + " minutes.");
    SendFTPMessage(QString::number(FMeter.Done()) + " / " + QString::number(FMeter.Expected()) + " bytes sent.");
    TerminateAction();
}

} // namespace Quillax
