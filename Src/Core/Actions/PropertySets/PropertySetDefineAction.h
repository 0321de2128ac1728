#pragma once

#include "Core/ActionBase/ObjectDefineAction.h"
#include "Core/Interfaces/PropertySets.h"

namespace Quillax {

/// Owns a property set. Running it leaves the set's values as they are.
class TJQPropertySetDefineAction : public TObjectDefineAction {
    QUILLAX_CLASS(TJQPropertySetDefineAction, TObjectDefineAction);

public:
    TJQPropertySetDefineAction() : TObjectDefineAction(PropertySetCategory) {}

    TStrings ExcludedProperties;

    TRef<IPropertySet> GetPropertySet() const { return OwnedObject<IPropertySet>(); }
    void SetPropertySet(const TRef<IPropertySet>& propertySet) { Own(propertySet); }

    void Loaded() override;

protected:
    bool Execute() override;
};

} // namespace Quillax
