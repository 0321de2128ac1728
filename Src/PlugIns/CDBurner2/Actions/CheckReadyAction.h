#pragma once

// Up to eight steps on a drive: eject, load, pause, or wait for a disc that can be written.

#include "PlugIns/CDBurner2/Base/BurnerBaseAction.h"

namespace Quillax {

QUILLAX_ENUM(TCheckDiscActionType, cdatNothing, cdatEject, cdatLoad, cdatWait5sec, cdatWait10sec, cdatWait30sec,
             cdatWait60sec, cdatCheckDiscReady_Fail, cdatCheckDiscReady_NoFail);

class TJQCDCheckReadyAction : public TJQCDBurnerBaseAction {
    QUILLAX_CLASS(TJQCDCheckReadyAction, TJQCDBurnerBaseAction);

public:
    TCheckDiscActionType Action1 = TCheckDiscActionType::cdatNothing;
    TCheckDiscActionType Action2 = TCheckDiscActionType::cdatNothing;
    TCheckDiscActionType Action3 = TCheckDiscActionType::cdatNothing;
    TCheckDiscActionType Action4 = TCheckDiscActionType::cdatNothing;
    TCheckDiscActionType Action5 = TCheckDiscActionType::cdatNothing;
    TCheckDiscActionType Action6 = TCheckDiscActionType::cdatNothing;
    TCheckDiscActionType Action7 = TCheckDiscActionType::cdatNothing;
    TCheckDiscActionType Action8 = TCheckDiscActionType::cdatNothing;
    static constexpr std::array Steps{&Self::Action1, &Self::Action2, &Self::Action3, &Self::Action4,
                                      &Self::Action5, &Self::Action6, &Self::Action7, &Self::Action8};

    QString GetFormattedDescription() const override;

protected:
    bool DoAction() override;

private:
    enum class TOutcome { Fail, Continue, Done };
    TOutcome RunStep(TCheckDiscActionType step);
    TOutcome Pause(int seconds);
    /// Whether a disc that can be written is in the drive within the budget.
    bool CheckDiscReady(int budgetMilliseconds);
};

} // namespace Quillax
