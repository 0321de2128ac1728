#pragma once

#include "Core/Interfaces/ActionInfoServices.h"

namespace Quillax {

/// Makes the objects through which an action's code sees the events of its definition and the options of packages.
class TActionInfoServices : public TObject, public IActionInfoServices {
public:
    TRef<IDispatch> CreateScriptEvents(const TRef<TJQAction>& action) override;
    TRef<IDispatch> CreateVariablesList(const QStringList& names) override;
    TRef<IDispatch> WrapOptionsObject(const QString& category, const QString& name) override;
    TRef<IInterface> FindPackageOptions(const QString& actionTypeID) override;
};

} // namespace Quillax
