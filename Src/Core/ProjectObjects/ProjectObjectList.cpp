#include "Core/ProjectObjects/ProjectObjectList.h"

#include <algorithm>

namespace Quillax {

void TJQProjectObjectList::Describe(TClassBuilder<Self>& type)
{
    type.Property("Count", &Self::GetCount);
    type.Method("Get_Count", &Self::GetCount);
    type.Method("FindObjectByName", &Self::FindObjectByName, {"Name"});
    type.Method("ProjectObjects", &Self::ProjectObjects, {"Index"});
}

int TJQProjectObjectList::IndexOf(const QString& name, const QString& category, int start) const
{
    for (int index = std::max(start, 0); index < std::ssize(FObjects); ++index)
        if (SameText(FObjects[index]->GetName(), name) && SameText(FObjects[index]->GetCategory(), category))
            return index;
    return -1;
}

void TJQProjectObjectList::AddObject(const TRef<IProjectObject>& object)
{
    const std::lock_guard lock(FMutex);
    if (object && IndexOf(object->GetName(), object->GetCategory()) < 0)
        FObjects.push_back(object);
}

void TJQProjectObjectList::DeleteObject(const QString& name, const QString& category)
{
    TRef<IProjectObject> removed; // Its destructor may close a connection, which is not to happen under the lock.
    const std::lock_guard lock(FMutex);
    if (const int index = IndexOf(name, category); index >= 0) {
        removed = FObjects[index];
        FObjects.erase(FObjects.begin() + index);
    }
}

void TJQProjectObjectList::Clear()
{
    TObjects removed;
    const std::lock_guard lock(FMutex);
    removed.swap(FObjects);
}

void TJQProjectObjectList::ResetObjects()
{
    for (const auto& object : Objects())
        object->Reset();
}

int TJQProjectObjectList::GetCount() const
{
    const std::lock_guard lock(FMutex);
    return int(FObjects.size());
}

TJQProjectObjectList::TObjects TJQProjectObjectList::Objects() const
{
    const std::lock_guard lock(FMutex);
    return FObjects;
}

TRef<IProjectObject> TJQProjectObjectList::GetObject(int index) const
{
    const std::lock_guard lock(FMutex);
    return index >= 0 && index < std::ssize(FObjects) ? FObjects[index] : nullptr;
}

TRef<IProjectObject> TJQProjectObjectList::GetObjectByName(const QString& name, const QString& category) const
{
    const std::lock_guard lock(FMutex);
    const int index = IndexOf(name, category);
    return index >= 0 ? FObjects[index] : nullptr;
}

TRef<IProjectObject> TJQProjectObjectList::FindObjectByName(const QString& name) const
{
    return TNamedObjectList<IProjectObject>(Objects()).FindByName(name);
}

int TJQProjectObjectList::GetIndexOfObject(const QString& name, const QString& category, int start) const
{
    const std::lock_guard lock(FMutex);
    return IndexOf(name, category, start);
}

int TJQProjectObjectList::GetIndexOfObject(const TRef<IProjectObject>& object, int start) const
{
    const std::lock_guard lock(FMutex);
    const auto found = std::find(FObjects.begin() + std::clamp(start, 0, int(FObjects.size())), FObjects.end(), object);
    return found == FObjects.end() ? -1 : int(found - FObjects.begin());
}

TRef<IProjectObject> TJQProjectObjectList::ProjectObjects(int index) const
{
    const std::lock_guard lock(FMutex);
    CheckListIndex(index, std::ssize(FObjects));
    return FObjects[index];
}

bool TJQProjectObjectList::IsDuplicateObject(const QString& name, const QString& category) const
{
    return !name.isEmpty() && GetIndexOfObject(name, category) >= 0;
}

TRef<IProjectObject> TJQProjectObjectList::AquireObject(const QString& name, const QString& category)
{
    std::unique_lock lock(FMutex);
    const int index = IndexOf(name, category);
    if (index < 0)
        return nullptr;
    TRef<IProjectObject> object = FObjects[index];
    const auto self = std::this_thread::get_id();
    FReleased.wait(lock, [&] { return FHolds.try_emplace(object, THold{self}).first->second.Holder == self; });
    ++FHolds[object].Depth;
    return object;
}

void TJQProjectObjectList::ReleaseObject(const TRef<IProjectObject>& object)
{
    const std::lock_guard lock(FMutex);
    const auto hold = FHolds.find(object);
    if (hold == FHolds.end() || hold->second.Holder != std::this_thread::get_id() || --hold->second.Depth > 0)
        return;
    FHolds.erase(hold);
    FReleased.notify_all();
}

} // namespace Quillax
