#include "PlugIns/Internet/Ftp/Actions/FtpDirectoryActions.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

void TFTPChangeDirAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.changedir").ActionName("FTP Change Directory");
    type.Property("RemoteDir", &Self::RemoteDir).Caption("Remote Directory");
}

bool TFTPChangeDirAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString directory;
    if (!TryExpandExpression("Remote directory", RemoteDir, directory, true))
        return false;
    return Attempt("Change directory failed.", [&] {
        connection.ChangeDir(directory);
        return Succeed("Changed directory to " + ShownEscaped(directory));
    });
}

void TFTPChangeUpAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.changeup").ActionName("FTP Change Up Directory");
}

bool TFTPChangeUpAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    return Attempt("Change Up failed.", [&] {
        connection.ChangeUpDir();
        return Succeed("Changed up a directory");
    });
}

void TFTPGetRemoteDirAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.remotdir.get").ActionName("FTP Get Remote Directory");
    type.Property("JQVariable", &Self::JQVariable).Caption("Variable");
}

bool TFTPGetRemoteDirAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    if (JQVariable.isEmpty())
        return Fail("Variable not specified");
    return Attempt("Get remote directory failed.", [&] {
        const QString directory = connection.GetRemoteDir();
        SetVariable(JQVariable, directory);
        return Succeed("Remote directory is " + ShownEscaped(directory));
    });
}

void TFTPListDirAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.dir.list").ActionName("FTP List Directory");
    type.Property("FileSpec", &Self::FileSpec).Caption("File Spec");
    type.Property("JQVariable", &Self::JQVariable).Caption("Variable");
    type.Property("ListToJQLog", &Self::ListToJQLog).Caption("List To Log");
    type.Property("DetailedListing", &Self::DetailedListing).Caption("Detailed Listing");
}

bool TFTPListDirAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString specifier;
    if (!TryExpandExpression("File spec", FileSpec, specifier, false))
        return false;
    return Attempt("List directory failed.", [&] {
        const QString listing = connection.ListDirectory(specifier, DetailedListing);
        if (ListToJQLog)
            LogInfo(ShownEscapedInLines(listing));
        else
            LogSuccess("Listed current directory");
        if (!JQVariable.isEmpty())
            SetVariable(JQVariable, listing);
        return true;
    });
}

void TFTPCreateDirAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.dir.create").ActionName("FTP Create Directory");
    type.Property("NewDirectory", &Self::NewDirectory).Caption("New Directory");
    type.Property("NoFailIfDirExists", &Self::NoFailIfDirExists).Caption("No Fail If Dir Exists");
}

bool TFTPCreateDirAction::DirectoryExists(IFTPConnectionObject& connection, const QString& directory)
{
    try {
        const QString origin = connection.GetRemoteDir();
        connection.ChangeDir(directory);
        connection.ChangeDir(origin);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TFTPCreateDirAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString directory;
    if (!TryExpandExpression("New directory name", NewDirectory, directory, true))
        return false;
    try {
        connection.CreateDir(directory);
        return Succeed("New directory created: " + ShownEscaped(directory));
    } catch (const EFtpReplyError& error) {
        // A 550 also answers a creation that the server refused: only a folder that can be entered exists.
        if (error.Code() == 550 && DirectoryExists(connection, directory)) {
            LogInfo("Directory already exists");
            return NoFailIfDirExists;
        }
        LogError("Directory creation failed: " + ShownEscaped(directory));
        LogError(error.Message());
        return false;
    } catch (const std::exception& error) {
        LogError("Directory creation failed: " + ShownEscaped(directory));
        LogError(MessageOf(error));
        return false;
    }
}

void TFTPDeleteDirAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.dir.delete").ActionName("FTP Delete Directory");
    type.Property("Directory", &Self::Directory);
    type.Property("Recursive", &Self::Recursive);
}

bool TFTPDeleteDirAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString directory;
    if (!TryExpandExpression("Directory name", Directory, directory, true))
        return false;
    return Attempt("Directory deletion failed: " + ShownEscaped(directory), [&] {
        connection.DeleteDir(directory, Recursive);
        return Succeed("Directory Deleted: " + ShownEscaped(directory));
    });
}

} // namespace Quillax
