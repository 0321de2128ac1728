#include "PlugIns/Internet/Ftp/Actions/FtpFileActions.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

void TFTPGetFileSizeAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.file.getsize").ActionName("FTP Get File Size");
    type.Property("FileName", &Self::FileName).Caption("File Name");
    type.Property("JQVariable", &Self::JQVariable).Caption("Variable");
}

bool TFTPGetFileSizeAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString name;
    if (!TryExpandExpression("File name", FileName, name, true))
        return false;
    return Attempt("Get file size failed.", [&] {
        const std::int64_t size = connection.GetFileSize(name);
        // An empty file, and one that the server will not size, fail without a word, as they always have.
        if (size <= 0)
            return false;
        if (!JQVariable.isEmpty())
            SetVariable(JQVariable, QString::number(size));
        return Succeed(ShownEscaped(name) + " is " + QString::number(size) + " bytes");
    });
}

void TFTPDeleteFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.file.delete").ActionName("FTP Delete File");
    type.Property("FileName", &Self::FileName).Caption("File Name");
}

bool TFTPDeleteFileAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString name;
    if (!TryExpandExpression("File Name", FileName, name, true))
        return false;
    return Attempt("File deletion failed: " + ShownEscaped(name), [&] {
        connection.DeleteFile(name);
        return Succeed("File deleted: " + ShownEscaped(name));
    });
}

void TFTPRenameFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.file.rename").ActionName("FTP Rename File");
    type.Property("FileName", &Self::FileName).Caption("File Name");
    type.Property("NewName", &Self::NewName).Caption("New Name");
}

bool TFTPRenameFileAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString oldName, newName;
    if (!TryExpandExpression("File Name", FileName, oldName, true) ||
        !TryExpandExpression("New Name", NewName, newName, true))
        return false;
    return Attempt("File rename failed: " + ShownEscaped(oldName), [&] {
        connection.RenameFile(oldName, newName);
        return Succeed("File Renamed from " + ShownEscaped(oldName) + " to " + ShownEscaped(newName));
    });
}

} // namespace Quillax
