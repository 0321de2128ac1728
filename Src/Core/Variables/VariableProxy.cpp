#include "Core/Variables/VariableProxy.h"

namespace Quillax {

TVariableProxy::TVariableProxy(TRef<IVariable> variable)
    : FVariable(std::move(variable)), FVariableScope(FVariable->GetVariableScope())
{
    ShareStateOf(*FVariable);
}

TRef<IVariable> TVariableProxy::Clone() const
{
    const auto clone = FVariable->Proxify();
    clone->SetVariableScope(GetVariableScope());
    clone->SetExpander(GetExpander());
    return clone;
}

TVariant TVariableProxy::GetAsVariant(IVariableAntiRecursion& antiRecursion, bool raiseExceptions) const
{
    const TVariableExpanderFunc expander = GetExpander();
    Assert(expander || !GetIsMacro(), "ExpanderFunc not assigned");
    return GetAsVariant(expander, antiRecursion, raiseExceptions);
}

TVariableScope TVariableProxy::GetVariableScope() const
{
    const std::lock_guard lock(FMutex);
    return FVariableScope;
}

void TVariableProxy::SetVariableScope(TVariableScope scope)
{
    const std::lock_guard lock(FMutex);
    FVariableScope = scope;
}

TRef<IVariableNameSpace> TVariableProxy::GetVariableNamespace() const
{
    const std::lock_guard lock(FMutex);
    return FVariableNamespace.lock();
}

void TVariableProxy::SetVariableNamespace(const TRef<IVariableNameSpace>& nameSpace)
{
    const std::lock_guard lock(FMutex);
    FVariableNamespace = nameSpace;
}

TVariableExpanderFunc TVariableProxy::GetExpander() const
{
    const std::lock_guard lock(FMutex);
    return FExpanderFunc;
}

void TVariableProxy::SetExpander(TVariableExpanderFunc expander)
{
    const std::lock_guard lock(FMutex);
    FExpanderFunc = std::move(expander);
}

} // namespace Quillax
