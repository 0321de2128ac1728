#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Takes the items off a queue or stack, those that its children push included, and runs its children for each.
class TStackQueueIteratorAction : public TJQAction, public IJQIteratorAction, public IJQActionNeedsRuntimeReset {
    QUILLAX_CLASS(TStackQueueIteratorAction, TJQAction);

public:
    QString ListName;
    bool ExpandVariables = false;
    TVariableName JQVariable;
    bool VariableNotCompulsory = false;
    bool FailIfNoIterations = false;

    void ExitLoop() override { FIsFinished = true; }
    void Reset() override { FIsFinished = FHasTakenItem = false; }
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;
    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    /// Nothing when the list is empty.
    std::optional<QString> TakeItem() const;

    bool FIsFinished = false;
    bool FHasTakenItem = false;
};

} // namespace Quillax
