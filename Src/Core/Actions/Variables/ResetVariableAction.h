#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Gives a variable the text of its default value, unexpanded.
class TJQResetVariableAction : public TJQAction {
    QUILLAX_CLASS(TJQResetVariableAction, TJQAction);

public:
    TVariableName JQVariable;

    QString GetFormattedDescription() const override { return "Reset variable " + JQVariable + " to default"; }

protected:
    bool Execute() override;
};

} // namespace Quillax
