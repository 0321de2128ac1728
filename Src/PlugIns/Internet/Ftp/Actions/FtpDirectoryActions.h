#pragma once

// The named-connection actions on remote folders.

#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

namespace Quillax {

class TFTPChangeDirAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPChangeDirAction, TFTPBaseAction);

public:
    QString RemoteDir;
    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " [ " + RemoteDir + " ]";
    }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPChangeUpAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPChangeUpAction, TFTPBaseAction);

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPGetRemoteDirAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPGetRemoteDirAction, TFTPBaseAction);

public:
    TVariableName JQVariable;

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPListDirAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPListDirAction, TFTPBaseAction);

public:
    QString FileSpec;
    TVariableName JQVariable;
    bool ListToJQLog = false;
    bool DetailedListing = false;

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPCreateDirAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPCreateDirAction, TFTPBaseAction);

public:
    QString NewDirectory;
    bool NoFailIfDirExists = false;
    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " [ " + NewDirectory + " ]";
    }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;

private:
    /// After a 550: whether the folder is there after all, found by going into it and back.
    bool DirectoryExists(IFTPConnectionObject& connection, const QString& directory);
};

class TFTPDeleteDirAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPDeleteDirAction, TFTPBaseAction);

public:
    QString Directory;
    bool Recursive = false;
    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " [ " + Directory + " ]";
    }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

} // namespace Quillax
