#include "PlugIns/Internet/Sftp/DownloadActions.h"

#include "PlugIns/Internet/Sftp/RemotePath.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/ProposedName.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

void TSFTPDownloadFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.file.download").ActionName("SFTP Download File").Help(9720, "Plugins/SFTP.html");
    type.Property("RemoteFile", &Self::RemoteFile);
    type.Property("LocalFile", &Self::LocalFile);
}

QString TSFTPDownloadFileAction::GetFormattedDescription() const
{
    return GetActionName() + "- [" + LocalFile + "] <- [" + RemoteFile + "]";
}

bool TSFTPDownloadFileAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString localFile = ExpandRequired("LocalFile", LocalFile).Value;
    const QString remote = ExpandRequired("RemoteFile", RemoteFile).Value;
    QString local = localFile;
    if (ExtractFileExt(localFile).isEmpty()) {
        const QString name = ExtractRemoteFileName(remote);
        if (!IsSafeProposedName(name))
            return Fail("Error downloading file : the remote file has no name to use: " + ShownEscaped(remote));
        local = IncludeTrailingPathDelimiter(localFile) + name;
    }
    LogInfo("Downloading Remote File : " + ShownEscaped(remote));
    LogInfo("To Local File : " + ShownEscaped(local));
    return Attempt("Error downloading file : ", [&] { connection.DownloadFile(remote, local, Overwrite); });
}

void TSFTPDownloadFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.files.download").ActionName("SFTP Download Files").Help(9730, "Plugins/SFTP.html");
    type.Property("LocalPath", &Self::LocalPath);
    type.Property("RemotePath", &Self::RemotePath);
    type.Property("RemoteMask", &Self::RemoteMask);
    type.Property("Recursive", &Self::Recursive).Default(false);
    type.Property("CaseConvert", &Self::CaseConvert).Default(TSFTPCaseConversion::ccNone);
    type.LoadOnly("CaseConversion", [](Self& action, int ordinal) { SetCaseConversion(action.CaseConvert, ordinal); });
}

QString TSFTPDownloadFilesAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + LocalPath + "] <- [" + RemotePath + "(" + RemoteMask + ")]";
}

bool TSFTPDownloadFilesAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString local = ExpandRequired("LocalPath", LocalPath).Value;
    const QString remote = ExpandRequired("RemotePath", RemotePath).Value;
    const QString mask = Expand("RemoteMask", RemoteMask).Value;
    return Attempt("",
                   [&] { connection.DownloadFiles(remote, mask, local, Overwrite, false, CaseConvert, Recursive); });
}

} // namespace Quillax
