#pragma once

#include "Core/Actions/FlowControl/FlowControlAction.h"

namespace Quillax {

/// A branch of a Switch. The first that matches runs its children, and then the run leaves the Switch.
class TJQCaseAction : public TJQFlowControlAction {
    QUILLAX_CLASS(TJQCaseAction, TJQFlowControlAction);

public:
    TJQCaseAction() { ExpandActionLogTitle = false; }

    QString CaseValue;
    bool UseRegex = false;

    TJQActionType GetActionType() const override { return TJQActionType::atCaseAction; }
    QString GetFormattedDescription() const override { return "Case [" + CaseValue + ']'; }
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;

protected:
    bool Execute() override;

private:
    bool FMatched = false;
};

} // namespace Quillax
