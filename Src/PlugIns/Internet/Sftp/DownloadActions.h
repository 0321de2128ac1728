#pragma once

#include "PlugIns/Internet/Sftp/TransferBaseActions.h"

namespace Quillax {

/// Downloads one remote file; a local path without an extension is the folder that gets it under its own name.
class TSFTPDownloadFileAction : public TSFTPDownloadBaseAction {
    QUILLAX_CLASS(TSFTPDownloadFileAction, TSFTPDownloadBaseAction);

public:
    QString RemoteFile;
    QString LocalFile;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

/// Downloads the files of a remote folder that match a mask, and with `Recursive` its tree.
class TSFTPDownloadFilesAction : public TSFTPDownloadBaseAction {
    QUILLAX_CLASS(TSFTPDownloadFilesAction, TSFTPDownloadBaseAction);

public:
    QString LocalPath;
    QString RemotePath;
    QString RemoteMask;
    bool Recursive = false;
    TSFTPCaseConversion CaseConvert = TSFTPCaseConversion::ccNone;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

} // namespace Quillax
