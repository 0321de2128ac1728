#include "Core/Actions/FlowControl/WhileAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TWhileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.while").ActionName("While Loop").Help(509, "While.html");
}

bool TWhileAction::Execute()
{
    ++FIterationCount;
    return true;
}

void TWhileAction::GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next)
{
    if (state == TJQNextActionSourceState::nsAfterChildren)
        next = std::exchange(FExitRequested, false) ? TJQNextAction::naDelegateToParent : TJQNextAction::naSelf;
}

void TWhileAction::ResetBuildStatus()
{
    Inherited::ResetBuildStatus();
    FIterationCount = 0;
    FExitRequested = false;
}

QString TWhileAction::GetStatusText() const
{
    // The false condition that ends the loop leaves it skipped, which is not how the user thinks of it.
    const TJQActionStatus status = GetActionStatus();
    if (status == TJQActionStatus::bsCompleted || (status == TJQActionStatus::bsSkipped && FIterationCount > 0))
        return Format("%d Iterations", FIterationCount.load());
    return Inherited::GetStatusText();
}

QString TWhileAction::GetFormattedDescription() const
{
    const QString condition = Trim(GetCondition()->GetScript());
    return GetActionName() + (condition.isEmpty() ? u" []"_s : Format(" [ %s ]", SplitLines(condition).first()));
}

} // namespace Quillax
