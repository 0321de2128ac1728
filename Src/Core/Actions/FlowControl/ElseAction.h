#pragma once

#include "Core/Actions/FlowControl/FlowControlAction.h"

namespace Quillax {

/// Runs its children when the decision before it came out false or, in a Switch, when no Case has matched.
class TJQElseAction : public TJQFlowControlAction {
    QUILLAX_CLASS(TJQElseAction, TJQFlowControlAction);

public:
    TJQActionType GetActionType() const override { return TJQActionType::atElseAction; }

protected:
    bool Execute() override;

private:
    bool OtherBranchWasTaken() const;
};

} // namespace Quillax
