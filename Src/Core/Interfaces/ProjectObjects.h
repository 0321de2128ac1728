#pragma once

// The named objects of a project that are not actions: file sets, property sets, connections.

#include "Core/Interfaces/Forward.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"

#include <vector>

namespace Quillax {

using IProjectObjectList = class TJQProjectObjectList;

/// A project knows an object by its name and category together, whatever their case.
class IProjectObject : public virtual IInterface {
public:
    virtual QString GetCategory() const = 0;
    virtual QString GetName() const = 0;
    virtual void SetName(const QString& name) = 0;
    /// Forgets what earlier runs have left in it.
    virtual void Reset() = 0;
};

/// Registers and finds the objects of a project. Safe on any thread. What the project of a copied run does not have
/// is sought in the project it was copied from.
class IProjectObjectService : public virtual IInterface {
public:
    /// Does nothing when the name is taken in that category.
    virtual void RegisterObject(const TRef<IProjectObject>& object) = 0;
    /// Removes whichever object has this one's name and category.
    virtual void UnRegisterObject(const TRef<IProjectObject>& object) = 0;
    virtual TRef<IProjectObject> GetRegisteredObject(const QString& name, const QString& category) const = 0;
    /// Looks at the project's own objects only.
    virtual bool IsDuplicateObject(const QString& name, const QString& category) const = 0;
    /// Waits until no other thread holds the object; null when there is none. See `TAcquiredObject`.
    virtual TRef<IProjectObject> AquireProjectObject(const QString& name, const QString& category) = 0;
    /// Ends one acquire of the calling thread.
    virtual void ReleaseObject(const TRef<IProjectObject>& object) = 0;
};

/// Holds a project object for the length of a scope. False when there is no such object, or it is no `T`.
template <class T>
class TAcquiredObject {
public:
    TAcquiredObject(TRef<IProjectObjectService> service, const QString& name, const QString& category)
        : FService(std::move(service)), FHeld(FService->AquireProjectObject(name, category)), FTyped(Supports<T>(FHeld))
    {}
    TAcquiredObject(const TAcquiredObject&) = delete;
    TAcquiredObject& operator=(const TAcquiredObject&) = delete;
    ~TAcquiredObject() { FService->ReleaseObject(FHeld); }

    explicit operator bool() const { return bool(FTyped); }
    T& operator*() const { return *FTyped; }
    T* operator->() const { return FTyped.get(); }
    const TRef<T>& Get() const { return FTyped; }

private:
    TRef<IProjectObjectService> FService;
    TRef<IProjectObject> FHeld;
    TRef<T> FTyped;
};

/// The objects of the project that the studio is editing, for pages.
class IProjectObjectDesignService : public virtual IInterface {
public:
    virtual TRef<IProjectObjectList> GetObjectList(const QString& category) const = 0;
    virtual TRef<IProjectObject> GetRegisteredObject(const QString& name, const QString& category) const = 0;
};

/// Null until a studio installs one.
TRef<IProjectObjectDesignService> JQProjectObjectDesignServices();
void SetJQProjectObjectDesignServices(TRef<IProjectObjectDesignService> service);

/// A list that a service makes for one request. It holds the objects themselves, not copies.
template <class T>
class TNamedObjectList : public TObject {
public:
    explicit TNamedObjectList(std::vector<TRef<T>> items = {}) : FItems(std::move(items)) {}

    int GetCount() const { return int(FItems.size()); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    void Add(TRef<T> item) { FItems.push_back(std::move(item)); }

    /// Raises for an index that is out of range.
    TRef<T> GetItem(int index) const
    {
        CheckListIndex(index, GetCount());
        return FItems[index];
    }
    /// Null for an index that is out of range.
    TRef<T> FindByIndex(int index) const { return index >= 0 && index < GetCount() ? FItems[index] : nullptr; }
    /// The first of that name, whatever its case.
    TRef<T> FindByName(const QString& name) const { return FindByIndex(IndexOfName(name)); }
    int IndexOfName(const QString& name) const
    {
        for (int index = 0; index < GetCount(); ++index)
            if (SameText(FItems[index]->GetName(), name))
                return index;
        return -1;
    }

private:
    std::vector<TRef<T>> FItems;
};

} // namespace Quillax
