#pragma once

#include "Core/Actions/FlowControl/Decision.h"

namespace Quillax {

/// Runs its children when a variable exists.
class TJQIfVariableDefined : public TDecision<TJQAction> {
    QUILLAX_CLASS(TJQIfVariableDefined, TJQAction);

public:
    TVariableName JQVariable;
    bool FailIfNotDefined = false;
    bool Invert = false;

    QString GetFormattedDescription() const override { return GetActionName() + " [" + JQVariable + ']'; }

protected:
    bool Execute() override;
};

} // namespace Quillax
