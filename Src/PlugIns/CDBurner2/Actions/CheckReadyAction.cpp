/*
 * Runs a list of drive steps in order until one settles the result. DoAction walks Steps, and
 * RunStep turns each into an outcome: Continue goes on, Done ends the action as a success and Fail
 * ends it as a failure. Steps after a successful ready check are therefore not run.
 */
#include "PlugIns/CDBurner2/Actions/CheckReadyAction.h"

#include "PlugIns/CDBurner2/Base/DiscTexts.h"

namespace Quillax {

namespace {
constexpr int ReadyBudget = 10000; // ms
constexpr int ReadyPoll = 1000;    // ms
} // namespace

void TJQCDCheckReadyAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.burner.checkready").ActionName("Check CD Ready").Help(2160, "Plugins/CheckCDReady.html");
    type.Group("Check Ready");
    DescribeBurner(type, BurnerHelp);
    // The name comes from the position in Steps, not from the member, so it matches the order in
    // which DoAction runs them: index 0 gives Action1.
    for (std::size_t index = 0; index < Steps.size(); ++index) {
        const QString number = QString::number(index + 1);
        type.Property("Action" + number, Steps[index]).Caption("Action " + number);
    }
}

QString TJQCDCheckReadyAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + CDBurner + " ]";
}

bool TJQCDCheckReadyAction::DoAction()
{
    for (const auto step : Steps) {
        switch (RunStep(this->*step)) {
        case TOutcome::Fail:
            return false;
        case TOutcome::Done:
            return true;
        case TOutcome::Continue:
            break;
        }
    }
    // No step settled the result, so a list of nothing but cdatNothing, the default, succeeds.
    return true;
}

TJQCDCheckReadyAction::TOutcome TJQCDCheckReadyAction::RunStep(TCheckDiscActionType step)
{
    switch (step) {
    case TCheckDiscActionType::cdatNothing:
        return TOutcome::Continue;
    case TCheckDiscActionType::cdatEject:
        try {
            Drive().Eject();
        } catch (const EDiscError& error) {
            LogError("Disc eject failed : " + error.Message());
            return TOutcome::Fail;
        }
        LogSuccess("Disc ejected");
        return TOutcome::Continue;
    case TCheckDiscActionType::cdatLoad:
        try {
            Drive().Load();
        } catch (const EDiscError& error) {
            LogError("Disc load failed : " + error.Message());
            return TOutcome::Fail;
        }
        LogSuccess("Disc loaded");
        return TOutcome::Continue;
    case TCheckDiscActionType::cdatWait5sec:
        return Pause(5);
    case TCheckDiscActionType::cdatWait10sec:
        return Pause(10);
    case TCheckDiscActionType::cdatWait30sec:
        return Pause(30);
    case TCheckDiscActionType::cdatWait60sec:
        return Pause(60);
    case TCheckDiscActionType::cdatCheckDiscReady_Fail:
        return CheckDiscReady(ReadyBudget) ? TOutcome::Done : TOutcome::Fail;
    case TCheckDiscActionType::cdatCheckDiscReady_NoFail:
        if (CheckDiscReady(ReadyBudget))
            return TOutcome::Done;
        // A stop also makes the check return false; without this test it would pass for a missing
        // disc and the next step would run.
        return IsInterrupted() ? TOutcome::Fail : TOutcome::Continue;
    }
    return TOutcome::Continue;
}

TJQCDCheckReadyAction::TOutcome TJQCDCheckReadyAction::Pause(int seconds)
{
    LogInfo("Waiting " + QString::number(seconds) + " seconds...");
    return Wait(TMilliseconds(seconds * 1000)) ? TOutcome::Continue : TOutcome::Fail;
}

bool TJQCDCheckReadyAction::CheckDiscReady(int budgetMilliseconds)
{
    LogInfo("Waiting for media..");
    TMediaInfo media;
    try {
        bool interrupted = false;
        // Only the pauses are charged to the budget: 10000 less 1000 a round allows ten checks,
        // and time spent inside Media() comes on top. A usable disc or a stop ends the loop
        // sooner.
        while (!(media.Present && media.Supported) && budgetMilliseconds > 0 && !interrupted) {
            media = Drive().Media();
            // The pause follows every check, the one that finds the disc too.
            interrupted = !Wait(TMilliseconds(ReadyPoll));
            budgetMilliseconds -= ReadyPoll;
        }
    } catch (const EDiscError& error) {
        // A drive error ends the check at once, with no further tries.
        LogError("Error checking disc status : " + error.Message() + "\r\n" + GetIMAPIErrorString(error.Code));
        return false;
    }
    // The last reading decides, not how the loop ended: a stop during the pause after the disc was
    // found still counts as ready.
    if (media.Present && media.Supported) {
        LogSuccess("Media in drive is : [" + GetMediaTypeString(media.MediaType) + "]");
        return true;
    }
    LogError("Disc not ready");
    return false;
}

} // namespace Quillax
