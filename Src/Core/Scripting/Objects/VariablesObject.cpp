/*
 * Lets a script read and set the variables of an action as if they were members of one object.
 * `FindDynamicMember` turns a name into an index, and the get and set calls turn that index back
 * into the name. `SetAction` discards the indexes and the listed names, so an index must not be
 * kept across it.
 */
#include "Core/Scripting/Objects/VariablesObject.h"

#include "Core/ActionBase/Action.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

void TJQVariablesScriptObject::Describe(TClassBuilder<Self>& type)
{
    type.Method("GetVariable", &Self::GetVariable, {"Name"});
    type.Method("GetVariableByIndex", &Self::GetVariableByIndex, {"Index"});
    type.Method("GetCount", &Self::GetCount);
}

void TJQVariablesScriptObject::SetAction(const TRef<TJQAction>& action)
{
    FVariables = action ? action->GetVariableNameSpace() : nullptr;
    FNames.clear();
    FIndexes.clear();
    FListed.reset();
}

int TJQVariablesScriptObject::FindDynamicMember(const QString& name)
{
    if (!FVariables || !FVariables->IsVariableDefined(name))
        return -1;
    // A name that was looked up before keeps its first index; `emplace` then changes nothing and
    // answers the old entry. An index is thus always the name's position in `FNames`.
    const auto [entry, isNew] = FIndexes.emplace(name, int(FNames.size()));
    if (isNew)
        FNames.push_back(name);
    return entry->second;
}

bool TJQVariablesScriptObject::SetDynamicMember(int index, const TVariant& value)
{
    // Without an action `FNames` is empty, so `at` throws before the null `FVariables` is used.
    const QString name = FNames.at(index);
    const auto variable = FVariables->ResolveVariable(name);
    if (variable)
        FVariables->SetVariableValue(variable->GetName(), value);
    return variable != nullptr;
}

TVariant TJQVariablesScriptObject::GetVariable(const QString& name) const
{
    const auto variable = FVariables ? FVariables->ResolveVariable(name) : nullptr;
    if (!variable)
        throw EOleException(E_INVALIDARG);
    return variable->GetAsVariant();
}

int TJQVariablesScriptObject::GetCount()
{
    using enum TVariableScope;
    FListed.emplace();
    if (FVariables)
        for (const auto& variable : FVariables->AllVariables({vtLocal, vtParameters, vtProject}))
            FListed->append(variable->GetName());
    return int(FListed->size());
}

QString TJQVariablesScriptObject::GetVariableByIndex(int index)
{
    // A script may ask by index without having called `GetCount`. Variables defined after the
    // listing do not show up until `GetCount` is called again.
    if (!FListed)
        GetCount();
    if (index < 0 || index >= FListed->size())
        throw EOleException(E_FAIL);
    return FListed->at(index);
}

} // namespace Quillax
