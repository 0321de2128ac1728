#pragma once

#include "PlugIns/Internet/Ftp/Actions/FtpTransferAction.h"
#include "PlugIns/Internet/Common/TransferMeter.h"

namespace Quillax {

/// Fetches one remote file into a local folder, resuming or overwriting as it is told.
class TFTPDownloadFileAction : public TFTPTransferAction {
    QUILLAX_CLASS(TFTPDownloadFileAction, TFTPTransferAction);

public:
    QString FileName;
    QString DownloadDir;
    bool UseFileName = false;
    QString DownloadFileName;
    bool AllowOverwrite = false;
    bool AllowResume = false;

    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " [ " + FileName + " ]";
    }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
    void OnWorkBegin(TFtpDirection mode, std::int64_t expected) override;
    void OnWork(TFtpDirection mode, std::int64_t done) override;
    void OnWorkEnd(TFtpDirection mode) override;
    void OnTimeout() override;

private:
    bool Download(IFTPConnectionObject& connection);

    TTransferMeter FMeter{*this, "Download", TTransferMeter::TSizeShown::Always};
};

} // namespace Quillax
