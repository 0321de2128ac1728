#pragma once

#include "Core/Actions/FlowControl/Decision.h"
#include "Core/Actions/FlowControl/FlowControlAction.h"

namespace Quillax {

/// Runs its children when the action before it has failed.
class TJQIfPrevFailedAction : public TDecision<TJQFlowControlAction> {
    QUILLAX_CLASS(TJQIfPrevFailedAction, TJQFlowControlAction);

protected:
    bool Execute() override;
};

} // namespace Quillax
