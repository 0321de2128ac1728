#pragma once

// The lists of variables that editors offer (see `IStringExpand`). A null namespace has none.

#include "Core/Interfaces/Forward.h"
#include "Core/Interfaces/Types.h"

#include <functional>

namespace Quillax {

QStringList ListVariables(const TRef<IVariableNameSpace>& nameSpace, bool editableVarsOnly,
                          TVariableScopes updatableScopes, bool includeTypeInfo, TVariableTypes typeFilter);

/// Sorted lines of the form "name=value", none of them twice.
QStringList ListVariableValues(const TRef<IVariableNameSpace>& nameSpace,
                               const std::function<QString(const IVariable&)>& valueOf);

} // namespace Quillax
