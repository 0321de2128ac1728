/*
 * Declares the logging action, which needs no settings of its own beyond the inherited set name.
 */
#pragma once

#include "Core/Actions/PropertySets/PropertySetBaseAction.h"

namespace Quillax {

class TJQPropertySetLogAction : public TPropertySetBaseAction {
    QUILLAX_CLASS(TJQPropertySetLogAction, TPropertySetBaseAction);

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

} // namespace Quillax
