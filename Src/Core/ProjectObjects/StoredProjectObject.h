#pragma once

#include "Core/Interfaces/ProjectObjects.h"
#include "Core/Object/Serializable.h"

#include <mutex>

namespace Quillax {

/// The base of a project object that the action which defines it stores. `I` is `IProjectObject` or derives from it.
/// Its name is safe on any thread, since lists read it without acquiring the object.
template <class I>
class TStoredProjectObject : public TSerializableObject, public I {
public:
    QString GetName() const override
    {
        const std::lock_guard lock(FNameMutex);
        return FName;
    }
    void SetName(const QString& name) override
    {
        const std::lock_guard lock(FNameMutex);
        FName = name;
    }

protected:
    const TPropertyInfo* FindPublished(const QString& name) const
    {
        const TPropertyInfo* property = ClassInfo().FindProperty(name);
        return property && property->IsPublished ? property : nullptr;
    }
    static QString NoSuchPropertyMessage(const QString& name)
    {
        return "Object does not have a property named : " + name;
    }

private:
    mutable std::mutex FNameMutex;
    QString FName;
};

} // namespace Quillax
