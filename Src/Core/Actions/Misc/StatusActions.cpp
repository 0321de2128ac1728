/*
 * Passes a progress total and a status message to the host through hooks that may be unset. Both
 * actions expand their text first, call the hook if there is one, and succeed without it. The
 * status message is sent as a metric in either case.
 */
#include "Core/Actions/Misc/StatusActions.h"

#include "Core/Scripting/Objects/HostHooks.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TJQSetEstimatedProgressTotalAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.setprogress").ActionName("Set Estimated Progress Total (Deprecated)");
    type.Help(6920, "Plugins\\SetEstimatedProgressTotal.html");
    type.Property("EstimatedProgressTotal", &Self::EstimatedProgressTotal);
}

bool TJQSetEstimatedProgressTotalAction::Execute()
{
    const auto text = ExpandRequired("Estimated Progress Total", EstimatedProgressTotal);
    const auto total = TryStrToInt(text.Value);
    // A text such as "ten" stops here, before the result is read. The message quotes the masked
    // form, not the real value.
    if (!total)
        return Fail("Unable to convert new progress to integer: " + text.Masked);
    if (*total < 0)
        return Fail("The new progress total must be greater than zero");

    // Without a hook the total is still checked, but it goes nowhere and nothing is logged.
    if (SetEstimatedProgressTotalMethod) {
        SetEstimatedProgressTotalMethod(*total);
        LogInfo("Set estimated progress total to " + IntToStr(*total));
    }
    return true;
}

void TJQSetBuildStatusMessage::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.setstatus").ActionName("Set Run Status Message");
    type.Help(6910, "Plugins\\SetRunStatusMessage.html");
    type.Property("StatusMessage", &Self::StatusMessage);
    type.Property("SetBold", &Self::SetBold);
    type.Property("IsBold", &Self::IsBold);
    type.Property("SetColour", &Self::SetColour);
    type.Property("TheColour", &Self::TheColour);
}

bool TJQSetBuildStatusMessage::Execute()
{
    // Only the masked form is kept, so the host, the log and the metric all get the same text
    // without the hidden parts.
    const QString message = Expand("Status Message", StatusMessage).Masked;
    if (SetBuildStatusMethodEx) {
        SetBuildStatusMethodEx(message, SetColour, TheColour, SetBold, IsBold);
        LogInfo("Set status message to " + message);
    }
    SendMetricString("Build_Info", "Build_Status", message, true);
    return true;
}

} // namespace Quillax
