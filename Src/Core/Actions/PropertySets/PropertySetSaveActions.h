#pragma once

#include "Core/Actions/PropertySets/PropertySetBaseAction.h"

namespace Quillax {

class TJQPropertySetSaveAction : public TPropertySetBaseAction {
    QUILLAX_CLASS(TJQPropertySetSaveAction, TPropertySetBaseAction);
};

/// Replaces one section of an INI file in a single write, so that a failure leaves the file as it was.
class TJQPropertySetSaveToINIBaseAction : public TJQPropertySetSaveAction {
    QUILLAX_CLASS(TJQPropertySetSaveToINIBaseAction, TJQPropertySetSaveAction);

public:
    QString INIFilename;
    QString Section;

    QString GetFormattedDescription() const override { return DescribeOperation("Save To [ " + INIFilename + " ]"); }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

class TJQPropertySetSaveToINIAction : public TJQPropertySetSaveToINIBaseAction {
    QUILLAX_CLASS(TJQPropertySetSaveToINIAction, TJQPropertySetSaveToINIBaseAction);
};

class TJQPropertySetSaveToRegAction : public TJQPropertySetSaveAction {
    QUILLAX_CLASS(TJQPropertySetSaveToRegAction, TJQPropertySetSaveAction);

public:
    std::uint32_t RegRoot = 0;
    QString RegKey;

    QString GetFormattedDescription() const override { return DescribeOperation("Save To [ " + RegKey + " ]"); }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

/// Saves into the project's information side file.
class TJQPropertySetSaveToJQDAction : public TJQPropertySetSaveAction {
    QUILLAX_CLASS(TJQPropertySetSaveToJQDAction, TJQPropertySetSaveAction);

public:
    QString GetFormattedDescription() const override { return DescribeOperation("Save to Proj Info"); }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

} // namespace Quillax
