#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Scripting/Dispatch/DispatchBase.h"

namespace Quillax {

/// "JQVariables": the variables that an action sees, as members.
class TJQVariablesScriptObject : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TJQVariablesScriptObject, TObject);

public:
    void SetAction(const TRef<TJQAction>& action);

protected:
    int FindDynamicMember(const QString& name) override;
    TVariant GetDynamicMember(int index) override { return GetVariable(FNames.at(index)); }
    bool SetDynamicMember(int index, const TVariant& value) override;

private:
    TVariant GetVariable(const QString& name) const;
    /// Of the local, parameter and project variables. The second gives a name, not a value.
    int GetCount();
    QString GetVariableByIndex(int index);

    TRef<IVariableNameSpace> FVariables;
    std::vector<QString> FNames;
    std::unordered_map<QString, int> FIndexes;
    /// As of the last `GetCount`, so that a loop over the indexes does not list them anew each time round.
    std::optional<QStringList> FListed;
};

using IVariablesScriptObject = TJQVariablesScriptObject;

} // namespace Quillax
