#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Makes an action a test: its children run only when the test comes out true, and an Else may follow it.
template <class TBase>
class TDecision : public TBase, public IDecisionAction {
public:
    bool TestResult() const override { return FResult; }
    TJQActionType GetActionType() const override { return TJQActionType::atIfThenAction; }

    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override
    {
        if (state == TJQNextActionSourceState::nsBeforeChildren && !FResult)
            next = TJQNextAction::naDelegateToParent;
    }

protected:
    void BeforeActionExecute() override { FResult = false; }

    /// Keeps the outcome and returns true: a test that could be made has succeeded, whatever came of it.
    bool Decide(bool result)
    {
        FResult = result;
        if (!result)
            this->SetActionStatus(TJQActionStatus::bsCompletedSkipped);
        return true;
    }

private:
    bool FResult = false;
};

} // namespace Quillax
