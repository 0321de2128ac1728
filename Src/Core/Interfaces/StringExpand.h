#pragma once

#include "Core/Interfaces/Types.h"
#include "Platform/Base/Object.h"

#include <QStringList>

namespace Quillax {

/// The variables that a text can refer to, for editors that do not know whose text it is.
class IStringExpand : public virtual IInterface {
public:
    virtual QString ExpandString(const QString& text, bool raiseExceptions) const = 0;
    virtual QString ExpandStringWithDefaultValues(const QString& text, bool raiseExceptions) const = 0;

    /// The names of the visible variables; with `includeTypeInfo` each as "name=btString". The editable ones are
    /// those of `updatableScopes` (by default all but the system's) that are no macros. No `typeFilter` means any type.
    virtual QStringList GetVariablesList(bool editableVarsOnly = false, TVariableScopes updatableScopes = {},
                                         bool includeTypeInfo = false, TVariableTypes typeFilter = {}) const = 0;
    /// Sorted lines of the form "name=value".
    virtual QStringList GetVariablesNameDefaultValuePairs() const = 0;
};

} // namespace Quillax
