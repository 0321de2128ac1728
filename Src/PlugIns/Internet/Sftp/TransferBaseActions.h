#pragma once

#include "PlugIns/Internet/Sftp/BaseAction.h"
#include "Platform/Files/Path.h"

namespace Quillax {

/// The settings that the upload actions share, and the upload of a list of local files below one base folder.
class TSFTPUploadBaseAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPUploadBaseAction, TSFTPBaseAction);

public:
    bool Overwrite = true;
    TSFTPCaseConversion CaseConvert = TSFTPCaseConversion::ccNone;

protected:
    /// Uploads each file to its path below `localBase`, under `remotePath`, inside the message group that the
    /// caller opened, which it closes. Ends at the first failure.
    bool UploadFileList(ISFTPConnectionObject& connection, const QString& localBase, const std::vector<TPath>& files,
                        const QString& remotePath);
    /// One file, whole: the server writes it in place, so a stop waits for the file while it moves, and ends the
    /// upload as a terminate would once nothing has moved for `StalledTransferGrace`. A stop that came before it
    /// fails it with "Stopped".
    void UploadWhole(ISFTPConnectionObject& connection, const QString& local, const QString& remote);
    /// Longer paths first, equal lengths in ascending order whatever their case.
    static void SortForUpload(std::vector<TPath>& files);
};

/// The settings that the download actions share.
class TSFTPDownloadBaseAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPDownloadBaseAction, TSFTPBaseAction);

public:
    bool Overwrite = true;
};

/// The older integer form of a case conversion; one that is out of range changes nothing.
void SetCaseConversion(TSFTPCaseConversion& conversion, int ordinal);

/// The way from `base` to `file`, with "/" between its names; a file outside `base` keeps its whole folder.
QString RelativeUploadPath(const QString& base, const QString& file);

} // namespace Quillax
