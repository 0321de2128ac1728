#include "PlugIns/Internet/Sftp/RemoteFileActions.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

namespace {

QString Described(const TJQAction& action, const QString& first)
{
    return action.GetActionName() + " - [" + first + "]";
}

QString Described(const TJQAction& action, const QString& first, const QString& second)
{
    return action.GetActionName() + " - [" + first + "] -> [" + second + "]";
}

} // namespace

// ----- Create directory

void TSFTPCreateDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.directory.create")
        .ActionName("SFTP Create Directory")
        .Help(9680, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("NewDirectoryName", &Self::NewDirectoryName);
    type.Property("FailIfDirectoryExists", &Self::FailIfDirectoryExists).Default(false);
    type.Property("UserReadPermission", &Self::UserReadPermission).Default(true);
    type.Property("UserWritePermission", &Self::UserWritePermission).Default(true);
    type.Property("UserExecutePermission", &Self::UserExecutePermission).Default(true);
    type.Property("GroupReadPermission", &Self::GroupReadPermission).Default(true);
    type.Property("GroupWritePermission", &Self::GroupWritePermission).Default(true);
    type.Property("GroupExecutePermission", &Self::GroupExecutePermission).Default(true);
    type.Property("OtherReadPermission", &Self::OtherReadPermission).Default(true);
    type.Property("OtherWritePermission", &Self::OtherWritePermission).Default(true);
    type.Property("OtherExecutePermission", &Self::OtherExecutePermission).Default(true);
}

QString TSFTPCreateDirectoryAction::GetFormattedDescription() const
{
    return Described(*this, NewDirectoryName);
}

std::uint32_t TSFTPCreateDirectoryAction::Permissions() const
{
    const bool flags[] = {UserReadPermission,  UserWritePermission,  UserExecutePermission,
                          GroupReadPermission, GroupWritePermission, GroupExecutePermission,
                          OtherReadPermission, OtherWritePermission, OtherExecutePermission};
    std::uint32_t bits = 0;
    for (const bool flag : flags)
        bits = (bits << 1) | (flag ? 1 : 0);
    return bits;
}

bool TSFTPCreateDirectoryAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString path = ExpandRequired("NewDirectoryName", NewDirectoryName).Value;
    return Attempt("Error : ", [&] { connection.CreateDirectory(path, FailIfDirectoryExists, Permissions()); });
}

// ----- Remove file

void TSFTPRemoveFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.file.remove").ActionName("SFTP Remove File").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("RemoteFile", &Self::RemoteFile);
    type.Property("FailIfFileNotFound", &Self::FailIfFileNotFound).Default(true);
}

QString TSFTPRemoveFileAction::GetFormattedDescription() const
{
    return Described(*this, RemoteFile);
}

bool TSFTPRemoveFileAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString file = ExpandRequired("RemoteFile", RemoteFile).Value;
    return Attempt("Remove File failed : ", [&] { connection.RemoveRemoteFile(file, FailIfFileNotFound); });
}

// ----- Remove files

void TSFTPRemoveFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.files.remove").ActionName("SFTP Remove Files").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("RemotePath", &Self::RemotePath);
    type.Property("RemoteMask", &Self::RemoteMask);
    type.Property("CaseSensitive", &Self::CaseSensitive).Default(false);
    type.Property("Recursive", &Self::Recursive).Default(false);
}

QString TSFTPRemoveFilesAction::GetFormattedDescription() const
{
    return GetActionName() + " - [" + RemotePath + "(" + RemoteMask + ")]";
}

bool TSFTPRemoveFilesAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString path = ExpandRequired("RemotePath", RemotePath).Value;
    const QString mask = ExpandRequired("RemoteMask", RemoteMask).Value;
    return Attempt("Remove failed : ", [&] { connection.RemoveRemoteFiles(path, mask, CaseSensitive, Recursive); });
}

// ----- Rename

void TSFTPRenameFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.file.rename").ActionName("SFTP Rename File").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("OldRemoteFile", &Self::OldRemoteFile);
    type.Property("NewRemoteFile", &Self::NewRemoteFile);
    type.Property("Overwrite", &Self::Overwrite).Default(false);
}

QString TSFTPRenameFileAction::GetFormattedDescription() const
{
    return Described(*this, OldRemoteFile, NewRemoteFile);
}

bool TSFTPRenameFileAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString from = ExpandRequired("OldRemoteFile", OldRemoteFile).Value;
    const QString to = ExpandRequired("NewRemoteFile", NewRemoteFile).Value;
    return Attempt("Rename failed : ", [&] { connection.RenameRemoteFile(from, to, Overwrite); });
}

// ----- Copy on the server

void TSFTPCopyRemoteFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.remotefile.copy").ActionName("SFTP Copy Remote File").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("Source", &Self::Source);
    type.Property("Destination", &Self::Destination);
    type.Property("AllowOverwrite", &Self::AllowOverwrite).Default(false);
}

QString TSFTPCopyRemoteFileAction::GetFormattedDescription() const
{
    return Described(*this, Source, Destination);
}

bool TSFTPCopyRemoteFileAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString source = ExpandRequired("Source", Source).Value;
    const QString destination = ExpandRequired("Destination", Destination).Value;
    if (!Attempt("Remote Copy failed : ", [&] { connection.RemoteFileCopy(source, destination, AllowOverwrite); }))
        return false;
    return Succeed("[" + ShownEscaped(source) + "] copied to [" + ShownEscaped(destination) + "]");
}

// ----- Remove directory

void TSFTPRemoveDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.directory.remove").ActionName("SFTP Remove Directory").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("Path", &Self::Path);
    type.Property("FailIfNotEmpty", &Self::FailIfNotEmpty).Default(true);
    type.LoadOnly("Recursive", [](Self& action, bool recursive) { action.FailIfNotEmpty = !recursive; });
}

QString TSFTPRemoveDirectoryAction::GetFormattedDescription() const
{
    return Described(*this, Path);
}

bool TSFTPRemoveDirectoryAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString path = ExpandRequired("Path", Path).Value;
    if (!Attempt("Removed Directory failed : ", [&] { connection.RemoveDirectory(path, FailIfNotEmpty); }))
        return false;
    return Succeed("Remote directory [" + ShownEscaped(path) + "] removed");
}

// ----- Symbolic link

void TSFTPCreateSymlinkAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sftp.symlink.create").ActionName("SFTP Create Symlink").Help(0, "Plugins/SFTP.html");
    type.Publish("AutoReConnect").Default(false);
    type.Property("LinkPath", &Self::LinkPath);
    type.Property("TargetPath", &Self::TargetPath);
    type.Property("FailIfLinkExists", &Self::FailIfLinkExists).Default(true);
}

QString TSFTPCreateSymlinkAction::GetFormattedDescription() const
{
    return Described(*this, LinkPath, TargetPath);
}

bool TSFTPCreateSymlinkAction::DoSFTPOperation(ISFTPConnectionObject& connection)
{
    const QString link = ExpandRequired("LinkPath", LinkPath).Value;
    const QString target = ExpandRequired("TargetPath", TargetPath).Value;
    if (!Attempt("", [&] { connection.CreateSymLink(link, target, FailIfLinkExists); }))
        return false;
    return Succeed("Symlink created  [" + ShownEscaped(link) + "] -> [" + ShownEscaped(target) + "]");
}

} // namespace Quillax
