#pragma once

#include "Core/Interfaces/Forward.h"

#include <QStringList>

namespace Quillax {

class IDispatch;

/// What the "Action" object of an action's own code needs of the user-defined action packages. A container service.
class IActionInfoServices : public virtual IInterface {
public:
    /// The object that lists the script events of the action's definition.
    virtual TRef<IDispatch> CreateScriptEvents(const TRef<TJQAction>& action) = 0;
    virtual TRef<IDispatch> CreateVariablesList(const QStringList& names) = 0;
    /// Null unless the options registered under that category and name are ones that a package defines.
    virtual TRef<IDispatch> WrapOptionsObject(const QString& category, const QString& name) = 0;
    /// The options object of the package that defines that type of action; null when there is none.
    virtual TRef<IInterface> FindPackageOptions(const QString& actionTypeID) = 0;
};

} // namespace Quillax
