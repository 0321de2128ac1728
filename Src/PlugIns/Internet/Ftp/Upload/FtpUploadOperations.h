#pragma once

// Uploads a list of local items into a remote folder tree, making the remote folders on the way and changing folder
// only where the next item needs it.

#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"
#include "PlugIns/Internet/Ftp/Upload/FtpItem.h"

namespace Quillax {

class TFTPBaseAction;

class TFtpUploader {
public:
    /// Starts out in the connection's current folder.
    TFtpUploader(TFTPBaseAction& action, IFTPConnectionObject& connection);

    bool LogEachFile = true;
    bool CreateDirectories = true;
    /// Sets each uploaded file's time on the server, from the local time plus `SkewSeconds`.
    bool MirrorDate = false;
    bool SkipSkewCheck = false;
    int SkewSeconds = 0;

    /// Into `remoteDir`, in list order. False when a stop or terminate came before the last item.
    bool UploadFiles(const TFTPItemList& items, const QString& remoteDir);
    /// At its own place below `remoteDir`.
    void UploadFileToDir(const TFTPItem& item, const QString& remoteDir);
    /// Under `remoteName`, a name or a relative path ("/" or "\" between folders), below `remoteDir`.
    void UploadFileRenamed(const TFTPItem& item, const QString& remoteDir, const QString& remoteName);
    void UploadFile(const TFTPItem& local, const TFTPItem& remote, const QString& root);

private:
    /// From the current relative folder to `target`: CDUP out of what differs, then MKD (a 550 is a folder that is
    /// there) and CWD into each further component.
    void WalkTo(const QStringList& target);
    void StoreFile(const TFTPItem& local, const TFTPItem& remote);

    TFTPBaseAction& FAction;
    IFTPConnectionObject& FConnection;
    QString FCurrentFull;
    QStringList FCurrentRelative;
};

} // namespace Quillax
