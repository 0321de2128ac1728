#pragma once

#include "Core/Actions/PropertySets/PropertySetBaseAction.h"

namespace Quillax {

/// Joins some values of a property set into one text, such as a version number.
class TJQPropertySetToVariableAction : public TPropertySetBaseAction {
    QUILLAX_CLASS(TJQPropertySetToVariableAction, TPropertySetBaseAction);

public:
    TStrings ChosenProperties;
    TVariableName JQVariable;
    QString Prefix;
    QString Suffix;
    QString Separator;
    QString PadLength;
    QString PadCharacter;

    QString GetFormattedDescription() const override { return DescribeOperation("To Variable [ " + JQVariable + " ]"); }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

} // namespace Quillax
