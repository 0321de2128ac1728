#pragma once

#include "PlugIns/Internet/Sftp/TransferBaseActions.h"

namespace Quillax {

/// Uploads one local file; a destination that is empty or ends with a separator gets the source's name.
class TSFTPUploadFileAction : public TSFTPUploadBaseAction {
    QUILLAX_CLASS(TSFTPUploadFileAction, TSFTPUploadBaseAction);

public:
    QString SourceFile;
    QString DestinationFile;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

/// Uploads the files of a folder that match a mask, keeping the tree below it.
class TSFTPUploadFilesAction : public TSFTPUploadBaseAction {
    QUILLAX_CLASS(TSFTPUploadFilesAction, TSFTPUploadBaseAction);

public:
    QString LocalPath;
    QString LocalMask;
    QString RemotePath;
    bool CaseSensitive = false;
    bool Recursive = false;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;

private:
    std::vector<TPath> FindLocalFiles(const QString& folder, const QString& mask) const;
};

/// Uploads the files of a file set, keeping the tree below its base folder.
class TSFTPUploadFilesetAction : public TSFTPUploadBaseAction {
    QUILLAX_CLASS(TSFTPUploadFilesetAction, TSFTPUploadBaseAction);

public:
    QString FileSetName;
    QString DestinationDirectory;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
    bool Validate(TJQActionValidationError& errors) override;
};

} // namespace Quillax
