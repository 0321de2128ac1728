#include "Core/ActionBase/MultiExecAction.h"

#include "Core/Process/DialogMonitor.h"
#include "Core/Utils/SystemUtils.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TJQMultiExecAction::Describe(TClassBuilder<Self>& type)
{
    type.Group("Timeout");
    type.Property("EnableTimeout", &Self::EnableTimeout)
        .Caption("Enable Timeout")
        .Help("Enables a timeout on the executable.");
    type.Property("TimeoutLength", &Self::TimeoutLength)
        .Caption("Timeout Length")
        .Help(
            "Timeout length in minutes. The process will be terminated if it has run for this many minutes without exiting.");
    type.Property("TerminateOnTimeout", &Self::TerminateOnTimeout)
        .Help(
            "If true, the executable will be terminated and the action will fail if it times out. If false, Quellbrook will leave the action to complete on its own.");
    type.Group("Process");
    type.Property("ProcessPriority", &Self::ProcessPriority).Caption("Priority");
    type.Property("ProcessorAffinity", &Self::GetProcessorAffinity, &Self::SetProcessorAffinity)
        .Caption("Processor Affinity")
        .Help("This is a bit mask of the processors on which the process will be allowed to run.");
    type.Property("ProcessPriority").Help("This specifies the priority at which the child process will run.");
    type.Publish("ImpersonateUser").Help("Enable this option to have the action run as a different user.");
    type.Publish("ImpersonateToken");
    type.Publish("ImpersonateUserName");
    type.Publish("ImpersonateUseNetCredOnly");
    type.Publish("ExpandImpersonationToken");
    type.Property("UseErrorDialogMonitor", &Self::UseErrorDialogMonitor)
        .Caption("Monitor For Error Dialogs")
        .Help(
            "Enable this option to automatically watch for an error dialog which has stalled the target process. The dialog will be closed, and if this is not possible the process will be terminated. This option will not work with all applications.");
}

void TJQMultiExecAction::SetProcessorAffinity(unsigned mask)
{
    FProcessorAffinity = FIsLoaded ? unsigned(mask & TSystemUtils::GetSystemProcessorAffinity()) : mask;
}

void TJQMultiExecAction::Loaded()
{
    Inherited::Loaded();
    FIsLoaded = true;
}

bool TJQMultiExecAction::Execute()
{
    FStart = TClock::Now();
    FTimedOut = false;
    return true;
}

TRef<IProcess> TJQMultiExecAction::NewActionProcess()
{
    const auto process = CreateProcess();
    process->ImpersonateUser = ImpersonateUser;
    process->ImpersonateUserNetCredsOnly = ImpersonateUseNetCredOnly;
    if (ImpersonateUser) {
        process->SetImpersonateUserName(ExpandCredential(ImpersonateUserName, "username"));
        process->ImpersonateUserPassword =
            ExpandImpersonationToken ? ExpandCredential(ImpersonateToken, "password") : ImpersonateToken;
    }
    process->UseDialogMonitor = UseErrorDialogMonitor;
    process->ProcessorAffinity = FProcessorAffinity;
    process->ThreadPriority = ProcessPriority;
    process->TerminateEvent = &TerminateEvent();
    if (EnableTimeout && TimeoutLength != 0) {
        const TMilliseconds left = std::chrono::minutes(TimeoutLength) - TClock::Since(FStart);
        process->Timeout = std::max(left, TMilliseconds(1));
        process->TerminateOnTimeout = TerminateOnTimeout;
    }
    return process;
}

TRef<IProcess> TJQMultiExecAction::NewActionProcess(const QString& executable, const QString& folder,
                                                    const QString& parameters)
{
    const auto process = NewActionProcess();
    process->SetExecutable(executable);
    process->StartDir = folder;
    process->Params = parameters;
    return process;
}

QString TJQMultiExecAction::ExpandCredential(const QString& text, const char* what) const
{
    try {
        return ExpandExpression(text);
    } catch (const std::exception& error) {
        throw Exception(Format("Could not expand variables in the impersonation %s: %s", what, MessageOf(error)));
    }
}

bool TJQMultiExecAction::CheckProcessCleanExit(const IProcess& process, QString& message)
{
    message.clear();
    if (process.GetLastReturn() == ExitCode::Terminated) {
        message = "Process was terminated.";
        return false;
    }
    if (EnableTimeout && process.GetTimedOut()) {
        FTimedOut = true;
        message = Format("Execution timed out after %u minutes.", TimeoutLength);
        return false;
    }

    const auto monitor = UseErrorDialogMonitor ? process.GetErrorDialogMonitor() : nullptr;
    const TDialogState state = monitor ? monitor->GetDialogState() : TDialogState::None;
    if (state == TDialogState::None)
        return true;
    message = state == TDialogState::Closed ? "Process displayed a modal dialog, which was then closed."
                                            : "Process displayed a modal dialog, and was terminated.";
    if (const QString text = monitor->GetDialogText(); !text.isEmpty())
        message += CRLF + "The following text was read from the dialog (may be incomplete):" + CRLF + text;
    return state == TDialogState::Closed;
}

bool TJQMultiExecAction::CheckProcessCleanExit(const IProcess& process)
{
    QString message;
    const bool isClean = CheckProcessCleanExit(process, message);
    if (!message.isEmpty())
        LogError(message);
    return isClean;
}

} // namespace Quillax
