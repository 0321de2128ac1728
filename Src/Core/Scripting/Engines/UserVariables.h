#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Scripting/Dispatch/DispatchBase.h"

namespace Quillax {

/// The bare names that an action gives its scripts. A by-reference parameter hides a property set, that a file set,
/// and that a variable.
class TUserVarWrapper : public TJQInterfacedDispatchWrapper {
public:
    /// Also forgets the parameters.
    void SetAction(const TRef<TJQAction>& action);
    void ShowVariables(bool show) { FShowsVariables = show; }

    /// For a language that cannot pass by reference: the name stands for the slot of `reference`.
    void AddVarParam(const QString& name, const TVariant& reference) { FVarParams[name] = reference; }
    void ClearVarParams() { FVarParams.clear(); }

protected:
    int FindDynamicMember(const QString& name) override;
    TVariant GetDynamicMember(int index) override;
    bool SetDynamicMember(int index, const TVariant& value) override;

private:
    enum class TKind { VarParam, PropertySet, FileSet, Variable };

    struct TBinding {
        QString Name;
        TKind Kind;
        int SetIndex = -1;
    };

    std::optional<TBinding> Resolve(const QString& name) const;

    TRef<TJQAction> FAction;
    TRef<IVariableNameSpace> FVariables;
    bool FShowsVariables = false;
    TNameMap<TVariant> FVarParams;
    /// What each name meant when it was last looked up.
    std::vector<TBinding> FBindings;
    std::unordered_map<QString, int> FIndexes;
};

} // namespace Quillax
