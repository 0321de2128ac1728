#pragma once

#include "Core/Actions/Custom/BaseUserAction.h"

namespace Quillax {

/// A user-defined action whose code is a class of a shared object, which the definition's ProgID names (see ProgID.h
/// and ActionCode.h). Every execution and every validation has a new object of that class.
class TJQComBasedAction : public TJQBaseUserAction {
    QUILLAX_CLASS(TJQComBasedAction, TJQBaseUserAction);

public:
    TJQComBasedAction() : TJQBaseUserAction(PlugInRules) {}

protected:
    bool DoCustomExecute(ICustomActionExecuteContext& context) override;
    bool DoCustomValidate(ICustomActionValidateContext& context) override;
};

} // namespace Quillax
