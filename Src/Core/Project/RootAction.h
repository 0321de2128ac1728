#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// The invisible top of an action list's tree, where the list's parameters enter the namespace chain of its actions.
class TRootAction : public TJQAction {
    QUILLAX_CLASS(TRootAction, TJQAction);

public:
    /// The namespace is not kept alive. Those that actions of the tree own are hung below it.
    void SetVariableNameSpace(const TRef<IVariableNameSpace>& nameSpace);
    /// The project's variables when there is no namespace, or it has gone.
    TRef<IVariableNameSpace> GetVariableNameSpace() const override;

private:
    TWeak<IVariableNameSpace> FNameSpace;
};

/// The first action that `test` accepts, from `top` itself down, parents before their children.
TRef<TJQAction> FindAction(const TRef<TJQAction>& top, const std::function<bool(TJQAction&)>& test);
/// Every action, in the same order.
void ForEachAction(const TRef<TJQAction>& top, const std::function<void(TJQAction&)>& visit);

} // namespace Quillax
