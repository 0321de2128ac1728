#include "PlugIns/Internet/Ftp/Script/FtpScriptItems.h"

#include "Core/ActionBase/Action.h"
#include "Core/Object/SerializationRegistry.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Wildcard.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/StringList.h"
#include "PlugIns/Internet/Ftp/Client/FtpClient.h"

namespace Quillax {

// ----- The stored classes

void TFTPScriptItem::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.item");
    type.Property("IgnoreError", &Self::IgnoreError);
    type.Property("Enabled", &Self::Enabled).Default(true);
}

TRef<TFTPScriptItem> TFTPScriptItem::Clone() const
{
    auto& self = const_cast<TFTPScriptItem&>(*this);
    return Supports<TFTPScriptItem>(CloneObject(self, nullptr));
}

void TFTPScriptIntoVariable::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.intovariable");
    type.Property("VariableName", &Self::VariableName);
}

bool TFTPScriptIntoVariable::Store(IFtpScriptSession& session, const QString& value) const
{
    if (!session.HasVariable(VariableName))
        return false;
    session.StoreVariable(VariableName, value);
    return true;
}

void TFTPScriptRemoteDir::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.getremotedir");
    type.Property("RemoteDir", &Self::RemoteDir);
}

void TFTPScriptRemoteFile::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.remotefile");
    type.Property("RemoteFile", &Self::RemoteFile);
}

void TFTPScriptGetCurrentDir::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.getcurrentdir");
}

void TFTPScriptListDir::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.listdir");
    type.Property("Spec", &Self::Spec);
    type.Property("Details", &Self::Details);
}

void TFTPScriptChangeDir::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.changedir");
}

void TFTPScriptMakeDir::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.makedir");
}

void TFTPScriptDeleteDir::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.deletedir");
}

void TFTPScriptChangeDirUp::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.changeup");
}

void TFTPScriptFileSize::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.filesize");
    type.Property("VariableName", &Self::VariableName);
}

void TFTPScriptDeleteFile::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.deltefile");
}

void TFTPScriptRenameFile::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.renamefile");
    type.Property("NewName", &Self::NewName);
}

void TFTPScriptUploadFile::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.uploadfile");
    type.Property("LocalFile", &Self::LocalFile);
    type.Property("CompareFileSize", &Self::CompareFileSize);
}

void TFTPScriptDownloadFile::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.script.downloadfile");
}

void RegisterFtpScriptItems()
{
    TSerializationRegistry::RegisterClasses<TFTPScriptGetCurrentDir, TFTPScriptChangeDir, TFTPScriptChangeDirUp,
                                            TFTPScriptListDir, TFTPScriptMakeDir, TFTPScriptDeleteDir,
                                            TFTPScriptFileSize, TFTPScriptDeleteFile, TFTPScriptRenameFile,
                                            TFTPScriptUploadFile, TFTPScriptDownloadFile>();
}

// ----- Folders

void TFTPScriptGetCurrentDir::Run(IFtpScriptSession& session) const
{
    session.Info("Retrieving Current Directory into Variable : " + VariableName);
    const QString dir = session.Client().CurrentDir();
    Store(session, dir);
    session.Info("Current Directory is : " + ShownEscaped(dir));
    session.ChangedDir(dir);
}

void TFTPScriptChangeDir::Run(IFtpScriptSession& session) const
{
    const QString dir = session.Expand(RemoteDir);
    session.Info("Changing Directory to : " + ShownEscaped(dir));
    session.Client().ChangeDir(dir);
    session.Info("Current Directory is : " + ShownEscaped(dir));
    session.ChangedDir(dir);
}

void TFTPScriptChangeDirUp::Run(IFtpScriptSession& session) const
{
    session.Info("Changing Directory Up");
    session.Client().ChangeUp();
    const QString dir = session.Client().CurrentDir();
    session.Info("Current Directory is : " + ShownEscaped(dir));
    session.ChangedDir(dir);
}

void TFTPScriptListDir::Run(IFtpScriptSession& session) const
{
    session.Info("Listing Directory : " + ShownEscaped(session.CurrentDir() + " /" + Spec));
    // As the system's comma text, which quotes a line with blanks, so that a list action can take it apart again.
    // Each line goes into that text as it comes: neither a string apiece for millions of short lines nor the whole
    // listing beside the text is held.
    TCommaTextWriter listing;
    session.Client().ListLines(Spec, Details, [&](const QByteArray& line) { listing.Add(QString::fromUtf8(line)); });
    Store(session, listing.Take());
}

void TFTPScriptMakeDir::Run(IFtpScriptSession& session) const
{
    const QString dir = session.Expand(RemoteDir);
    session.Info("Creating Directory : " + ShownEscaped(dir));
    session.Client().MakeDir(dir);
    session.Success("Directory Created!");
}

void TFTPScriptDeleteDir::Run(IFtpScriptSession& session) const
{
    const QString dir = session.Expand(RemoteDir);
    session.Info("Delete Directory : " + ShownEscaped(dir));
    session.Client().RemoveDir(dir);
    session.Success("Directory Deleted!");
}

// ----- Files

void TFTPScriptFileSize::Run(IFtpScriptSession& session) const
{
    const QString file = session.Expand(RemoteFile);
    session.Info("Getting File Size for :" + ShownEscaped(file));
    const QString size = QString::number(session.Client().Size(file));
    if (session.HasVariable(VariableName)) {
        session.StoreVariable(VariableName, size);
        session.Info("Variable : " + VariableName + " set to : " + size);
    } else {
        session.Info("File Size is : " + size);
    }
}

void TFTPScriptDeleteFile::Run(IFtpScriptSession& session) const
{
    const QString file = session.Expand(RemoteFile);
    session.Info("Delete File : " + ShownEscaped(file));
    session.Client().DeleteFile(file);
    session.Success("File(s) Deleted");
}

void TFTPScriptRenameFile::Run(IFtpScriptSession& session) const
{
    const QString from = session.Expand(RemoteFile);
    const QString to = session.Expand(NewName);
    session.Info("Renaming File : " + ShownEscaped(from) + " to : " + ShownEscaped(to));
    session.Client().Rename(from, to);
    session.Success("File Renamed!");
}

void TFTPScriptDownloadFile::Run(IFtpScriptSession& session) const
{
    const QString remote = session.Expand(RemoteFile);
    const QString local = session.Expand(LocalFile);
    session.Info("Downloading File : " + ShownEscaped(remote) + " to : " + ShownEscaped(local));
    TFtpClient& client = session.Client();
    // The size the server announces is the progress's total too.
    const std::int64_t announced = client.Size(remote);
    // Into a file beside the old one, which stays whole unless the transfer completes.
    TFileReplacement replacement(local);
    client.Retrieve(remote, replacement.Stream(), 0, announced, &session.StopEvent());
    replacement.Commit();
    session.Success("File Downloaded : " + QString::number(session.BytesTransferred()) + " bytes");
    session.Downloaded(local, remote);
}

void TFTPScriptUploadFile::Run(IFtpScriptSession& session) const
{
    const QString remote = session.Expand(RemoteFile);
    const QString local = session.Expand(LocalFile);
    if (HasWildcards(local) && !FindStatus(local, TLinks::NoFollow))
        return UploadMatches(session, local);
    const TPath path(local);
    if (!FindStatus(path))
        throw EFailAction("File " + ShownEscaped(local) + " not found!");
    session.Info("Uploading File : " + ShownEscaped(local) + " to : " + ShownEscaped(remote));
    UploadOne(session, local, remote.isEmpty() ? path.Name() : remote);
    // Some servers report the size of a stored file a moment late. After a terminate the check fails.
    if (CompareFileSize)
        session.Pause(1000);
    Report(session, path.Name(), local, remote.isEmpty() ? path.Name() : remote);
}

void TFTPScriptUploadFile::UploadMatches(IFtpScriptSession& session, const QString& pattern) const
{
    const TFileSpec spec(pattern);
    for (const TFoundFile& found : FindFiles(pattern)) {
        if (session.Aborted())
            return;
        if (!found.IsFile())
            continue;
        const QString local = spec.Prefix() + found.Name;
        session.Info("Uploading File : " + ShownEscaped(local) + " to : " + ShownEscaped(found.Name));
        UploadOne(session, found.Path.Text(), found.Name);
        Report(session, found.Name, found.Path.Text(), found.Name);
    }
}

void TFTPScriptUploadFile::UploadOne(IFtpScriptSession& session, const QString& local, const QString& remote) const
{
    TFileStream source{TPath(local)};
    session.Client().Store(source, remote);
}

void TFTPScriptUploadFile::Report(IFtpScriptSession& session, const QString& name, const QString& local,
                                  const QString& remote) const
{
    const QString bytes = QString::number(session.BytesTransferred());
    if (CompareFileSize) {
        session.Info("Checking FileSize");
        const std::int64_t remoteSize = session.Client().Size(remote);
        const std::int64_t localSize = FindStatus(TPath(local)).value_or(TFileStatus{}).Size;
        if (remoteSize != localSize)
            throw EFailAction("Uploaded File :" + ShownEscaped(name) + " file size(" + QString::number(remoteSize) +
                              ") is not the same as local file(" + QString::number(localSize) + ")");
        session.Success("File Uploaded : " + bytes + " bytes - size ok");
    } else {
        session.Success("File Uploaded : " + bytes + " bytes");
    }
    session.Uploaded(local, remote);
}

} // namespace Quillax
