#include "PlugIns/Internet/Ftp/Actions/FtpWaitForFileAction.h"

#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Common/TlsFallback.h"

#include <exception>

namespace Quillax {

void TFTPWaitForFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.waitforfile").ActionName("FTP Wait For File").Help(5800, "Plugins/FTPWaitFor.html");
    type.Property("PollInterval").Default(5);
    type.Property("WaitType", &Self::WaitType).Caption("Wait Type");
    type.Property("FileName", &Self::FileName).Caption("File Name");
    type.Property("ConnectionName", &Self::ConnectionName).Caption("Connection Name");
    type.Property("FailIfDoesntExist", &Self::FailIfDoesntExist).Caption("Fail If Doesn't Exist");
    type.Property("AutoReConnect", &Self::AutoReConnect).Caption("Auto Reconnect");
}

void TFTPWaitForFileAction::TerminateAction()
{
    Inherited::TerminateAction();
    FStop.Abort();
}

void TFTPWaitForFileAction::Acquire(const QString& name)
{
    FService = GetProjectObjectService();
    const TRef<IProjectObject> object = FService ? FService->AquireProjectObject(name, FTPConnectionCategory) : nullptr;
    FConnection = Supports<IFTPConnectionObject>(object);
    if (!FConnection) {
        if (object)
            FService->ReleaseObject(object);
        throw EWaitException("Connection object not found: " + ConnectionName);
    }
}

void TFTPWaitForFileAction::EnsureConnected(const QString& name)
{
    if (FConnection->IsConnected())
        return;
    if (!AutoReConnect)
        throw EWaitException("Connection " + name + " is not connected.");
    try {
        LogInfo("Not Connected, attempting to reconnect.");
        FConnection->Connect(0, WarningsOf(*this), &StopEvent(), &TerminateEvent());
        if (!FConnection->IsConnected())
            throw EWaitException("Connection " + name + " is not connected.");
        LogInfo("Connected OK.");
    } catch (const std::exception& error) {
        throw EWaitException("Error attempting reconnect on  " + name + " : " + MessageOf(error));
    }
}

void TFTPWaitForFileAction::InitialiseWaitFunction()
{
    if (ConnectionName.isEmpty())
        throw EWaitException("Error : No FTP connection specified.");
    QString name;
    if (!TryExpandExpression("Connection Name", ConnectionName, name, true))
        throw EWaitException("Could not expand connection name.");
    if (!TryExpandExpression("File Name", FileName, FFile, true))
        throw EWaitException("Could not expand file name.");
    Acquire(name);
    // The base runs no finaliser when the preparation fails: the hold ends here then.
    try {
        EnsureConnected(name);
        // What a change is measured against is read before the wait is announced: a change that whoever saw the
        // announcement makes at once counts. A failure to read it is reported after the announcement all the same.
        std::exception_ptr initialFailure;
        if (WaitType == TFTPWaitType::wfFileChanged) {
            try {
                FLast = ReadDetails("FTP Error : ", "Failed to get initial file details : ");
            } catch (...) {
                initialFailure = std::current_exception();
            }
        }
        static const char* const goals[] = {"exist.", "not exist.", "change.", "stop changing."};
        const QString waiting = "Waiting for file " + ShownEscaped(FFile) + " to " + goals[int(WaitType)];
        LogInfo(waiting);
        SendProgress(waiting, 0);
        if (initialFailure)
            std::rethrow_exception(initialFailure);
        if (WaitType == TFTPWaitType::wfFileStoppedChanging)
            FLast = {-50, TDateTime()};
    } catch (...) {
        FinalizeWaitFunction();
        throw;
    }
}

TFTPWaitForFileAction::TDetails TFTPWaitForFileAction::ReadDetails(const QString& replyError, const QString& otherError)
{
    TDetails details;
    const TFtpActionStop::TTurn turn(FStop, *this, FConnection);
    try {
        details.Size = FConnection->GetFileSize(FFile);
        if (details.Size >= 0)
            details.Date = DateOrZero();
    } catch (const EFtpReplyError& error) {
        if (error.Code() != 550 || FailIfDoesntExist)
            throw EWaitException(replyError + error.Message());
        return {};
    } catch (const EWaitException&) {
        throw;
    } catch (const std::exception& error) {
        throw EWaitException(otherError + MessageOf(error));
    }
    if (details.Size < 0) {
        // A refused SIZE is a file that is not there.
        if (FailIfDoesntExist)
            throw EWaitException("File not found : " + ShownEscaped(FFile));
        return {};
    }
    return details;
}

TDateTime TFTPWaitForFileAction::DateOrZero()
{
    try {
        return FConnection->GetFileDate(FFile);
    } catch (const EFtpError&) {
        // A server without MDTM: the size alone tells the changes.
        return {};
    }
}

bool TFTPWaitForFileAction::Listed()
{
    const TFtpActionStop::TTurn turn(FStop, *this, FConnection);
    try {
        return !FConnection->ListDirectory(FFile, false).trimmed().isEmpty();
    } catch (const EFtpTransferError& error) {
        if (error.Code() == 550)
            return false;
        throw EWaitException("An FTP error occurred : " + error.Message());
    } catch (const EFtpReplyError& error) {
        if (error.Code() == 550)
            return false;
        throw EWaitException("An FTP error occurred : " + error.Message());
    } catch (const std::exception& error) {
        throw EWaitException("Could not list directory : " + MessageOf(error));
    }
}

bool TFTPWaitForFileAction::PollWaitCondition()
{
    switch (WaitType) {
    case TFTPWaitType::wfFileExists:
        return Listed();
    case TFTPWaitType::wfFileDoesntExist:
        return !Listed();
    case TFTPWaitType::wfFileChanged: {
        if (ReadDetails("An FTP error occurred : ", "Unable to get file details : ") == FLast)
            return false;
        LogInfo("File has changed.");
        return true;
    }
    case TFTPWaitType::wfFileStoppedChanging: {
        const TDetails now = ReadDetails("An FTP error occurred : ", "Unable to get file details : ");
        const bool stopped = (now.Size > 0 || !now.Date.IsZero()) && now == FLast;
        FLast = now;
        if (stopped)
            LogInfo("File has stopped changing.");
        return stopped;
    }
    }
    return false;
}

void TFTPWaitForFileAction::FinalizeWaitFunction()
{
    if (FConnection && FService)
        FService->ReleaseObject(FConnection);
    FConnection.reset();
    FService.reset();
}

} // namespace Quillax
