#include "Core/Project/ProjectProxy.h"

#include "Core/ProjectObjects/ProjectObjectList.h"

namespace Quillax {

TProjectProxy::TProjectProxy(const TRef<IJQProject>& rootProject) : TProjectBase(rootProject), FProject(rootProject)
{
    Assert(rootProject != nullptr, "A project proxy needs a project");
}

TRef<IProjectObjectList> TProjectProxy::GetProjectObjectList() const
{
    const TRef<IProjectObjectList>& own = GetProjObjListPriv();
    auto objects = own->Objects();
    for (const auto& object : FProject->GetProjectObjectList()->Objects())
        if (!own->GetObjectByName(object->GetName(), object->GetCategory()))
            objects.push_back(object);
    return Create<TJQProjectObjectList>(std::move(objects));
}

void TProjectProxy::ResetProjectObjects()
{
    FProject->ResetProjectObjects();
    TProjectBase::ResetProjectObjects();
}

TRef<IJQFileSet> TProjectProxy::GetFileSetByIndex(int index) const
{
    const auto objects = GetProjectObjectList();
    const int count = objects->GetCount();
    return index < count ? Supports<IJQFileSet>(objects->GetObject(index))
                         : FProject->GetFileSetAPI()->GetFileSetByIndex(index - count);
}

} // namespace Quillax
