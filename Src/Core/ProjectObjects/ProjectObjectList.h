#pragma once

#include "Core/Interfaces/ProjectObjects.h"
#include "Platform/Reflection/ClassBuilder.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Quillax {

/// The objects of one project, in the order in which they were added, and who holds each. Safe on any thread.
class TJQProjectObjectList : public TObject {
    QUILLAX_CLASS(TJQProjectObjectList, TObject);

public:
    using TObjects = std::vector<TRef<IProjectObject>>;

    explicit TJQProjectObjectList(TObjects objects = {}) : FObjects(std::move(objects)) {}

    /// Ignores null, and an object whose name is taken in its category.
    void AddObject(const TRef<IProjectObject>& object);
    void DeleteObject(const QString& name, const QString& category);
    void Clear();
    void ResetObjects();

    int GetCount() const;
    /// As they are now.
    TObjects Objects() const;
    /// Raises `EInvalidCast` when one of them is no `T`.
    template <class T = IProjectObject>
    std::vector<TRef<T>> ObjectsOf(const QString& category) const
    {
        std::vector<TRef<T>> found;
        for (const auto& object : Objects())
            if (SameText(object->GetCategory(), category))
                found.emplace_back(object, &As<T>(*object));
        return found;
    }

    /// These give null, or -1, when there is none.
    TRef<IProjectObject> GetObject(int index) const;
    TRef<IProjectObject> GetObjectByName(const QString& name, const QString& category) const;
    /// The first of that name in any category.
    TRef<IProjectObject> FindObjectByName(const QString& name) const;
    int GetIndexOfObject(const QString& name, const QString& category, int start = 0) const;
    int GetIndexOfObject(const TRef<IProjectObject>& object, int start = 0) const;
    /// Raises for an index that is out of range.
    TRef<IProjectObject> ProjectObjects(int index) const;
    bool IsDuplicateObject(const QString& name, const QString& category) const;

    /// Waits until no other thread holds the object. One thread's acquires nest.
    TRef<IProjectObject> AquireObject(const QString& name, const QString& category);
    /// Does nothing unless the calling thread holds the object.
    void ReleaseObject(const TRef<IProjectObject>& object);

private:
    struct THold {
        std::thread::id Holder;
        int Depth = 0;
    };

    /// The mutex must be held.
    int IndexOf(const QString& name, const QString& category, int start = 0) const;

    mutable std::mutex FMutex;
    TObjects FObjects;
    /// Apart from the list, so that an object that is deleted while it is held can still be released.
    std::unordered_map<TRef<IProjectObject>, THold> FHolds;
    std::condition_variable FReleased;
};

/// Those of the objects whose `TypeName` is in the comma text; all of them when that is empty.
template <class T>
std::vector<TRef<T>> OfTypes(std::vector<TRef<T>> objects, const QString& typeNames)
{
    const auto wanted = TStringList::FromCommaText(typeNames);
    if (!typeNames.isEmpty())
        std::erase_if(objects, [&](const TRef<T>& object) { return !wanted.Contains(object->TypeName()); });
    return objects;
}

/// The objects of a category in the project that the studio is editing; none without a studio.
template <class T>
std::vector<TRef<T>> DesignTimeObjects(const QString& category)
{
    const auto service = JQProjectObjectDesignServices();
    return service ? service->GetObjectList(category)->ObjectsOf<T>(category) : std::vector<TRef<T>>();
}

} // namespace Quillax
