#include "PlugIns/FileAndMiscPackage/Programs/CloseProcessAction.h"

#include "Core/Process/RunningProcess.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

constexpr int InvalidID = 99999999;
/// How long a killed process gets to let go of its files and ports.
constexpr std::chrono::seconds GracePeriod(5);

} // namespace

void TJQCloseProcessAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.process.close").ActionName("Close Process").Keywords("Window");
    type.Help(5550, "Plugins/CloseProcess.html").Group("Close Process");
    type.Property("ProcessID", &Self::ProcessID)
        .Caption("Process ID")
        .Help("The Windows Process ID of the process to send the close process message to");
    type.Property("ProcessIDInt", &Self::ProcessIDInt).ReadOnly().Hidden();
    type.Property("Timeout", &Self::Timeout)
        .Caption("Timeout")
        .Help("Set to true to close the process if it doesn't quit in a resonable time");
    type.Property("TimeoutLimit", &Self::TimeoutLimit)
        .Caption("Timeout Limit")
        .Help("The time to wait before closing the process");
    type.Property("SendWMClose", &Self::SendWMClose)
        .Caption("Send Close")
        .Help("Set this to send a WM_Close message, otherwise a WM_Quit will be sent");
}

QString TJQCloseProcessAction::GetFormattedDescription() const
{
    return Format("%s Process [ PID:%u ]", SendWMClose ? "Close" : "Quit", ProcessIDInt);
}

bool TJQCloseProcessAction::Execute()
{
    const int id = StrToIntDef(ExpandRequired("ProcessID", ProcessID).Value, InvalidID);
    ProcessIDInt = unsigned(id);
    if (id == InvalidID)
        return Fail(Format("Invalid Process ID : %d", id));

    LogInfo(Format("Closing Process with ID %d", id));
    try {
        if (const auto process = TRunningProcess::Find(id))
            return Close(*process);
        return Fail("A window handle for the desired process ID could not be found.");
    } catch (const EOSError& error) {
        return Fail("Failed to close process : " + error.Reason());
    }
}

bool TJQCloseProcessAction::Close(const TRunningProcess& process)
{
    LogInfo(Format("Sending main window a %s message", SendWMClose ? "WM_CLOSE" : "WM_QUIT"));
    process.AskToEnd();
    if (Timeout && !process.WaitForEnd(std::chrono::seconds(std::max(TimeoutLimit, 0)), InterruptEvent())) {
        if (IsInterrupted())
            return Fail("Stopped.");
        LogInfo("Timed out waiting for process to close. Terminating process.");
        process.Kill();
        process.WaitForEnd(GracePeriod, InterruptEvent());
    }
    return Succeed("Success");
}

} // namespace Quillax
