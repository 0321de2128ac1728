#pragma once

#include "Core/Variables/Variable.h"

#include <mutex>

namespace Quillax {

/// Stands for a variable in another namespace. It shares the value, the flags and the names, and is stored as that
/// variable; its scope, its namespace and the expander that evaluates a macro read as a variant are its own.
class TVariableProxy : public TVariable {
public:
    explicit TVariableProxy(TRef<IVariable> variable);

    /// The variable that it stands for.
    const TRef<IVariable>& GetImplementation() const { return FVariable; }

    bool GetIsProxy() const override { return true; }
    /// A new proxy of the same variable.
    TRef<IVariable> Clone() const override;
    QString GetObjectID() const override { return FVariable->GetObjectID(); }

    using TVariable::GetAsVariant;
    TVariant GetAsVariant(IVariableAntiRecursion& antiRecursion, bool raiseExceptions) const override;

    TVariableScope GetVariableScope() const override;
    void SetVariableScope(TVariableScope scope) override;
    TRef<IVariableNameSpace> GetVariableNamespace() const override;
    void SetVariableNamespace(const TRef<IVariableNameSpace>& nameSpace) override;
    TVariableExpanderFunc GetExpander() const override;
    void SetExpander(TVariableExpanderFunc expander) override;

private:
    const TRef<IVariable> FVariable;
    mutable std::mutex FMutex;
    TVariableScope FVariableScope;
    TVariableExpanderFunc FExpanderFunc;
    TWeak<IVariableNameSpace> FVariableNamespace;
};

} // namespace Quillax
