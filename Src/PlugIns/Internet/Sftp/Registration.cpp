#include "PlugIns/Internet/Sftp/Registration.h"

#include "PlugIns/Internet/Registration.h"
#include "PlugIns/Internet/Sftp/ConnectAction.h"
#include "PlugIns/Internet/Sftp/DisconnectAction.h"
#include "PlugIns/Internet/Sftp/DownloadActions.h"
#include "PlugIns/Internet/Sftp/FileAttributesAction.h"
#include "PlugIns/Internet/Sftp/RemoteFileActions.h"
#include "PlugIns/Internet/Sftp/RemoteQueryActions.h"
#include "PlugIns/Internet/Sftp/UploadActions.h"

namespace Quillax {

void RegisterSftpActions()
{
    constexpr char icon[] = "SFTP2";
    RegisterInternetAction<TSFTPConnectAction>(icon);
    RegisterInternetAction<TSFTPDisconnectAction>(icon);
    RegisterInternetAction<TSFTPCheckIfConnectedAction>(icon);
    RegisterInternetAction<TSFTPCreateDirectoryAction>(icon);
    RegisterInternetAction<TSFTPUploadFilesetAction>(icon);
    RegisterInternetAction<TSFTPUploadFileAction>(icon);
    RegisterInternetAction<TSFTPUploadFilesAction>(icon);
    RegisterInternetAction<TSFTPDownloadFileAction>(icon);
    RegisterInternetAction<TSFTPDownloadFilesAction>(icon);
    RegisterInternetAction<TSFTPRemoveFileAction>(icon);
    RegisterInternetAction<TSFTPRemoveFilesAction>(icon);
    RegisterInternetAction<TSFTPRenameFileAction>(icon);
    RegisterInternetAction<TSFTPListFilesAction>(icon);
    RegisterInternetAction<TSFTPQueryAvailableSpaceAction>(icon);
    RegisterInternetAction<TSFTPQueryHomeDirectoryAction>(icon);
    RegisterInternetAction<TSFTPCopyRemoteFileAction>(icon);
    RegisterInternetAction<TSFTPRemoveDirectoryAction>(icon);
    RegisterInternetAction<TSFTPFileAttributesAction>(icon);
    RegisterInternetAction<TSFTPCreateSymlinkAction>(icon);
}

} // namespace Quillax
