/*
 * Passes state, outcome and commands straight through to whatever nested target exists at the
 * moment of the call; without one, the state and outcome are default values and a command is
 * refused.
 */
#include "Core/Stepping/StepperTarget.h"

#include "Core/ActionBase/Action.h"
#include "Core/Project/Target.h"

namespace Quillax {

TTargetRunnerState TDebugTargetNested::GetStepState() const
{
    // One reference serves both the test and the call, since asking twice could give two different
    // answers.
    const auto nested = NestedDebugTarget();
    return nested ? nested->GetStepState() : TTargetRunnerState{};
}

TRunOutcome TDebugTargetNested::GetOutcome() const
{
    const auto nested = NestedDebugTarget();
    return nested ? nested->GetOutcome() : TRunOutcome{};
}

bool TDebugTargetNested::SendCommand(TSteppingCommand command)
{
    const auto nested = NestedDebugTarget();
    return nested && nested->SendCommand(command);
}

TRef<TJQAction> TDebugTargetNested::InitialAction(const TTarget& list, const TRef<TJQAction>& firstAction)
{
    if (firstAction)
        return firstAction;
    const auto root = list.GetRootAction();
    auto action = root->GetFirstExcutableChildAction();
    if (!action && root->GetHasChildActions())
        throw Exception(u"ProcessInitialStepMode - first action is nil"_s);
    return action;
}

} // namespace Quillax
