#pragma once

#include "Core/Actions/PropertySets/PropertySetBaseAction.h"

namespace Quillax {

/// The base of the actions that hold values for some properties of a set.
class TPropertySetAssignAction : public TPropertySetBaseAction {
    QUILLAX_CLASS(TPropertySetAssignAction, TPropertySetBaseAction);

public:
    /// Lines of the form "name=True" for the properties to set, and under the same indexes their values.
    TStrings ValuesToSet;
    TStrings SetValuesTo;

protected:
    std::vector<int> ChosenLines() const;
    /// Passes over names that the set does not have, and stops at the first value that it refuses.
    bool AssignValues(IPropertySet& propertySet);
};

class TJQPropertySetSetValuesAction : public TPropertySetAssignAction {
    QUILLAX_CLASS(TJQPropertySetSetValuesAction, TPropertySetAssignAction);

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

} // namespace Quillax
