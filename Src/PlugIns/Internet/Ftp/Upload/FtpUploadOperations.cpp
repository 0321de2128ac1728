/*
 * Uploads items over one connection while keeping a record of the folder the server is in.
 * UploadFiles sets the starting folder and passes items through UploadFileToDir to UploadFile,
 * which calls WalkTo when the folder changes and StoreFile when the item is a file. The record
 * consists of the components below the root and a full path for the log. It has to match the
 * connection's real folder, so nothing else may change that folder between two uploads.
 */
#include "PlugIns/Internet/Ftp/Upload/FtpUploadOperations.h"

#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"
#include "Platform/Text/ControlEscape.h"

#include <QElapsedTimer>

namespace Quillax {

namespace {

QString Joined(const QString& root, const QStringList& relative)
{
    QString path = root;
    // Adds a slash only where one is missing: "/" with "a" gives "/a", and "/srv" with "a" gives
    // "/srv/a".
    for (const QString& component : relative)
        path += (path.endsWith(u'/') ? u""_s : u"/"_s) + component;
    return path;
}

} // namespace

TFtpUploader::TFtpUploader(TFTPBaseAction& action, IFTPConnectionObject& connection)
    : FAction(action), FConnection(connection), FCurrentFull(connection.GetRemoteDir())
{}

// From [a, b, c] to [a, x] one component is shared, so the walk goes up twice and then makes and
// enters "x". Names are compared with case.
void TFtpUploader::WalkTo(const QStringList& target)
{
    qsizetype shared = 0;
    while (shared < FCurrentRelative.size() && shared < target.size() && FCurrentRelative[shared] == target[shared])
        ++shared;
    for (qsizetype up = FCurrentRelative.size(); up > shared; --up)
        FConnection.ChangeUpDir();
    FCurrentRelative = FCurrentRelative.mid(0, shared);
    for (qsizetype at = shared; at < target.size(); ++at) {
        try {
            FConnection.CreateDir(target[at]);
        } catch (const EFtpReplyError& error) {
            if (error.Code() != 550)
                throw;
        }
        // A folder that cannot be entered fails the upload here, before any file lands in its parent.
        FConnection.ChangeDir(target[at]);
        // Recorded only after the server has changed folder, so a failure further down leaves the
        // record at the last folder entered.
        FCurrentRelative.append(target[at]);
    }
}

void TFtpUploader::StoreFile(const TFTPItem& local, const TFTPItem& remote)
{
    QElapsedTimer watch;
    watch.start();
    // Only the bare name is sent, so the file lands in the connection's current folder and WalkTo
    // must have run before.
    FConnection.UploadFile(local.FullPath, remote.Name, 0);
    // Added after the transfer has returned; one that throws is not counted.
    FAction.UploadedBytes += local.Size;
    const QString name = remote.Name.isEmpty() ? local.Name : remote.Name;
    if (LogEachFile)
        FAction.LogInfo(Format("Uploaded [%s] to [%s] in %d ms", local.FullPath.Shown(),
                               ShownEscaped(Joined(FCurrentFull, {name})), qint64(watch.elapsed())));
    if (!MirrorDate)
        return;
    QString message;
    if (!FConnection.SetFileDate(name, IncSecond(local.Date, SkewSeconds), message)) {
        // Cleared before the throw, so a later upload by this object does not try the date again.
        // The file itself is already on the server by now.
        MirrorDate = false;
        FAction.LogError(Format("Server did not allow the setting of date and time for uploaded files. %s", message));
        throw EFtpError("Server does not correctly support UTC updates of file times.");
    }
}

void TFtpUploader::UploadFile(const TFTPItem& local, const TFTPItem& remote, const QString& root)
{
    if (local.IsRemote())
        throw EFtpError("Invalid Operation: Cannot upload a remote file.");
    const QStringList& target = remote.Folder;
    // Concerns folder items only: a file's own folders are still made by WalkTo.
    if (local.IsDir() && !CreateDirectories)
        return;
    if (FCurrentRelative != target) {
        WalkTo(target);
        FCurrentFull = Joined(root, FCurrentRelative);
    }
    if (local.IsFile())
        StoreFile(local, remote);
}

void TFtpUploader::UploadFileToDir(const TFTPItem& item, const QString& remoteDir)
{
    TFTPItem remote = item;
    remote.ItemType = item.IsDir() ? TFTPItemType::itRemoteDir : TFTPItemType::itRemoteFile;
    UploadFile(item, remote, remoteDir);
}

void TFtpUploader::UploadFileRenamed(const TFTPItem& item, const QString& remoteDir, const QString& remoteName)
{
    if (item.ItemType == TFTPItemType::itRemoteFile)
        throw EFtpError("Invalid remote file passed as local");
    if (item.ItemType == TFTPItemType::itRemoteDir)
        throw EFtpError("Invalid remote dir passed as local");
    // "x\y/z.txt" becomes the name "z.txt" in [x, y], and the item's own folders are dropped. The
    // last part must be taken off before the rest is stored as the folder. An empty name keeps the
    // item's name and puts it at the base.
    QStringList parts = QString(remoteName).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    TFTPItem remote = item;
    remote.ItemType = item.IsDir() ? TFTPItemType::itRemoteDir : TFTPItemType::itRemoteFile;
    remote.Name = parts.isEmpty() ? item.Name : parts.takeLast();
    remote.Folder = parts;
    if (item.IsDir())
        remote.Folder.append(remote.Name);
    UploadFile(item, remote, remoteDir);
}

bool TFtpUploader::UploadFiles(const TFTPItemList& items, const QString& remoteDir)
{
    FAction.LogInfo("Uploading files...");
    FCurrentRelative.clear();
    FCurrentFull = FConnection.GetRemoteDir();
    if (FCurrentFull != remoteDir) {
        FConnection.ChangeDir(remoteDir);
        FCurrentFull = remoteDir;
    }
    // Asked before the first transfer, so a server without the extension costs a warning and not a
    // failed upload.
    if (MirrorDate && !FConnection.SupportsSetFileDate()) {
        MirrorDate = false;
        FAction.LogWarning("Server does not support the extensions MFMT or MDTM so server file date and times will "
                           "not be updated.");
    }
    if (MirrorDate && SkipSkewCheck)
        FAction.LogWarning("Mirroring file date and times [Enabled]. Server skew check [Disabled]. Times are sent as "
                           "UTC, and will appear in local server time.");
    int count = 0;
    bool complete = true;
    for (const TFTPItem& item : items) {
        // Asked before each item; what has been uploaded up to then stays on the server.
        if (FAction.CheckOperationAborted() || FAction.IsStopSignalled() || FAction.IsTerminated()) {
            complete = false;
            break;
        }
        UploadFileToDir(item, remoteDir);
        ++count;
    }
    // Done after a stop as well, so that the connection agrees with the cleared record.
    // `remoteDir` must therefore mean the same folder when given from a subfolder, as an absolute
    // path does.
    FConnection.ChangeDir(remoteDir);
    FCurrentRelative.clear();
    if (complete)
        FAction.LogInfo("Successfully uploaded " + QString::number(count) + " items.");
    return complete;
}

} // namespace Quillax
