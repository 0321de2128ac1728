#include "Core/Actions/FlowControl/DelayAction.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TJQDelayAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.delay").ActionName("Delay").Keywords("Wait Pause Sleep").Help(2930, "Delay.html");
    type.Property("Delay", &Self::Delay).Help("The period in ms to wait");
}

bool TJQDelayAction::Execute()
{
    LogInfo(GetFormattedDescription());
    SendProgress("Delaying...", 0);

    const std::int64_t slice = std::max(100u, Delay / 100);
    for (std::int64_t elapsed = 0; elapsed < Delay;) {
        const bool ranOut = Wait(TMilliseconds(std::min(slice, Delay - elapsed)));
        if (!ranOut)
            LogInfo(IsTerminated() ? "Action Terminated by user" : "Action stopped by user");
        elapsed += slice;
        SendProgress("Delaying...", int(Round(100.0 * double(elapsed) / Delay)));
        if (!ranOut)
            return false;
    }
    return Succeed("Delay expired, continuing run");
}

void TJQDelayAction::StopSignalled()
{
    TerminateAction();
    Inherited::StopSignalled();
}

QString TJQDelayAction::GetFormattedDescription() const
{
    static constexpr std::pair<std::uint32_t, const char*> Units[]{
        {3'600'000, "hour"}, {60'000, "minute"}, {1000, "second"}};
    for (const auto& [length, name] : Units)
        if (Delay != 0 && Delay % length == 0)
            return Format("Delay %u %s%s", Delay / length, name, Delay == length ? "" : "s");
    return Format("Delay %ums", Delay);
}

} // namespace Quillax
