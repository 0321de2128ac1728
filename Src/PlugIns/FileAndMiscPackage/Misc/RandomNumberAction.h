#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TJQRandomNumberAction : public TJQAction {
    QUILLAX_CLASS(TJQRandomNumberAction, TJQAction);

public:
    TVariableName Variable;
    bool RandInt = true; ///< Else a fraction from 0 up to 1.
    int LowerRange = 0;
    int Range = 100; ///< The upper bound, which is drawn only when it equals the lower.

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
};

} // namespace Quillax
