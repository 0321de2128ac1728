#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// The base of the actions that steer a run rather than do work. When one of them fails, the list stops at once.
class TJQFlowControlAction : public TJQAction {
    QUILLAX_CLASS(TJQFlowControlAction, TJQAction);

public:
    bool GetCanHaveScripts() const override { return false; }
    bool GetCanIgnoreFailure() const override { return false; }
    bool GetIsErrorFatal() const override { return true; }
};

} // namespace Quillax
