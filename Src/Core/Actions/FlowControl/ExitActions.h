/*
 * Declares three exits that hand over control in two ways. The loop exit looks up its loop and
 * answers the next action itself, while the list and run exits name no next source, whatever state
 * they are asked in.
 */
#pragma once

// The actions that leave a loop, a list or the whole run. The runner takes each through the Finally blocks on its way.

#include "Core/Actions/FlowControl/FlowControlAction.h"
#include "Core/Interfaces/FlowControl.h"

namespace Quillax {

class TExitLoopAction : public TJQAction, public IJQExitLoopAction {
    QUILLAX_CLASS(TExitLoopAction, TJQAction);

public:
    TJQActionType GetActionType() const override { return TJQActionType::atExitLoop; }
    TRef<TJQAction> GetLoopAction() const override;
    TRef<TJQAction> LeaveLoop(IJQActionContext& context) override;

protected:
    // Fails when no loop encloses the action, the condition that LeaveLoop relies on when it
    // dereferences the loop.
    bool Execute() override;
};

class TJQExitActionListAction : public TJQAction {
    QUILLAX_CLASS(TJQExitActionListAction, TJQAction);

public:
    TJQActionType GetActionType() const override { return TJQActionType::atExitActionListAction; }
    void GetNextActionSource(TJQNextActionSourceState, TJQNextAction& next) override { next = TJQNextAction::naNone; }

protected:
    bool Execute() override { return Succeed("Current Action List exited"); }
};

class TJQStopBuildAction : public TJQFlowControlAction {
    QUILLAX_CLASS(TJQStopBuildAction, TJQFlowControlAction);

public:
    bool BuildResult = false;

    TJQActionType GetActionType() const override { return TJQActionType::atStopAction; }
    // Overrides the fatal error of the flow control base, although a stop with BuildResult false
    // does end in Fail.
    bool GetIsErrorFatal() const override { return false; }
    void GetNextActionSource(TJQNextActionSourceState, TJQNextAction& next) override { next = TJQNextAction::naNone; }
    QString GetFormattedDescription() const override;

protected:
    // The action's own success or failure carries the chosen result; by default it fails.
    bool Execute() override { return BuildResult ? Succeed("Run Stopped") : Fail("Run Stopped"); }
};

} // namespace Quillax
