/*
 * Finds the loop that an exit action belongs to and leaves it, and describes the list and run
 * exits. Execute only checks that there is a loop; LeaveLoop marks it as left and asks it where
 * the run goes on.
 */
#include "Core/Actions/FlowControl/ExitActions.h"

namespace Quillax {

void TExitLoopAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.loop.exit").ActionName("Exit Loop");
}

TRef<TJQAction> TExitLoopAction::GetLoopAction() const
{
    // Searches outwards, so the innermost loop wins; iterators whose IsLoopAction is false are
    // passed over.
    for (auto parent = GetParent(); parent; parent = parent->GetParent()) {
        if (const auto loop = Supports<IJQIteratorAction>(parent); loop && loop->IsLoopAction())
            return parent;
    }
    return nullptr;
}

bool TExitLoopAction::Execute()
{
    return GetLoopAction() || Fail("No loop found.. the Exit Loop action must be inside a loop or iterator.");
}

TRef<TJQAction> TExitLoopAction::LeaveLoop(IJQActionContext& context)
{
    const auto loop = GetLoopAction();
    As<IJQIteratorAction>(*loop).ExitLoop();
    // Asking for what follows the last child treats the pass as finished. ExitLoop must come
    // first, so that the loop already knows it is to end.
    return loop->GetNextAction(context, *loop->ChildActions().back());
}

void TJQExitActionListAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.actionlist.exit").ActionName("Exit Action List").Help(3040, "ExitActionList.html");
}

void TJQStopBuildAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.build.stop").ActionName("Stop Run").Keywords("Terminate Kill Abort");
    type.Help(2910, "StopBuild.html");
    type.Property("BuildResult", &Self::BuildResult)
        .Caption("Run Result")
        .Help("Sets the result of the action so you can control if the build should stop in error or success");
}

QString TJQStopBuildAction::GetFormattedDescription() const
{
    return Inherited::GetFormattedDescription() + (BuildResult ? " [Success]" : " [Failure]");
}

} // namespace Quillax
