#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

/// A plain container, whose local variables its children see first. They are reset whenever the run reaches it.
class TGroupAction : public TJQAction, public IActionSearchInternals, public IOwnsVariableNamespace {
    QUILLAX_CLASS(TGroupAction, TJQAction);

public:
    const TRef<IVariableNameSpace> LocalVariables = Create<TVariableNamespace>(u"Local"_s, TVariableScope::vtLocal);

    TRef<IVariableNameSpace> GetVariableNameSpace() const override { return LocalVariables; }
    bool ActionHasVariables() const override { return LocalVariables->GetCount() > 0; }
    QStringList GetDefinedVariables() const override;
    void ResetLocalVariables() override { ResetLocalVariablesEx(true); }
    void ResetLocalVariablesEx(bool raiseExceptions) override;

    void SetParent(const TRef<TJQAction>& parent) override;
    /// The actions below see this group's own namespace whatever lies above it, so they hear of the change only when
    /// that namespace was linked anew: otherwise each action read into a deep nest would tell all those below it.
    void ParentChanged() override;
    void UpdateNamespaceParent() override { LinkNamespace(); }
    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<TSerializableObject>& child) override;

    void DoInternalSearch(const TSearchTestStringFunc& test, const TSearchRegisterResultProc& found) const override;
    void DoInternalReplace(const QString& propertyPath, const QString& oldText, const QString& newText,
                           bool ignoreCase) override;

protected:
    bool Execute() override { return true; }

private:
    /// Gives whether the namespace's link changed.
    bool LinkNamespace();
};

} // namespace Quillax
