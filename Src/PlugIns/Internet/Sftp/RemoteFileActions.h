#pragma once

// The actions that change the server's tree with one request or one walk.

#include "PlugIns/Internet/Sftp/BaseAction.h"

namespace Quillax {

class TSFTPCreateDirectoryAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPCreateDirectoryAction, TSFTPBaseAction);

public:
    QString NewDirectoryName;
    bool FailIfDirectoryExists = false;
    bool UserReadPermission = true;
    bool UserWritePermission = true;
    bool UserExecutePermission = true;
    bool GroupReadPermission = true;
    bool GroupWritePermission = true;
    bool GroupExecutePermission = true;
    bool OtherReadPermission = true;
    bool OtherWritePermission = true;
    bool OtherExecutePermission = true;

    QString GetFormattedDescription() const override;
    /// The POSIX bits of the nine flags.
    std::uint32_t Permissions() const;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

class TSFTPRemoveFileAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPRemoveFileAction, TSFTPBaseAction);

public:
    QString RemoteFile;
    bool FailIfFileNotFound = true;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

/// Removes the matching files of a folder, and with `Recursive` of its tree; folders stay.
class TSFTPRemoveFilesAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPRemoveFilesAction, TSFTPBaseAction);

public:
    QString RemotePath;
    QString RemoteMask;
    bool CaseSensitive = false;
    bool Recursive = false;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

class TSFTPRenameFileAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPRenameFileAction, TSFTPBaseAction);

public:
    QString OldRemoteFile;
    QString NewRemoteFile;
    bool Overwrite = false;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

/// A copy made by the server itself ("copy-file").
class TSFTPCopyRemoteFileAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPCopyRemoteFileAction, TSFTPBaseAction);

public:
    QString Source;
    QString Destination;
    bool AllowOverwrite = false;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

/// Removes an empty folder or, without `FailIfNotEmpty`, a whole tree; links go, never what they point to.
class TSFTPRemoveDirectoryAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPRemoveDirectoryAction, TSFTPBaseAction);

public:
    QString Path;
    bool FailIfNotEmpty = true;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

class TSFTPCreateSymlinkAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPCreateSymlinkAction, TSFTPBaseAction);

public:
    QString LinkPath;
    QString TargetPath;
    bool FailIfLinkExists = true;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

} // namespace Quillax
