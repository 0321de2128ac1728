#pragma once

#include "Core/Actions/PropertySets/PropertySetAssignAction.h"

namespace Quillax {

/// The base of the load actions, whose own values are the defaults.
class TJQPropertySetLoadAction : public TPropertySetAssignAction {
    QUILLAX_CLASS(TJQPropertySetLoadAction, TPropertySetAssignAction);

protected:
    bool SetDefaultValues(IPropertySet& propertySet) { return AssignValues(propertySet); }
    /// Logs that there is nothing to load, and then fails or falls back on the defaults.
    bool SourceIsMissing(IPropertySet& propertySet, const QString& problem, bool fails);
};

class TJQPropertySetLoadFromINIBaseAction : public TJQPropertySetLoadAction {
    QUILLAX_CLASS(TJQPropertySetLoadFromINIBaseAction, TJQPropertySetLoadAction);

public:
    QString INIFilename;
    QString Section;
    bool FailIfFileMissing = true; ///< Or the section.

    QString GetFormattedDescription() const override { return DescribeOperation("Load From [ " + INIFilename + " ]"); }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

class TJQPropertySetLoadFromINIAction : public TJQPropertySetLoadFromINIBaseAction {
    QUILLAX_CLASS(TJQPropertySetLoadFromINIAction, TJQPropertySetLoadFromINIBaseAction);
};

class TJQPropertySetLoadFromRegAction : public TJQPropertySetLoadAction {
    QUILLAX_CLASS(TJQPropertySetLoadFromRegAction, TJQPropertySetLoadAction);

public:
    std::uint32_t RegRoot = 0;
    QString RegKey;
    bool FailIfRegKeyMissing = true;

    QString GetFormattedDescription() const override { return DescribeOperation("Load From [ " + RegKey + " ]"); }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

/// Loads from the project's information side file.
class TJQPropertySetLoadFromJQDAction : public TJQPropertySetLoadAction {
    QUILLAX_CLASS(TJQPropertySetLoadFromJQDAction, TJQPropertySetLoadAction);

public:
    bool FailIfFileMissing = false; ///< Or the set's section in it.

    QString GetFormattedDescription() const override { return DescribeOperation("Load From Proj Info"); }

protected:
    bool DoPropertySetOperation(IPropertySet& propertySet) override;
};

} // namespace Quillax
