/*
 * Answers a script's bare names with by-reference parameters, property sets, file sets or
 * variables. A lookup resolves the name, stores what it means and returns an index, through which
 * the value is then read or written.
 */
#include "Core/Scripting/Engines/UserVariables.h"

#include "Core/ActionBase/Action.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

void TUserVarWrapper::SetAction(const TRef<TJQAction>& action)
{
    FAction = action;
    FVariables = action ? action->GetVariableNameSpace() : nullptr;
    FVarParams.clear();
    // Indexes given out before are void from here on. Both containers are cleared together, since
    // one holds positions in the other.
    FBindings.clear();
    FIndexes.clear();
}

std::optional<TUserVarWrapper::TBinding> TUserVarWrapper::Resolve(const QString& name) const
{
    if (FVarParams.contains(name))
        return TBinding{name, TKind::VarParam};
    if (!FAction)
        return {};
    if (const int index = FAction->GetPropSetID(name); index >= 0)
        return TBinding{name, TKind::PropertySet, index};
    if (const int index = FAction->GetFileSetID(name); index >= 0)
        return TBinding{name, TKind::FileSet, index};
    // The last choice, and only while variables are shown as bare names.
    if (FShowsVariables && FVariables && FVariables->IsVariableDefined(name))
        return TBinding{name, TKind::Variable};
    return {};
}

int TUserVarWrapper::FindDynamicMember(const QString& name)
{
    const auto binding = Resolve(name);
    if (!binding)
        return -1;
    // A name keeps its index, but its meaning is renewed at each lookup. If Total was a variable
    // at index 0 and is now a parameter, index 0 leads to the parameter.
    const auto [entry, isNew] = FIndexes.emplace(name, int(FBindings.size()));
    if (isNew)
        FBindings.push_back(*binding);
    else
        FBindings[entry->second] = *binding;
    return entry->second;
}

TVariant TUserVarWrapper::GetDynamicMember(int index)
{
    const TBinding binding = FBindings.at(index);
    TVariant value;
    if (binding.Kind == TKind::VarParam)
        value = FVarParams[binding.Name].Value();
    else if (binding.Kind == TKind::PropertySet)
        FAction->GetPropSetValue(binding.Name, binding.SetIndex, value);
    else if (binding.Kind == TKind::FileSet)
        FAction->GetFileSetValue(binding.Name, binding.SetIndex, value);
    else
        value = FVariables->GetVariableValue(binding.Name);
    return value;
}

bool TUserVarWrapper::SetDynamicMember(int index, const TVariant& value)
{
    const TBinding binding = FBindings.at(index);
    // Writes to the slot that the engine reads back after the call.
    if (binding.Kind == TKind::VarParam)
        FVarParams[binding.Name].Store(value);
    else if (binding.Kind == TKind::Variable)
        FVariables->SetVariableValue(binding.Name, value);
    else
        throw Exception(
            (binding.Kind == TKind::FileSet ? "Cannot assign to file set : " : "Cannot assign to property set : ") +
            binding.Name);
    return true;
}

} // namespace Quillax
