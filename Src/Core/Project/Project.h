#pragma once

#include "Core/Project/ProjectBase.h"

namespace Quillax {

/// The root object of a project file. A new one has an empty start list and counts as modified.
class TJQProject : public TProjectBase {
    QUILLAX_CLASS(TJQProject, TSerializableObject);

public:
    TJQProject() : TProjectBase(nullptr) {}
    void AfterConstruction() override;

    QStringList ValidateProjectIDs() override;
    TRef<IJQActionValidateErrorList> ValidateProject(const TRef<IJQApplicationInstance>& application) override;

    /// The action lists, the variables and the global scripts that are not blank. Project objects are not stored.
    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;
};

} // namespace Quillax
