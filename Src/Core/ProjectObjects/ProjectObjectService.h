#pragma once

#include "Core/ProjectObjects/ProjectObjectList.h"

namespace Quillax {

/// Where a service looks: in its project's own list, then in the project that a proxy stands in for, if any.
struct TProjectObjectScope {
    TRef<IProjectObjectList> Own;
    TRef<IJQProject> RootProject;

    /// Null without a root project.
    TRef<IProjectObjectList> RootObjects() const;
    TRef<IProjectObject> Find(const QString& name, const QString& category) const;

    /// The own objects of a category, then all of the root project's, hidden or not.
    template <class T>
    TRef<TNamedObjectList<T>> Combined(const QString& category) const
    {
        auto list = Create<TNamedObjectList<T>>(Own->ObjectsOf<T>(category));
        if (const auto root = RootObjects())
            for (auto& object : root->ObjectsOf<T>(category))
                list->Add(std::move(object));
        return list;
    }
};

class TJQProjectObjectServiceImpl : public TObject, public IProjectObjectService {
    QUILLAX_CLASS(TJQProjectObjectServiceImpl, TObject);

public:
    explicit TJQProjectObjectServiceImpl(TProjectObjectScope scope) : FScope(std::move(scope)) {}

    void RegisterObject(const TRef<IProjectObject>& object) override;
    void UnRegisterObject(const TRef<IProjectObject>& object) override;
    TRef<IProjectObject> GetRegisteredObject(const QString& name, const QString& category) const override;
    bool IsDuplicateObject(const QString& name, const QString& category) const override;
    TRef<IProjectObject> AquireProjectObject(const QString& name, const QString& category) override;
    void ReleaseObject(const TRef<IProjectObject>& object) override;

private:
    TProjectObjectScope FScope;
};

/// What a studio installs with `SetJQProjectObjectDesignServices`. Both questions raise while it has no project.
class TJQProjectObjectDesignServiceImpl : public TObject, public IProjectObjectDesignService {
    QUILLAX_CLASS(TJQProjectObjectDesignServiceImpl, TObject);

public:
    explicit TJQProjectObjectDesignServiceImpl(TRef<IJQProject> project = {}) : FProject(std::move(project)) {}

    void SetProject(TRef<IJQProject> project) { FProject = std::move(project); }
    TRef<IProjectObjectList> GetObjectList(const QString& category) const override;
    TRef<IProjectObject> GetRegisteredObject(const QString& name, const QString& category) const override;

private:
    IJQProject& ProjectFor(const QString& operation) const;

    TRef<IJQProject> FProject;
};

} // namespace Quillax
