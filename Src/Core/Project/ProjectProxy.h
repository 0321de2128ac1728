#pragma once

#include "Core/Project/ProjectBase.h"

namespace Quillax {

/// The project as the copy of an action list sees it: `Create<TProjectProxy>(project)`. The objects that the copy
/// defines are its own and hide the project's of the same names; everything else is the project's.
class TProjectProxy : public TProjectBase, public IJQProjectProxy {
public:
    explicit TProjectProxy(const TRef<IJQProject>& rootProject);

    TRef<IJQProject> RootProject() const override { return FProject; }

    /// A new list: the own objects, then those of the project that they do not hide.
    TRef<IProjectObjectList> GetProjectObjectList() const override;
    void ResetProjectObjects() override;
    /// The project's own numbering goes on where that list ends.
    TRef<IJQFileSet> GetFileSetByIndex(int index) const override;

    QStringList ValidateProjectIDs() override { return FProject->ValidateProjectIDs(); }
    TRef<IJQActionValidateErrorList> ValidateProject(const TRef<IJQApplicationInstance>& application) override
    {
        return FProject->ValidateProject(application);
    }

private:
    TRef<IJQProject> FProject;
};

} // namespace Quillax
