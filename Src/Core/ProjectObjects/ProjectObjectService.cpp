#include "Core/ProjectObjects/ProjectObjectService.h"

#include "Core/Interfaces/Project.h"

namespace Quillax {

TRef<IProjectObjectList> TProjectObjectScope::RootObjects() const
{
    return RootProject ? RootProject->GetProjectObjectList() : nullptr;
}

TRef<IProjectObject> TProjectObjectScope::Find(const QString& name, const QString& category) const
{
    auto object = Own->GetObjectByName(name, category);
    return object || !RootProject ? object
                                  : RootProject->GetProjectObjectService()->GetRegisteredObject(name, category);
}

void TJQProjectObjectServiceImpl::Describe(TClassBuilder<Self>& type)
{
    type.Method("RegisterObject", &Self::RegisterObject, {"Object"});
    type.Method("UnRegisterObject", &Self::UnRegisterObject, {"Object"});
    type.Method("GetRegisteredObject", &Self::GetRegisteredObject, {"Name", "Category"});
    type.Method("IsDuplicateObject", &Self::IsDuplicateObject, {"Name", "Category"});
    type.Method("AquireProjectObject", &Self::AquireProjectObject, {"Name", "Category"});
    type.Method("ReleaseObject", &Self::ReleaseObject, {"Object"});
}

void TJQProjectObjectServiceImpl::RegisterObject(const TRef<IProjectObject>& object)
{
    FScope.Own->AddObject(object);
}

void TJQProjectObjectServiceImpl::UnRegisterObject(const TRef<IProjectObject>& object)
{
    if (object)
        FScope.Own->DeleteObject(object->GetName(), object->GetCategory());
}

TRef<IProjectObject> TJQProjectObjectServiceImpl::GetRegisteredObject(const QString& name,
                                                                      const QString& category) const
{
    return FScope.Find(name, category);
}

bool TJQProjectObjectServiceImpl::IsDuplicateObject(const QString& name, const QString& category) const
{
    return FScope.Own->IsDuplicateObject(name, category);
}

TRef<IProjectObject> TJQProjectObjectServiceImpl::AquireProjectObject(const QString& name, const QString& category)
{
    auto object = FScope.Own->AquireObject(name, category);
    if (object || !FScope.RootProject)
        return object;
    return FScope.RootProject->GetProjectObjectService()->AquireProjectObject(name, category);
}

void TJQProjectObjectServiceImpl::ReleaseObject(const TRef<IProjectObject>& object)
{
    FScope.Own->ReleaseObject(object);
    if (FScope.RootProject)
        FScope.RootProject->GetProjectObjectService()->ReleaseObject(object);
}

void TJQProjectObjectDesignServiceImpl::Describe(TClassBuilder<Self>& type)
{
    type.Method("GetObjectList", &Self::GetObjectList, {"Category"});
    type.Method("GetRegisteredObject", &Self::GetRegisteredObject, {"Name", "Category"});
}

IJQProject& TJQProjectObjectDesignServiceImpl::ProjectFor(const QString& operation) const
{
    if (!FProject)
        throw Exception("FProject is nil in TJQProjectObjectDesignServiceImpl." + operation);
    return *FProject;
}

TRef<IProjectObjectList> TJQProjectObjectDesignServiceImpl::GetObjectList(const QString& category) const
{
    return Create<TJQProjectObjectList>(ProjectFor("GetObjectList").GetProjectObjectList()->ObjectsOf(category));
}

TRef<IProjectObject> TJQProjectObjectDesignServiceImpl::GetRegisteredObject(const QString& name,
                                                                            const QString& category) const
{
    return ProjectFor("GetRegisteredObject").GetProjectObjectService()->GetRegisteredObject(name, category);
}

} // namespace Quillax
