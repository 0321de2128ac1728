#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/Reflection/ClassBuilder.h"

namespace Quillax {

QUILLAX_ENUM(TObjectState, osReading, osWriting, osDestroying);
using TObjectStates = TSet<TObjectState>;

using TSerializeChildProc = std::function<void(const TRef<ISerializable>&)>;

/// The base of everything that a project file stores. What is stored follows from the class description.
class TSerializableObject : public TObject {
    QUILLAX_CLASS(TSerializableObject, TObject);

public:
    TSerializableObject();

    /// Makes an object for a reader, which knows its future parent (or null) and the class name it was stored under.
    static TRef<ISerializable> CreateEx(const TClassInfo& type, ISerializable* parentObject,
                                        const QString& originalClass = {});
    /// As `CreateEx`, for a reader that reads the object in a `TObjectStateScope` and mostly finds its ID there: a
    /// new ID is made only if it is asked for before, or the scope ends without one.
    static TRef<ISerializable> CreateForReading(const TClassInfo& type, ISerializable* parentObject);

    /// Hands out the owned objects to store. The base gives those of the description's `Child` and `Children`.
    virtual void GetChildren(const TSerializeChildProc& proc);
    /// Takes an object that a reader has finished. The base puts it into the first described member that fits.
    virtual void AddChildObject(const TRef<ISerializable>& child);
    /// Runs when a reader has set the properties and added the children.
    virtual void Loaded() {}
    /// The current name of a stored property. The base knows the description's older names.
    virtual QString GetRenamedProperty(const QString& name) const;

    /// The object whose file this one is stored in, or null.
    TRef<ISerializable> GetRootObject() const { return FRootObject.lock(); }
    void SetRootObject(const TRef<ISerializable>& root) { FRootObject = root; }

    virtual QString GetObjectID() const
    {
        if (FIsIdPending)
            SettleObjectID();
        return FId;
    }
    virtual void SetObjectID(const QString& id)
    {
        FId = id;
        FIsIdPending = false;
    }
    /// Gives an object of `CreateForReading` that has not found its ID a new one.
    void SettleObjectID() const;
    /// Whether the object is one of `CreateForReading` that has not found its ID yet.
    bool IsObjectIDPending() const { return FIsIdPending; }
    /// These three reach the whole subtree, and differ only in descendants that remember an earlier ID.
    virtual void ResetID();
    virtual void ResetAllIDs();
    virtual void RestoreID();

    TObjectStates GetObjectStates() const { return FObjectStates; }
    void SetObjectStates(TObjectStates states) { FObjectStates = states; }
    bool IsReading() const { return FObjectStates.Contains(TObjectState::osReading); }

    const QString& GetOriginalClass() const { return FOriginalClass; }

protected:
    /// The last step of `CreateEx`, for classes that need their parent while they are read.
    virtual void CreatedUnder(ISerializable* /*parentObject*/) {}

private:
    TWeak<ISerializable> FRootObject;
    /// Made when first needed for an object that a reader makes, and only by the reading thread.
    mutable QString FId;
    mutable bool FIsIdPending;
    QString FOriginalClass;
    TObjectStates FObjectStates;
};

/// Keeps an object in the reading or writing state for the length of a scope.
class TObjectStateScope {
public:
    TObjectStateScope(ISerializable& object, TObjectState state) : FObject(object) { object.SetObjectStates({state}); }
    TObjectStateScope(const TObjectStateScope&) = delete;
    TObjectStateScope& operator=(const TObjectStateScope&) = delete;
    ~TObjectStateScope()
    {
        if (FObject.IsObjectIDPending())
            FObject.SettleObjectID();
        FObject.SetObjectStates({});
    }

private:
    ISerializable& FObject;
};

/// An object that decides its own stored type name.
class ISerializeAs : public virtual IInterface {
public:
    virtual QString GetSerializeAs() const = 0;
};

QUILLAX_ENUM(TCustomPropType, ptString, ptInteger, ptBoolean, ptDouble, ptDateTime, ptStrings);

using ICustomPropertyWriter = std::function<void(const QString& name, TCustomPropType type, const QString& value)>;

/// An object with stored values that its class description does not know.
class ICustomPropertyObject : public virtual IInterface {
public:
    virtual bool HasProperty(const QString& name) const = 0;
    virtual void UpdateProperty(const QString& name, const QString& value) = 0;
    virtual void WriteProperties(const ICustomPropertyWriter& write) = 0;
};

/// A deep copy with the same IDs, made as a reader would make it but without going through text. Its root object is
/// `root`; without one, the copy is the root of its own children.
TRef<ISerializable> CloneObject(ISerializable& source, const TRef<ISerializable>& root);

} // namespace Quillax
