/*
 * Declares an action that moves one integer property by a fixed step, inside the frame that its
 * base provides.
 */
#pragma once

#include "Core/Actions/PropertySets/PropertySetBaseAction.h"

namespace Quillax {

/// Adds to a number in a property set.
class TJQPropertySetIncAction : public TPropertySetBaseAction {
    QUILLAX_CLASS(TJQPropertySetIncAction, TPropertySetBaseAction);

public:
    // Expanded when the action runs.
    QString TheProperty;
    // A negative step counts down.
    int IncrementBy = 1;

    QString GetFormattedDescription() const override
    {
        return "PropertySet [ " + PropertySetName + " ] increment [ " + TheProperty + " ]";
    }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

} // namespace Quillax
