#pragma once

#include "PlugIns/Internet/Common/TransferMeter.h"
#include "PlugIns/Internet/Ftp/Actions/FtpTransferAction.h"
#include "PlugIns/Internet/Ftp/Upload/FtpItem.h"

#include <QElapsedTimer>

namespace Quillax {

/// Sends local files, from a folder and pattern or from a file set, into the current remote folder.
class TFTPUploadFileAction : public TFTPTransferAction {
    QUILLAX_CLASS(TFTPUploadFileAction, TFTPTransferAction);

public:
    bool UseFileSpec = true;
    QString LocalDir;
    QString FileSpec;
    bool Recursive = false;
    QString FileSetName;
    QString RemoteFile;
    bool FailIfNoFiles = true;
    // Stored and edited only: no upload reads them.
    bool CheckFileSizes = false;
    bool RetryIfUploadFails = false;
    bool UpdateOnly = false;
    int ServerClockSkew = 0;
    bool AutoUpdateSkew = true;
    bool ForceNextClockSkewUpdate = true;
    bool AllowGap = true;
    int GapLength = 5;
    bool ThrottleUpload = false;

    int GetThrottleSpeed() const { return FThrottleSpeed; }
    void SetThrottleSpeed(int speed) { FThrottleSpeed = std::max(speed, 4); }

    QString GetFormattedDescription() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
    void OnWorkBegin(TFtpDirection mode, std::int64_t expected) override;
    void OnWork(TFtpDirection mode, std::int64_t done) override;
    void OnWorkEnd(TFtpDirection mode) override;
    void OnTimeout() override;

private:
    bool Upload(IFTPConnectionObject& connection);
    /// Nothing when the expansion failed, which has logged why.
    std::optional<TFTPItemList> CollectFiles(QString& pattern);
    TTransferLine ProgressLine(TTransferMeter::TMoment moment, const TTransferMeter& meter);

    int FThrottleSpeed = 128;
    std::int64_t FTotalSize = 0;
    int FPercent = 0;
    QElapsedTimer FStarted;
    /// Of the file in flight. Its line tells of the whole upload.
    TTransferMeter FMeter{*this, [this](TTransferMeter::TMoment moment, const TTransferMeter& meter) {
                              return ProgressLine(moment, meter);
                          }};
};

} // namespace Quillax
