/*
 * Carries out the differences already marked on a tree, one node at a time, in one direction.
 * Entering and leaving folders keeps the path of the visited folder, from which both the local and
 * the remote paths are built. Going up, a second path records where the server's working folder
 * stands, so that folder commands are sent only when the two differ. Missing folders are made on
 * demand before a file is transferred. A step that returns false or throws reports that the mirror
 * could not go on as marked.
 */
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorWalk.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"
#include "Platform/Time/DateTime.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"
#include "Platform/Text/ControlEscape.h"

#include <cerrno>

namespace Quillax {

// The action, the connection and the scope are held by reference and must outlive the walk.
TFTPMirrorWalk::TFTPMirrorWalk(TFTPMirrorAction& action, IFTPConnectionObject& connection, const TFTPDiffScope& scope,
                               TFtpDirection direction, int setDateSkew)
    : FAction(action), FConnection(connection), FScope(scope), FDirection(direction),
      FServerSetFileDateSkew(setDateSkew)
{}

bool TFTPMirrorWalk::VisitEnter(TFTPTreeNode& node)
{
    // The root has no parent and is left out, since the scope's local and remote roots already
    // stand for it. VisitLeave tests the same condition, so that each push has its pop.
    if (!node.FIsFile && node.FParent)
        FCurrentVisitorDirectory.push_back(node.FBytes);
    return true;
}

bool TFTPMirrorWalk::VisitLeave(TFTPTreeNode& node)
{
    if (!node.FIsFile && node.FParent)
        FCurrentVisitorDirectory.pop_back();
    return true;
}

bool TFTPMirrorWalk::Visit(TFTPTreeNode& node, bool&)
{
    const bool upload = FDirection == TFtpDirection::Upload;
    switch (node.FDifference) {
    case TFTPItemDiff::tfaUnknown:
        // A node that was never marked stops the mirror with an error instead of being passed over
        // in silence.
        throw EFtpError("Can not perform the action [Unknown]. All files require action before mirror performed.");
    case TFTPItemDiff::tfaOrphaned:
        return upload ? DeleteRemoteOrphan(node) : DeleteLocalOrphan(node);
    case TFTPItemDiff::tfaChanged:
        if (node.FIsFile)
            return upload ? Upload(node) : Download(node);
        // A folder that holds changed files is created when the first of them is transferred, so a
        // folder needs a step of its own only when empty ones are wanted too.
        if (!FScope.Options.Contains(TFTPMirrorOption::IncludeEmptyDirectory))
            return true;
        if (upload)
            return ChangeRemoteDirectory();
        EnsureLocalFolder();
        return true;
    default:
        return true;
    }
}

TFtpClient& TFTPMirrorWalk::Client()
{
    return FConnection.Client();
}

// ----- Towards the server

bool TFTPMirrorWalk::DeleteRemoteOrphan(TFTPTreeNode& node)
{
    if (node.FIsFile) {
        const TFtpPath path = RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory, node.FBytes);
        Client().DeleteFile(path);
        FAction.LogTransfer("Deleted remote orphan [" + ShownEscaped(path.Text()) + "]");
    } else {
        // The visited path already ends with this folder's own name, so none is added, unlike for
        // a file.
        const TFtpPath path = RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory);
        Client().RemoveDir(path);
        FAction.LogTransfer("Deleted remote orphan [" + ShownEscaped(path.Text()) + "]");
    }
    return true;
}

/// To the visited folder, creating what is missing; false when the server refuses to enter a folder.
bool TFTPMirrorWalk::ChangeRemoteDirectory()
{
    if (FCurrentRemoteDirectory == FCurrentVisitorDirectory)
        return true;
    // Only the part that differs is walked. From a/b/c to a/b/d/e the common length is 2: the
    // server is sent to a/b below the root, then d and e are each made and entered.
    std::size_t common = 0;
    while (common < FCurrentRemoteDirectory.size() && common < FCurrentVisitorDirectory.size() &&
           FCurrentRemoteDirectory[common] == FCurrentVisitorDirectory[common])
        ++common;
    FCurrentRemoteDirectory.resize(common);
    try {
        Client().ChangeDir(RemotePath(FScope.RemoteRoot, FCurrentRemoteDirectory));
        for (std::size_t index = common; index < FCurrentVisitorDirectory.size(); ++index) {
            const QByteArray& part = FCurrentVisitorDirectory[index];
            try {
                Client().MakeDir(TFtpPath(part));
            } catch (const EFtpReplyError&) {
                // It may be there already; entering it tells.
            }
            Client().ChangeDir(TFtpPath(part));
            // Recorded only once the server has entered the folder, so the record never runs ahead
            // of it.
            FCurrentRemoteDirectory.push_back(part);
        }
    } catch (const EFtpReplyError& error) {
        // Only reply 550 counts as a refusal to enter; other replies go up to the caller.
        if (error.Code() != 550)
            throw;
        FAction.LogError("Cannot enter the remote directory " +
                         ShownEscaped(RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory).Text()) + " : " +
                         error.Message());
        // Part of the way may have been entered, so both the record and the server go back to the
        // root and agree again.
        FCurrentRemoteDirectory.clear();
        Client().ChangeDir(RemotePath(FScope.RemoteRoot, {}));
        return false;
    }
    return true;
}

bool TFTPMirrorWalk::Upload(TFTPTreeNode& node)
{
    // Never into a parent folder over a namesake there: a folder that cannot be entered fails the walk.
    if (!ChangeRemoteDirectory())
        return false;
    const TPath local = LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory, node.FBytes);
    // The file is stored under its bare name in the server's working folder, which is why that
    // folder had to be entered first. A retry reconnects into the same folder, so the record still
    // holds after a success.
    if (!FAction.UploadWithRetries(FConnection, local, RemotePath(FScope.RemoteRoot, FCurrentRemoteDirectory),
                                   node.FBytes, node.FSize))
        return false;
    if (FScope.Options.Contains(TFTPMirrorOption::MirrorDateTime) && node.FDate) {
        try {
            // The date is in milliseconds and the skew in seconds: a skew of 3600 moves the time
            // by 3,600,000 ms. Only a refusing reply is ignored; other errors still end the step.
            Client().SetModificationTime(
                RemotePath(FScope.RemoteRoot, FCurrentRemoteDirectory, node.FBytes),
                LocalToUtc(UnixMilliSecondsToLocal(*node.FDate + FServerSetFileDateSkew * 1000)));
        } catch (const EFtpReplyError&) {
            // A server that will not set the time keeps its own.
        }
    }
    return true;
}

// ----- Towards the local folder

bool TFTPMirrorWalk::DeleteLocalOrphan(TFTPTreeNode& node)
{
    // Of a link only the link goes; a folder is empty by now, as its contents were visited first.
    const TPath path = node.FIsFile ? LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory, node.FBytes)
                                    : LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory);
    try {
        if (node.FIsFile)
            DeleteFile(path, TReadOnly::Ignore);
        else
            RemoveDir(path, TReadOnly::Ignore);
    } catch (const EOSError& error) {
        // An orphan that is already gone counts as deleted. Other errors are logged and fail the
        // step.
        if (error.ErrorCode() != ENOENT) {
            FAction.LogError("Could not delete local orphan [" + path.Shown() + "] : " + error.Reason());
            return false;
        }
    }
    FAction.LogTransfer("Deleted local orphan [" + path.Shown() + "]");
    return true;
}

/// Creates the visited folder and its parents, entering no link.
void TFTPMirrorWalk::EnsureLocalFolder()
{
    TPath path = FScope.LocalRoot;
    for (const QByteArray& part : FCurrentVisitorDirectory) {
        path = path.Child(QString::fromUtf8(part), part);
        // A link is seen as itself and not as the folder it points to, so it is rejected below and
        // nothing is written through it.
        const std::optional<TFileStatus> status = FindStatus(path, TLinks::NoFollow);
        if (status && status->Kind == TFileKind::Folder)
            continue;
        if (status)
            throw EFtpError("Cannot download into " + path.Shown() + ": it is not a directory");
        try {
            CreateDir(path);
        } catch (const EOSError& error) {
            // The folder may have appeared between the look and the creation, which is accepted.
            if (error.ErrorCode() != EEXIST)
                throw EOSError(error.ErrorCode(), "Cannot create the directory " + path.Shown());
        }
    }
}

bool TFTPMirrorWalk::Download(TFTPTreeNode& node)
{
    EnsureLocalFolder();
    const TFtpPath remote = RemotePath(FScope.RemoteRoot, FCurrentVisitorDirectory, node.FBytes);
    const TPath local = LocalPath(FScope.LocalRoot, FCurrentVisitorDirectory, node.FBytes);
    FAction.LogTransfer("Downloading [" + ShownEscaped(remote.Text()) + "] to [" + local.Shown() + "]");
    QElapsedTimer watch;
    watch.start();
    // Arrives beside the old file, which it replaces only when whole.
    // A stop ends it at once; an upload, which writes the server's file in place, is let finish.
    FConnection.DownloadFile(remote, local, true, false, node.FSize, &FAction.StopEvent());
    FAction.LogTransfer(
        Format("Downloaded [%s] to [%s] in %d ms", ShownEscaped(remote.Text()), local.Shown(), int(watch.elapsed())));
    if (FScope.Options.Contains(TFTPMirrorOption::MirrorDateTime) && node.FDate) {
        try {
            // Set after the download, since the arriving file replaces the old one. The server's
            // skew plays no part here; it is applied only to uploads.
            SetFileTimes(local, TFileTime(std::chrono::milliseconds(*node.FDate)));
        } catch (const std::exception&) {
            // A time that cannot be set leaves the file as it is.
        }
    }
    return true;
}

} // namespace Quillax
