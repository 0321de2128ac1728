/*
 * Describes the flow control base, hiding its three retry settings.
 */
#include "Core/Actions/FlowControl/FlowControlAction.h"

namespace Quillax {

void TJQFlowControlAction::Describe(TClassBuilder<Self>& type)
{
    type.Hide({"MaxRetryAttempts", "RetryCount", "RetryPauseInterval"});
}

} // namespace Quillax
