#include "Core/Project/RootAction.h"

#include "Core/Variables/VariableNamespace.h"
#include "Platform/Base/SupportsCache.h"

namespace Quillax {

void TRootAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("rootaction").SerializeClassAlias("TJQAction");
    type.Property("ID").NotStored();
}

void TRootAction::SetVariableNameSpace(const TRef<IVariableNameSpace>& nameSpace)
{
    FNameSpace = nameSpace;
    TSupportsCache<IOwnsVariableNamespace> ownsNamespace;
    if (nameSpace)
        ForEachAction(RefTo(this), [&](TJQAction& action) {
            if (auto* owner = ownsNamespace(action))
                owner->UpdateNamespaceParent();
        });
}

TRef<IVariableNameSpace> TRootAction::GetVariableNameSpace() const
{
    // Asked several times for each action: the reference is moved out, where a choice of two would copy it.
    if (auto nameSpace = FNameSpace.lock())
        return nameSpace;
    return Inherited::GetVariableNameSpace();
}

TRef<TJQAction> FindAction(const TRef<TJQAction>& top, const std::function<bool(TJQAction&)>& test)
{
    if (test(*top))
        return top;
    for (const auto& child : top->ChildActions())
        if (auto found = FindAction(child, test))
            return found;
    return nullptr;
}

void ForEachAction(const TRef<TJQAction>& top, const std::function<void(TJQAction&)>& visit)
{
    FindAction(top, [&](TJQAction& action) {
        visit(action);
        return false;
    });
}

} // namespace Quillax
