#pragma once

#include "Core/ActionBase/Loop.h"

namespace Quillax {

/// The base of the loop actions. A descendant overrides `BeforeFirstIteration`, where it calls `SetIterationCount`, and
/// `GetCurrentValue`.
class TJQBaseIterator : public TJQAction, public TLoop {
    QUILLAX_CLASS(TJQBaseIterator, TJQAction);

public:
    bool FailIfNoIterations = false;
    bool VariableNotCompulsory = false; ///< For descendants that can do without a loop variable.

    const TVariableName& GetJQVariable() const { return FJQVariable; }
    virtual void SetJQVariable(const TVariableName& name) { FJQVariable = name; }

    TJQActionType GetActionType() const override { return TJQActionType::atIteratorAction; }
    QString GetStatusText() const override { return GetLoopStatusText(TJQAction::GetStatusText()); }
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override
    {
        GetLoopNextActionSource(state, next);
    }

protected:
    TJQBaseIterator() : TLoop(static_cast<TJQAction&>(*this)) {}

    bool Execute() override { return ExecuteLoopStep(); }
    void AddActionScripts() override;
    TLoopSettings GetLoopSettings() override { return {FJQVariable, VariableNotCompulsory, FailIfNoIterations}; }

private:
    TVariableName FJQVariable;
};

} // namespace Quillax
