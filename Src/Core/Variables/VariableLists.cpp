#include "Core/Variables/VariableLists.h"

#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

namespace {

TVariableList VisibleVariables(const TRef<IVariableNameSpace>& nameSpace)
{
    return nameSpace ? nameSpace->AllVariables() : TVariableList();
}

} // namespace

QStringList ListVariables(const TRef<IVariableNameSpace>& nameSpace, bool editableVarsOnly,
                          TVariableScopes updatableScopes, bool includeTypeInfo, TVariableTypes typeFilter)
{
    using enum TVariableScope;
    if (updatableScopes.IsEmpty())
        updatableScopes = {vtLocal, vtParameters, vtProject, vtEnvironment};

    QStringList names;
    for (const auto& variable : VisibleVariables(nameSpace)) {
        const TVariableType type = variable->GetVariableType();
        const bool isEditable = updatableScopes.Contains(variable->GetVariableScope()) && !variable->GetIsMacro();
        if ((isEditable || !editableVarsOnly) && (typeFilter.IsEmpty() || typeFilter.Contains(type)))
            names.append(includeTypeInfo ? variable->GetName() + '=' + EnumName(type) : variable->GetName());
    }
    return names;
}

QStringList ListVariableValues(const TRef<IVariableNameSpace>& nameSpace,
                               const std::function<QString(const IVariable&)>& valueOf)
{
    TStringList lines;
    lines.SetSorted(true);
    for (const auto& variable : VisibleVariables(nameSpace))
        lines.AddPair(variable->GetName(), valueOf(*variable));
    return lines.Lines();
}

} // namespace Quillax
