#pragma once

// The named-connection actions on single remote files.

#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

namespace Quillax {

class TFTPGetFileSizeAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPGetFileSizeAction, TFTPBaseAction);

public:
    QString FileName;
    TVariableName JQVariable;
    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " [ " + FileName + " ]";
    }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPDeleteFileAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPDeleteFileAction, TFTPBaseAction);

public:
    QString FileName;
    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " [ " + FileName + " ]";
    }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPRenameFileAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPRenameFileAction, TFTPBaseAction);

public:
    QString FileName;
    QString NewName;

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

} // namespace Quillax
