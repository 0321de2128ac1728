/*
 * Runs a wait as one action step: prepare, poll until the condition holds or time runs out, fire a
 * script event, clean up. `Execute` guards the whole, while `WaitAndReport` starts the clock and
 * turns the outcome of `PollUntilDone` into log lines, progress and events. `FTimedOut` links the
 * parts: the poll loop sets it, the success event depends on it, and `GetNextActionSource` reads
 * it afterwards to skip the children.
 */
#include "Core/ActionBase/BaseWaitAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TBaseWaitAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("PollInterval", &Self::PollInterval);
    type.Property("EnableTimeout", &Self::EnableTimeout);
    type.Property("Timeout", &Self::Timeout);
    type.Property("FailIfTimedOut", &Self::FailIfTimedOut);
}

void TBaseWaitAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddScript("OnSucceeded", "Action, Seconds");
    AddScript("OnTimedOut", "Action, Seconds, var Fail");
}

void TBaseWaitAction::GetNextActionSource(TJQNextActionSourceState, TJQNextAction& next)
{
    if (EnableTimeout && FTimedOut)
        next = TJQNextAction::naDelegateToParent;
}

bool TBaseWaitAction::Execute()
{
    // A first poll that succeeds never reaches the assignment in the loop, so the time-out of an
    // earlier run has to be cleared here.
    FTimedOut = false;
    try {
        InitialiseWaitFunction();
    } catch (const std::exception& error) {
        Report(error, "An error occured while preparing to wait : ");
        return false;
    }

    bool result = false;
    try {
        try {
            result = WaitAndReport();
        } catch (const std::exception& error) {
            if (!Report(error, "An error occured while waiting : "))
                SendProgress("Error", 0);
        }
    } catch (...) {
        // Reached by what the inner handler lets through, such as an exception that is not a
        // `std::exception`, so that the cleanup runs then too.
        FinalizeWaitFunction();
        throw;
    }
    FinalizeWaitFunction();
    return result;
}

bool TBaseWaitAction::Report(const std::exception& error, const QString& introduction)
{
    const bool isExpected = dynamic_cast<const EWaitException*>(&error) || dynamic_cast<const EFailAction*>(&error);
    if (!isExpected)
        LogError(introduction);
    if (const QString message = MessageOf(error); !message.isEmpty())
        LogError(message);
    return isExpected;
}

bool TBaseWaitAction::WaitAndReport()
{
    FStart = TClock::Now();
    SendProgress("Waiting...", 0);
    bool result = PollUntilDone();
    if (FTimedOut)
        result = HandleTimeOut();

    const auto reportEnd = [&](const QString& how) {
        LogInfo(how + " after " + ElapsedTime());
        SendProgress(how, 0);
    };
    if (IsTerminated())
        reportEnd("Terminated");
    if (GetStopSignalled())
        reportEnd("Stopped");
    return result && (FTimedOut || HandleSuccess());
}

bool TBaseWaitAction::PollUntilDone()
{
    bool isTimeUp = false;
    for (int dots = 0; !PollWaitCondition(); dots = (dots + 1) % 4) {
        // Acts on the time-out one turn late, which gives the condition a last poll once the time
        // is up. With a limit of 5 and an interval of 2, the waits are 2, 2 and 1 seconds, then
        // that poll decides. A wait that is broken off also returns false, but leaves the flag
        // clear.
        FTimedOut = isTimeUp;
        const std::int64_t left = Timeout - ElapsedSeconds();
        if (FTimedOut || !Wait(std::chrono::seconds(left > 0 && left < PollInterval ? left : PollInterval)))
            return false;

        const std::int64_t elapsed = ElapsedSeconds();
        isTimeUp = EnableTimeout && elapsed >= Timeout;
        // A limit of 0 is caught by `isTimeUp`, so the division is reached only while `elapsed` is
        // below `Timeout`.
        const std::int64_t percent = isTimeUp ? 100 : EnableTimeout ? elapsed * 100 / Timeout : 0;
        SendProgress("Waiting" + QString(dots, u'.'), int(percent));
    }
    return true;
}

bool TBaseWaitAction::HandleTimeOut()
{
    const int seconds = int(ElapsedSeconds());
    LogInfo(Format("Timed out after %d seconds.", seconds));
    SendProgress("Timed out", 0);

    // The setting stands unless the event runs: a script error forces a failure, and a completed
    // script decides through `Fail`.
    bool fails = FailIfTimedOut;
    const TScriptRun run = RunScriptEvent("OnTimedOut", {{"Seconds", seconds}, {"Fail", fails}});
    if (run.Failed()) {
        LogError("A script error occured executing OnTimedOut");
        fails = true;
    } else if (run.Succeeded()) {
        // `Execute` catches this, logs the message and returns false.
        if (run["Fail"].Type() != VT_BOOL)
            throw EWaitException("Fail parameter must be set to a boolean value");
        fails = run["Fail"].ToBool();
    }
    if (fails)
        return Fail("(Failing.)");
    LogInfo("(Skipping child actions.)");
    return true;
}

bool TBaseWaitAction::HandleSuccess()
{
    LogInfo("Continuing after " + ElapsedTime());
    return !RunScriptEvent("OnSucceeded", {{"Seconds", int(ElapsedSeconds())}}).Failed() ||
           Fail("A script error occured executing OnSucceeded");
}

std::int64_t TBaseWaitAction::ElapsedSeconds() const
{
    return std::chrono::floor<std::chrono::seconds>(TClock::Since(FStart)).count();
}

QString TBaseWaitAction::ElapsedTime() const
{
    const auto amount = [](std::int64_t count, const char* unit) {
        return Format("%d %s%s", count, unit, count == 1 ? "" : "s");
    };
    // Seconds and minutes are kept below 120, hours below 24, and remainders are dropped: 119
    // seconds stay as they are, 179 give "2 minutes", and 47 hours give "1 day".
    const std::int64_t seconds = ElapsedSeconds();
    const std::int64_t minutes = seconds / 60;
    const std::int64_t hours = minutes / 60;
    if (seconds < 120)
        return amount(seconds, "second");
    if (minutes < 120)
        return amount(minutes, "minute");
    return hours < 24 ? amount(hours, "hour") : amount(hours / 24, "day");
}

} // namespace Quillax
