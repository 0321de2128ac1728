/*
 * Builds the wait page by binding each control to a member of TBaseWaitAction.
 */
#include "PlugIns/Internet/Design/Ftp/WaitOptionsFrame.h"

#include "Core/ActionBase/BaseWaitAction.h"

namespace Quillax {

TWaitOptionsFrame::TWaitOptionsFrame() : TActionPage("Wait Options")
{
    using T = TBaseWaitAction;
    Group("Polling");
    SpinEdit("spnPollInterval", &T::PollInterval, 1, 86400).Label("Check every").Suffix("seconds");
    Group("Time-out");
    auto& timeout = CheckBox("chkEnableTimeout", "Time out after", &T::EnableTimeout);
    // The limit is 31 days, or 2678400 seconds, while the polling interval stops at one day,
    // 86400.
    SpinEdit("spnTimeout", &T::Timeout, 1, 31 * 86400).Suffix("seconds").Beside().EnabledBy(timeout);
    CheckBox("chkFailIfTimedOut", "Fail the action if it times out", &T::FailIfTimedOut).Indent().EnabledBy(timeout);
}

} // namespace Quillax
