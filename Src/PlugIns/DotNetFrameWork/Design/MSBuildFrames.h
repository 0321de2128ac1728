#pragma once

#include "Core/Design/Page.h"

namespace Quillax {

class TComboControl;
class TEditControl;
class TCheckControl;
class TGridControl;
class TListControl;

/// A page that lists the properties of the project that another page has loaded.
class IJQMSBuildPropertyPage {
public:
    /// Names one a line: those of the project itself, and those with what it imports.
    virtual void SetPropertyList(const QString& projectProperties, const QString& allProperties) = 0;

protected:
    ~IJQMSBuildPropertyPage() = default;
};

class TMSBuildProjectFrame : public TActionPage {
public:
    TMSBuildProjectFrame();

private:
    /// Lists the targets of the project that the build file names, and hands its properties to the other page.
    void ReloadProjectFile();
    /// "v4.0" for every version from 12 on.
    QString SelectedFrameworkVersion() const;

    TComboControl* FVersion = nullptr;
    TEditControl* FBuildFile = nullptr;
    TComboControl* FTargets = nullptr;
    TCheckControl* FAllTargets = nullptr;
};

class TMSBuildPropertyFrame : public TActionPage, public IJQMSBuildPropertyPage {
public:
    TMSBuildPropertyFrame();

    void SetPropertyList(const QString& projectProperties, const QString& allProperties) override;

private:
    bool HasKey(const QString& name) const;
    void RefreshPropertiesList();

    TGridControl* FGrid = nullptr;
    TListControl* FList = nullptr;
    TCheckControl* FShowImported = nullptr;
    QString FProjectProperties, FAllProperties;
};

} // namespace Quillax
